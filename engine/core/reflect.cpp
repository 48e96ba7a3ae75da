/*
 * Converts JSON values to component fields and back, looks up types and methods by name, and calls
 * bound methods. Loaders check a value's shape first and throw a TemplateError through
 * LoadContext::Fail, whose message joins the file and the current field path. Object references
 * load in two steps: the field loader queues the lookup in LoadContext::deferred, and
 * ResolveObjectRef does it when the queue runs.
 */
#include "engine/core/reflect.h"

#include <map>
#include <typeindex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ink {

void LoadContext::Fail(const std::string& what) const { throw TemplateError(Where() + ": " + what); }

std::string LoadContext::Where() const {
  std::string w = file;
  if (!where.empty()) {
    w += ": ";
    for (size_t i = 0; i < where.size(); ++i) {
      const std::string& part = where[i];
      // Indexes and dotted parts attach directly, others after a slash: "Hive", "bees", "[2]"
      // becomes "Hive/bees[2]".
      if (i > 0 && !part.empty() && part[0] != '[' && part[0] != '.') w += "/";
      w += part;
    }
  }
  return w;
}

Object* CloneMap::Remap(ObjectId original) const {
  auto it = map_.find(original);
  if (it != map_.end()) return it->second;
  // An id outside the copied tree resolves to the live object, or null if that has been destroyed.
  return Object::Find(original);
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const std::function<bool(Component*, const Json&)>* TypeInfo::FindMethod(const std::string& n) const {
  auto it = methods.find(n);
  return it == methods.end() ? nullptr : &it->second;
}

Json TypeInfo::Save(const Component* c) const {
  Json j = Json::object();
  j["type"] = name;
  for (auto& f : fields) j[f.name] = f.save(c);
  return j;
}

Registry& Registry::Get() {
  // A function-local static is built on first use, so INK_REGISTER can run during static
  // initialisation in any order of source files.
  static Registry r;
  return r;
}

void Registry::Add(std::unique_ptr<TypeInfo> info) {
  std::string n = info->name;
  // Type names must be unique: adding one again destroys the earlier TypeInfo, to which components
  // and StaticType hold plain pointers.
  types_[n] = std::move(info);
}

const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

namespace {
float Number(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  return j.get<float>();
}
}  // namespace

void FieldTraits<Vec2>::Load(Vec2& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
  v = {Number(j[0], ctx), Number(j[1], ctx)};
}

void FieldTraits<Vec3>::Load(Vec3& v, const Json& j, LoadContext& ctx) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y] or [x, y, z]");
  v = {Number(j[0], ctx), Number(j[1], ctx), j.size() == 3 ? Number(j[2], ctx) : 0.0f};
}

void FieldTraits<Color>::Load(Color& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Reads two hex digits at `at` as 0..1: "80" gives 8, then 8 * 16 + 0 = 128, so about 0.502.
    auto hex = [&](size_t at) -> float {
      int value = 0;
      for (size_t i = at; i < at + 2; ++i) {
        char ch = s[i];
        int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (d < 0) ctx.Fail("bad colour \"" + s + "\"");
        value = value * 16 + d;
      }
      return static_cast<float>(value) / 255.0f;
    };
    // The length check must precede the reads of s[0] and of the digit pairs, which do no bounds
    // check of their own.
    if (s.size() != 7 && s.size() != 9) ctx.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
    if (s[0] != '#') ctx.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected [r, g, b, a] or \"#rrggbb\"");
  v = {Number(j[0], ctx), Number(j[1], ctx), Number(j[2], ctx), j.size() == 4 ? Number(j[3], ctx) : 1.0f};
}

namespace detail {

void WarnBadArgument(const std::string& method, const Json& arg) {
  Log::Warning("method \"" + method + "\" cannot take the value " + arg.dump());
}

Json MakeObjectArgument(const GameObject* g) { return Json{{"objectId", g ? g->id() : ObjectId{0}}}; }

bool IsObjectArgument(const Json& arg) {
  // Ids are stored as unsigned JSON numbers, so a negative or fractional value is refused.
  return arg.is_object() && arg.size() == 1 && arg.contains("objectId") && arg["objectId"].is_number_unsigned();
}

// Call only after IsObjectArgument has accepted `arg`. The cast also gives null when the id
// belongs to a component.
GameObject* ObjectArgument(const Json& arg) {
  return dynamic_cast<GameObject*>(Object::Find(arg["objectId"].get<ObjectId>()));
}

// Never returns null: a failed lookup throws. `j` must be a string or an object, which the Ref
// loader checks before queueing the call.
GameObject* ResolveObjectRef(const Json& j, LoadContext& ctx) {
  if (j.is_object()) {
    if (!j.contains("template") || !j["template"].is_string())
      ctx.Fail("a reference object needs \"template\": \"<resource path>\"");
    std::string path = j["template"].get<std::string>();
    GameObject* g = Resources::Load(path);
    if (!g) ctx.Fail("template \"" + path + "\" cannot be loaded (" + Resources::LastError() + ")");
    return g;
  }
  std::string path = j.get<std::string>();
  GameObject* g = ctx.resolvePath ? ctx.resolvePath(path) : nullptr;
  if (!g) ctx.Fail("no object at path \"" + path + "\"");
  return g;
}

std::string DescribeRef(const GameObject* g) {
  std::string path = g->name;
  // Prepends each ancestor's name, so the path starts at the topmost object. `g` must not be null.
  for (const GameObject* p = g->parentObject(); p; p = p->parentObject()) path = p->name + "/" + path;
  return path;
}

std::shared_ptr<void> CachedAsset(const std::type_info& t, const std::string& path,
                                  const std::function<std::shared_ptr<void>()>& load) {
  // Assets live as long as the process; they are immutable data (sprites, clips).
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  // The type is part of the key, so one path can hold assets of different types without a wrong
  // cast in LoadAsset.
  auto key = std::make_pair(std::type_index(t), path);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto v = load();
  // A failed load is not stored, so the next request tries again.
  if (v) cache[key] = v;
  return v;
}

}  // namespace detail

bool Binding::Invoke() const {
  GameObject* g = target.get();
  if (!g) {
    Log::Warning("binding \"" + method + "\": its target is gone");
    return false;
  }
  for (auto& c : g->components()) {
    const TypeInfo* t = c->typeInfo();
    if (!t) continue;
    // Tests the id, not the live object: once the argument object is destroyed, the method still
    // gets an object argument and is called with null. The first match decides the result, even if
    // it refuses the argument, and the loop ends there, so the method may change the component
    // list.
    if (const auto* m = t->FindMethod(method))
      return (*m)(c.get(), argObject.id() != 0 ? detail::MakeObjectArgument(argObject.get()) : arg);
  }
  Log::Warning("binding: no component of \"" + g->name + "\" has a method \"" + method + "\"");
  return false;
}

void FieldTraits<Binding>::Load(Binding& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    ctx.Fail("expected {\"target\": path, \"method\": name}");
  v.method = j["method"].get<std::string>();
  v.arg = j.contains("arg") ? j["arg"] : Json();
  v.argObject.reset();
  if (v.arg.is_object()) {
    if (v.arg.size() != 1 || !v.arg.contains("object")) ctx.Fail("an object value is {\"object\": path}");
    ctx.where.push_back(".arg.object");
    FieldTraits<Ref<GameObject>>::Load(v.argObject, v.arg["object"], ctx);
    ctx.where.pop_back();
    // The Ref loader has copied the JSON value, so clearing `arg` does not affect the queued
    // lookup. Invoke and Save then take the argument from `argObject`.
    v.arg = nullptr;
  }
  ctx.where.push_back(".target");
  FieldTraits<Ref<GameObject>>::Load(v.target, j.contains("target") ? j["target"] : Json("."), ctx);
  ctx.where.pop_back();
}

Json FieldTraits<Binding>::Save(const Binding& v) {
  Json j{{"target", FieldTraits<Ref<GameObject>>::Save(v.target)}, {"method", v.method}};
  if (!v.arg.is_null()) j["arg"] = v.arg;
  // An argument object that has been destroyed is left out of the saved value.
  if (const GameObject* g = v.argObject.get()) j["arg"] = Json{{"object", detail::DescribeRef(g)}};
  return j;
}

}  // namespace ink
