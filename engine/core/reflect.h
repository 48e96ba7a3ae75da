// The component registry: each component type lists its fields and named methods once;
// JSON templates, copies and debugging all go through that list. It brings in all of
// nlohmann-json, so the .cpp that registers a type includes it; the type's header needs
// only engine/core/component_type.h.
//
//   class Hive : public ink::Component {
//     INK_COMPONENT(Hive)
//    public:
//     float delay = 0.3f;
//     ink::Ref<ink::GameObject> bee;
//     void OpenClick();
//   };
//   // hive.cpp
//   INK_REGISTER(Hive)
//   void Hive::Reflect(ink::TypeBuilder<Hive>& t) {
//     t.Field("delay", &Hive::delay).Field("bee", &Hive::bee).Method("OpenClick", &Hive::OpenClick);
//   }
//
// Fields are of any type with a FieldTraits<T> specialisation: numbers, bool, enums,
// strings, Vec2, Vec3, Color, std::vector of those, Ref<GameObject> and Ref<Component
// type> (a path inside the template, or {"template": "Prefabs/X"}), and asset handles
// std::shared_ptr<T> for asset types that define `static std::shared_ptr<T>
// LoadAsset(const std::string& path)` and a `std::string assetPath` member.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/core_settings.h"
#include "engine/core/object.h"

namespace ink {

// A fault in a template: `where` names the file and the field.
struct TemplateError : std::runtime_error {
  explicit TemplateError(const std::string& where) : std::runtime_error(where) {}
};

// State while one template file is turned into objects.
class LoadContext {
 public:
  std::string file;                // for error messages
  std::vector<std::string> where;  // field path, innermost last
  // Resolves a path inside the template being loaded; set by the builder.
  std::function<GameObject*(const std::string& path)> resolvePath;
  // References are resolved after the whole tree exists.
  std::vector<std::function<void()>> deferred;

  [[noreturn]] void Fail(const std::string& what) const;
  std::string Where() const;
};

// Maps originals to their copies while an object tree is copied.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original->id()] = copy; }
  // The copy of `original`, or `original` itself when it lies outside the copied tree.
  Object* Remap(ObjectId original) const;

 private:
  std::unordered_map<ObjectId, Object*> map_;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component*, const Json&, LoadContext&)> load;
  std::function<Json(const Component*)> save;
  std::function<void(Component*, const Component*, const CloneMap&)> copy;
  // Set for a field registered with CopiedField: the objects the component copies.
  std::function<std::vector<const GameObject*>(const Component*)> copiedObjects;
};

struct TypeInfo {
  std::string name;
  const std::type_info* type = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::uint8_t unusedCallbacks = 0;  // Component::UnusedCallback bits
  // A template (a level with the objects it copies in) may hold at most one: a second
  // drawing or level controller is a broken level, and copies of one stall the physics.
  bool oncePerTemplate = false;
  std::vector<FieldInfo> fields;
  // Named methods; the argument is the binding's value (null for a method without one).
  // A method returns false, after a warning, when the argument does not fit it.
  std::map<std::string, std::function<bool(Component*, const Json&)>> methods;

  const FieldInfo* FindField(const std::string& n) const;
  const std::function<bool(Component*, const Json&)>* FindMethod(const std::string& n) const;
  // Every field's value, for debugging.
  Json Save(const Component* c) const;
};

class Registry {
 public:
  static Registry& Get();
  void Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

namespace detail {
void WarnBadArgument(const std::string& method, const Json& arg);
// How a binding hands a scene object to its method: {"objectId": id}.
Json MakeObjectArgument(const GameObject* g);
bool IsObjectArgument(const Json& arg);
GameObject* ObjectArgument(const Json& arg);
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.load = [member](Component* c, const Json& j, LoadContext& ctx) {
      FieldTraits<F>::Load(static_cast<T*>(c)->*member, j, ctx);
    };
    f.save = [member](const Component* c) { return FieldTraits<F>::Save(static_cast<const T*>(c)->*member); };
    f.copy = [member](Component* dst, const Component* src, const CloneMap& m) {
      FieldTraits<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, m);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // At most one of this component in a template, or the template is refused.
  TypeBuilder& OncePerTemplate() {
    info_.oncePerTemplate = true;
    return *this;
  }

  // A reference (or list of references) to objects the component copies while it plays:
  // a hive's bee, a level's borders. A template may not point one at the object holding
  // the component or at one of its parents, since each copy would hold a copier again.
  template <class F>
  TypeBuilder& CopiedField(const char* name, F T::*member) {
    Field(name, member);
    info_.fields.back().copiedObjects = [member](const Component* c) {
      std::vector<const GameObject*> out;
      const F& v = static_cast<const T*>(c)->*member;
      if constexpr (std::is_same_v<F, Ref<GameObject>>) {
        out.push_back(v.get());
      } else {
        static_assert(std::is_same_v<F, std::vector<Ref<GameObject>>>,
                      "a copied field holds Ref<GameObject> or a list of them");
        for (const auto& r : v) out.push_back(r.get());
      }
      return out;
    };
    return *this;
  }

  TypeBuilder& Method(const char* name, void (T::*fn)()) {
    info_.methods[name] = [fn](Component* c, const Json&) {
      (static_cast<T*>(c)->*fn)();
      return true;
    };
    return *this;
  }

  // A method taking a scene object: a control's binding names it by path
  // ({"method": "ItemClick", "arg": {"object": "Shop/Items/Item2"}}), often the control
  // itself. The method is called with null once that object is gone.
  TypeBuilder& Method(const char* name, void (T::*fn)(GameObject*)) {
    std::string method = name;
    info_.methods[name] = [fn, method](Component* c, const Json& arg) {
      if (!detail::IsObjectArgument(arg)) {
        detail::WarnBadArgument(method, arg);
        return false;
      }
      (static_cast<T*>(c)->*fn)(detail::ObjectArgument(arg));
      return true;
    };
    return *this;
  }
  // A method taking one int, bool, float or text: a control's binding supplies the
  // value ({"method": "LevelSelected", "arg": 4}).
  template <class A>
  TypeBuilder& Method(const char* name, void (T::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, bool> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string>,
                  "bound methods take no argument or one int, bool, float or text");
    std::string method = name;
    info_.methods[name] = [fn, method](Component* c, const Json& arg) {
      bool fits = std::is_same_v<V, int>     ? arg.is_number_integer()
                  : std::is_same_v<V, bool>  ? arg.is_boolean()
                  : std::is_same_v<V, float> ? arg.is_number()
                                             : arg.is_string();
      if (!fits) {
        detail::WarnBadArgument(method, arg);
        return false;
      }
      (static_cast<T*>(c)->*fn)(arg.get<V>());
      return true;
    };
    return *this;
  }

  // Takes over the fields and methods of a registered base component type.
  template <class B>
  TypeBuilder& Base() {
    const TypeInfo& b = B::StaticType();
    info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
    for (auto& [n, m] : b.methods) info_.methods[n] = m;
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
// A callback that no class between Component and T overrides is still Component's own,
// public one. An override, even a private one that cannot be named here, makes it used.
using DefaultCallback = void (Component::*)();
template <class T>
constexpr bool kDefaultUpdate = requires { requires std::is_same_v<decltype(&T::Update), DefaultCallback>; };
template <class T>
constexpr bool kDefaultFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), DefaultCallback>; };
template <class T>
constexpr bool kDefaultLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), DefaultCallback>; };

template <class T>
constexpr bool kDefaultContacts =
    requires {
      requires std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)>;
      requires std::is_same_v<decltype(&T::OnCollisionExit2D), void (Component::*)(const Collision2D&)>;
      requires std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>;
      requires std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>;
    };

template <class T>
constexpr std::uint8_t UnusedCallbacks() {
  return (kDefaultUpdate<T> ? Component::kNoUpdate : 0) | (kDefaultFixedUpdate<T> ? Component::kNoFixedUpdate : 0) |
         (kDefaultLateUpdate<T> ? Component::kNoLateUpdate : 0) | (kDefaultContacts<T> ? Component::kNoContacts : 0);
}

template <class T>
const TypeInfo& RegisterType(const char* name) {
  static const TypeInfo* info = [name] {
    auto ti = std::make_unique<TypeInfo>();
    ti->name = name;
    ti->type = &typeid(T);
    ti->create = [] { return std::unique_ptr<Component>(new T()); };
    ti->unusedCallbacks = UnusedCallbacks<T>();
    TypeBuilder<T> b(*ti);
    T::Reflect(b);
    const TypeInfo* raw = ti.get();
    Registry::Get().Add(std::move(ti));
    return raw;
  }();
  return *info;
}
}  // namespace detail

// At namespace scope in the component's .cpp (inside its namespace). Templates name the
// type as the class is called; INK_REGISTER_AS keeps a name that stored templates spell
// otherwise: INK_REGISTER_AS(ResultUIManager, "ResultUIMananger").
#define INK_REGISTER_AS(T, name)                                                       \
  const ::ink::TypeInfo& T::StaticType() { return ::ink::detail::RegisterType<T>(name); } \
  [[maybe_unused]] static const ::ink::TypeInfo& ink_registered_##T = T::StaticType();
#define INK_REGISTER(T) INK_REGISTER_AS(T, #T)

// ----- field traits for the common types -----

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void Load(T& v, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) ctx.Fail("expected true or false");
      v = j.get<bool>();
    } else {
      if (!j.is_number()) ctx.Fail("expected a number");
      if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
      }
      v = j.get<T>();
    }
  }
  static Json Save(const T& v) { return v; }
  static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Load(T& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      v = static_cast<T>(j.get<int>());
      return;
    }
    if (j.is_string()) {
      if (const auto* n = EnumNames<T>::names()) {
        for (size_t i = 0; i < n->size(); ++i)
          if ((*n)[i] == j.get<std::string>()) {
            v = static_cast<T>(i);
            return;
          }
      }
      ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
    }
    ctx.Fail("expected an enumeration value");
  }
  static Json Save(const T& v) {
    if (const auto* n = EnumNames<T>::names()) {
      auto i = static_cast<size_t>(v);
      if (i < n->size()) return (*n)[i];
    }
    return static_cast<int>(v);
  }
  static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected text");
    v = j.get<std::string>();
  }
  static Json Save(const std::string& v) { return v; }
  static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Vec2> {
  static void Load(Vec2& v, const Json& j, LoadContext& ctx);
  static Json Save(const Vec2& v) { return Json::array({v.x, v.y}); }
  static void Copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
  static void Load(Vec3& v, const Json& j, LoadContext& ctx);
  static Json Save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void Copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static void Load(Color& v, const Json& j, LoadContext& ctx);
  static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    if (j.size() > kMaxListEntries)
      ctx.Fail("a list of " + std::to_string(j.size()) + " entries, more than " + std::to_string(kMaxListEntries));
    // Deferred references keep the address of their element until the tree is built.
    // The elements live in a list of their own that never grows, handed over after
    // them, so a field set twice (two entries of one component type) cannot leave one
    // writing into a list that has since moved.
    auto staged = std::make_shared<std::vector<T>>(j.size());
    const size_t deferredBefore = ctx.deferred.size();
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.where.push_back("[" + std::to_string(i) + "]");
      FieldTraits<T>::Load((*staged)[i], j[i], ctx);
      ctx.where.pop_back();
    }
    if (ctx.deferred.size() == deferredBefore)
      v = std::move(*staged);  // complete already (plain values)
    else
      ctx.deferred.push_back([&v, staged] { v = std::move(*staged); });
  }
  static Json Save(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldTraits<T>::Save(e));
    return a;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& m) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], m);
  }
};

namespace detail {
// Resolves a reference value: a path string inside the template, or {"template": path}.
GameObject* ResolveObjectRef(const Json& j, LoadContext& ctx);
std::string DescribeRef(const GameObject* g);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string() && !j.is_object()) ctx.Fail("expected a path or {\"template\": ...}");
    Json value = j;
    LoadContext* c = &ctx;
    std::vector<std::string> where = ctx.where;
    ctx.deferred.push_back([&v, value, c, where] {
      auto saved = c->where;
      c->where = where;
      GameObject* g = detail::ResolveObjectRef(value, *c);
      if constexpr (std::is_same_v<T, GameObject>) {
        v = g;
      } else {
        T* comp = g->GetComponent<T>();
        if (!comp) c->Fail("\"" + detail::DescribeRef(g) + "\" has no such component");
        v = comp;
      }
      c->where = saved;
    });
  }
  static Json Save(const Ref<T>& v) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::DescribeRef(p);
    } else {
      return detail::DescribeRef(p->gameObject());
    }
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
    if (!s.get()) {
      d.reset();
      return;
    }
    d = static_cast<T*>(m.Remap(s.id()));
  }
};

// A method bound by name on some object: a button's click target, for example.
struct Binding {
  Ref<GameObject> target;
  std::string method;
  Json arg = nullptr;  // the value handed to a method that takes one; null for none
  // The scene object handed to a method that takes one ({"arg": {"object": path}}).
  Ref<GameObject> argObject = nullptr;
  // Calls `method` on the first component of `target` whose type registers it;
  // false (and a warning) when the target is gone or nothing answers to the name.
  bool Invoke() const;
};

template <>
struct FieldTraits<Binding> {
  // {"target": path, "method": "PlayClick"}, or with "arg": 4 for a method taking a value
  static void Load(Binding& v, const Json& j, LoadContext& ctx);
  static Json Save(const Binding& v);
  static void Copy(Binding& d, const Binding& s, const CloneMap& m) {
    FieldTraits<Ref<GameObject>>::Copy(d.target, s.target, m);
    d.method = s.method;
    d.arg = s.arg;
    FieldTraits<Ref<GameObject>>::Copy(d.argObject, s.argObject, m);
  }
};

namespace detail {
std::shared_ptr<void> CachedAsset(const std::type_info& t, const std::string& path,
                                  const std::function<std::shared_ptr<void>()>& load);
}

// Loads an asset of type T by resource path, once per engine.
template <class T>
std::shared_ptr<T> LoadAsset(const std::string& path) {
  return std::static_pointer_cast<T>(detail::CachedAsset(typeid(T), path, [&] {
    return std::static_pointer_cast<void>(T::LoadAsset(path));
  }));
}

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static void Load(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a resource path");
    v = LoadAsset<T>(j.get<std::string>());
    if (!v) ctx.Fail("resource \"" + j.get<std::string>() + "\" cannot be loaded");
  }
  static Json Save(const std::shared_ptr<T>& v) { return v ? Json(v->assetPath) : Json(nullptr); }
  static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

}  // namespace ink
