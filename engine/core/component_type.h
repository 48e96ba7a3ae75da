// What a header declaring a component needs from the registry: INK_COMPONENT, the enum
// names a template may use, and `Json` as a name only. The registry itself, with all of
// nlohmann-json, is engine/core/reflect.h, included by the .cpp that registers the type.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace ink {

using Json = nlohmann::json;

struct TypeInfo;
template <class T>
class TypeBuilder;
class LoadContext;
class CloneMap;

// How a field's type is read from a template, saved and copied; the common types' traits
// are in reflect.h. A header may declare a specialisation and define it in its .cpp.
template <class T, class Enable = void>
struct FieldTraits;  // Load(T&, const Json&, LoadContext&), Save(const T&) -> Json, Copy(T&, const T&, const CloneMap&)

// Optional names for enum values in JSON ("Polygon_Collider" as well as 0).
template <class E>
struct EnumNames {
  static const std::vector<std::string>* names() { return nullptr; }
};
#define INK_ENUM_NAMES(E, ...)                                 \
  template <>                                                  \
  struct ink::EnumNames<E> {                                   \
    static const std::vector<std::string>* names() {           \
      static const std::vector<std::string> n = {__VA_ARGS__}; \
      return &n;                                               \
    }                                                          \
  };

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(T::StaticType()));
}

}  // namespace ink

#define INK_COMPONENT(T)                           \
 public:                                           \
  static void Reflect(::ink::TypeBuilder<T>& t);   \
  static const ::ink::TypeInfo& StaticType();      \
                                                   \
 private:
