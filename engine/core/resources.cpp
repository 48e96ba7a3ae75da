/*
 * Loads game objects described in JSON and keeps each finished tree in the current engine, where
 * later requests for the same path find it. Load looks there first, then takes parsed JSON from a
 * cache or reads the file, and hands it to a builder. The builder makes the whole tree, then runs
 * the deferred lookups, then checks the result; a "template" entry calls Load again for the tree
 * it copies. A build failure is thrown up to Finish, which logs it, keeps the message and returns
 * null. The remaining functions locate asset files and read other JSON under the same root.
 */
#include "engine/core/resources.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "engine/core/cloner.h"
#include "engine/core/core_settings.h"
#include "engine/core/file_access.h"
#include "engine/core/json_text.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/parsed_json_cache.h"
#include "engine/core/reflect.h"

namespace ink {

// Loaded templates of one engine, as dormant object trees.
class TemplateCache : public EngineService {
 public:
  explicit TemplateCache(Engine&) {}
  // Keyed by resource path, or by the name given to LoadFromText. The map owns the trees, so the
  // raw pointers handed out last only as long as their entry.
  std::map<std::string, std::unique_ptr<GameObject>> templates;
  std::set<std::string> loading;  // against templates that include themselves
  std::string lastError;
};

// Turns template JSON into a dormant object tree.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(LoadContext& ctx) : ctx_(ctx) {}

  std::unique_ptr<GameObject> Build(const Json& j) {
    std::unique_ptr<GameObject> root = Entry(j);
    GameObject* r = root.get();
    // Set only once the tree stands, so a loader that needs an object by path has to defer the
    // lookup. The captured pointer stays good when the unique_ptr is returned and moved.
    ctx_.resolvePath = [r](const std::string& path) -> GameObject* {
      if (path.empty() || path == ".") return r;
      Transform* t = r->transform.Find(path);
      return t ? t->gameObject() : nullptr;
    };
    // Deferred resolutions may add more (nested lists); run until none is left.
    for (size_t i = 0; i < ctx_.deferred.size(); ++i) ctx_.deferred[i]();
    // The checks follow the deferred steps because references by path are not resolved before
    // them.
    RefuseSelfCopies(*r);
    // One map serves the whole walk, so two holders on different objects count as a repeat too.
    std::map<const TypeInfo*, const GameObject*> seen;
    RefuseRepeats(*r, seen);
    return root;
  }

 private:
  std::unique_ptr<GameObject> Entry(const Json& j) {
    if (!j.is_object()) ctx_.Fail("expected an object entry");
    if (++depth_ > kMaxTemplateDepth)
      ctx_.Fail("children nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
    static const std::set<std::string> keys = {"name",  "tag",        "layer",    "active",  "position",
                                               "rotation", "scale", "components", "children", "template"};
    // A misspelt key stops the load instead of being silently ignored.
    for (auto& [k, v] : j.items())
      if (!keys.count(k)) ctx_.Fail("unknown key \"" + k + "\"");

    std::unique_ptr<GameObject> g;
    bool instance = j.contains("template");
    if (instance) {
      if (!j["template"].is_string()) ctx_.Fail("\"template\" must be a resource path");
      std::string path = j["template"].get<std::string>();
      // Runs a complete nested load. The result belongs to the cache, so the overrides below are
      // applied to a copy and other users of the template keep the original values.
      GameObject* original = Resources::Load(path);
      if (!original) ctx_.Fail("template \"" + path + "\" cannot be loaded (" + Resources::LastError() + ")");
      g = Cloner::Copy(*original, true);
    } else {
      g = std::make_unique<GameObject>("GameObject");
      g->dormant_ = true;
    }
    if (j.contains("name")) g->name = Text(j["name"], "name");
    // Pushed after the name is read, so later errors are reported under the entry's final name:
    // its own, the copied one, or "GameObject".
    ctx_.where.push_back(g->name);
    if (j.contains("tag")) g->tag = Text(j["tag"], "tag");
    if (j.contains("layer")) g->layer = Layer(j["layer"]);
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail("active", "expected true or false");
      g->activeSelf_ = j["active"].get<bool>();
    }
    if (j.contains("position")) {
      // Starts from a fresh Vec3, not from the copied pose: a given position replaces the old one
      // as a whole. Without the key the copy keeps its pose.
      Vec3 p;
      Field("position", [&] { FieldTraits<Vec3>::Load(p, j["position"], ctx_); });
      g->transform.localPosition_ = p;
    }
    if (j.contains("rotation")) {
      float r = 0;
      Field("rotation", [&] { FieldTraits<float>::Load(r, j["rotation"], ctx_); });
      g->transform.localRotation_ = r;
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      Vec3 sc{1, 1, 1};
      Field("scale", [&] {
        // A single number applies to all axes, so 2 gives (2, 2, 2). A pair leaves depth unscaled:
        // [2, 3] ends as (2, 3, 1), whatever the Vec3 loader put in z.
        if (s.is_number()) {
          float f = s.get<float>();
          sc = {f, f, f};
        } else {
          FieldTraits<Vec3>::Load(sc, s, ctx_);
          if (s.size() == 2) sc.z = 1;
        }
      });
      g->transform.localScale_ = sc;
    }
    if (j.contains("components")) {
      const Json& list = j["components"];
      if (!list.is_array()) Fail("components", "expected a list");
      for (size_t i = 0; i < list.size(); ++i) AddComponent(*g, list[i], i, instance);
    }
    if (j.contains("children")) {
      const Json& list = j["children"];
      if (!list.is_array()) Fail("children", "expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        ctx_.where.push_back("children[" + std::to_string(i) + "]");
        auto child = Entry(list[i]);
        ctx_.where.pop_back();
        // Linked only after the child is complete; while Entry builds a child, it has no parent
        // yet. On an instance, new children land behind the copied ones.
        child->parent_ = g.get();
        g->children_.push_back(std::move(child));
      }
    }
    ctx_.where.pop_back();
    --depth_;
    return g;
  }

  // A copied field pointing at its own holder or a parent of it would make every copy
  // hold another copier (a level whose border is the level fills memory without end).
  void RefuseSelfCopies(const GameObject& g) {
    for (auto& c : g.components_) {
      const TypeInfo* t = c->typeInfo();
      if (!t) continue;
      for (const FieldInfo& f : t->fields) {
        if (!f.copiedObjects) continue;
        // Climbs from the component's own object to the root. A component on "Level/Border" that
        // copies "Level" meets it on the second step and is refused; one that copies a sibling
        // runs off the top and passes.
        for (const GameObject* o : f.copiedObjects(c.get())) {
          const GameObject* up = &g;
          while (up && up != o) up = up->parentObject();
          if (!o || !up) continue;
          // Replaces the path instead of extending it, since Entry has already popped its own
          // parts by now.
          ctx_.where = {detail::DescribeRef(&g) + "/components (" + t->name + ")." + f.name};
          ctx_.Fail("refers to \"" + detail::DescribeRef(o) +
                    "\", which holds this component: each copy would contain another");
        }
      }
    }
    for (auto& child : g.children_) RefuseSelfCopies(*child);
  }

  // A second of a component the template may hold once, as it would be copied in.
  void RefuseRepeats(const GameObject& g, std::map<const TypeInfo*, const GameObject*>& seen) {
    for (auto& c : g.components_) {
      const TypeInfo* t = c->typeInfo();
      if (!t || !t->oncePerTemplate) continue;
      // emplace keeps the earlier entry when the type is already there, so the message can name
      // the first holder. Parents are visited before their children.
      auto [first, fresh] = seen.emplace(t, &g);
      if (fresh) continue;
      ctx_.where = {detail::DescribeRef(&g) + "/components (" + t->name + ")"};
      ctx_.Fail("a second " + t->name + " (the first is on \"" + detail::DescribeRef(first->second) +
                "\"); a template holds one at most");
    }
    for (auto& child : g.children_) RefuseRepeats(*child, seen);
  }

  // Picks the component to fill, an existing one or a new one, then loads each remaining key
  // through the field table of its type.
  void AddComponent(GameObject& g, const Json& c, size_t index, bool instance) {
    std::string label = "components[" + std::to_string(index) + "]";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      Fail(label, "expected {\"type\": \"ComponentName\", ...}");
    std::string type = c["type"].get<std::string>();
    const TypeInfo* t = Registry::Get().Find(type);
    if (!t) Fail(label, "unknown component \"" + type + "\"");
    Component* comp = nullptr;
    // Only instances override. The first match wins, and it may be one that an earlier entry just
    // added, so two entries of one type on an instance fill the same component. In a plain entry
    // they make two.
    if (instance)
      for (auto& existing : g.components_)
        if (existing->typeInfo() == t) {
          comp = existing.get();
          break;
        }
    if (!comp) {
      auto made = t->create();
      made->type_ = t;
      made->owner_ = &g;
      // The pointer outlives the move below, which hands over ownership without moving the
      // component itself.
      comp = made.get();
      g.components_.push_back(std::move(made));
    }
    ctx_.where.push_back(label + " (" + type + ")");
    for (auto& [key, value] : c.items()) {
      // "type" and "enabled" are handled before the field lookup, so a component field with either
      // name could not be set from JSON.
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) Fail("enabled", "expected true or false");
        comp->enabled_ = value.get<bool>();
        continue;
      }
      const FieldInfo* f = t->FindField(key);
      if (!f) Fail(key, "unknown field of " + type);
      ctx_.where.push_back("." + key);
      f->load(comp, value, ctx_);
      ctx_.where.pop_back();
    }
    ctx_.where.pop_back();
  }

  std::string Text(const Json& v, const char* key) {
    if (!v.is_string()) Fail(key, "expected text");
    return v.get<std::string>();
  }

  // Accepts a number from 0 to kCount - 1 or a known layer name. A fraction such as 1.5 is neither
  // and fails as a missing name.
  int Layer(const Json& v) {
    if (v.is_number_integer()) {
      int l = v.get<int>();
      if (l < 0 || l >= Layers::kCount) Fail("layer", "layer number out of range");
      return l;
    }
    if (!v.is_string()) Fail("layer", "expected a layer name");
    int l = Layers::NameToLayer(v.get<std::string>());
    if (l < 0) Fail("layer", "unknown layer \"" + v.get<std::string>() + "\"");
    return l;
  }

  template <class F>
  void Field(const char* key, F&& load) {
    ctx_.where.push_back(std::string(".") + key);
    load();
    ctx_.where.pop_back();
  }

  [[noreturn]] void Fail(const std::string& key, const std::string& what) {
    // Builds the last part of the error path: "active" becomes ".active", while a key that starts
    // with a bracket is appended without a dot.
    ctx_.where.push_back(key.empty() || key[0] == '[' ? key : "." + key);
    ctx_.Fail(what);
  }

  LoadContext& ctx_;
  int depth_ = 0;
};

namespace Resources {

namespace {
// Shared by all engines of the process, unlike the template cache.
std::string& RootOverride() {
  static std::string root;
  return root;
}
TemplateCache& Cache() { return Engine::Current().Service<TemplateCache>(); }

// Builds the template `key` from `file`: from `parsed` when the file is known unchanged,
// else from the parse of `text`, read from it with `stamp`.
GameObject* Finish(const std::string& key, const std::string& file, const std::string& text,
                   const std::optional<FileAccess::FileStamp>& stamp = std::nullopt,
                   std::shared_ptr<const Json> parsed = nullptr) {
  TemplateCache& cache = Cache();
  LoadContext ctx;
  ctx.file = file;
  try {
    std::string error;
    const std::shared_ptr<const Json> j = parsed ? parsed : ParsedJsonCache::Parse(file, text, error, stamp);
    if (!j) ctx.Fail(error);
    TemplateBuilder b(ctx);
    auto root = b.Build(*j);
    GameObject* raw = root.get();
    // Stored only after the build and its checks succeed, so a failed load leaves no partial tree
    // behind.
    cache.templates[key] = std::move(root);
    return raw;
  } catch (const std::exception& e) {
    // With nested templates each level reports: the inner failure is logged first, then the outer
    // one with the inner message in parentheses.
    cache.lastError = e.what();
    Log::Error(cache.lastError);
    return nullptr;
  }
}
}  // namespace

std::string AssetsRoot() {
  // An empty override counts as none, so SetAssetsRoot("") returns to the environment variable or
  // the built-in folder.
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("INKSHIELD_ASSETS"); env && *env) return env;
  return INK_ASSETS_DIR;
}

// Templates an engine already holds stay in use, as they are keyed by resource path and not by
// root.
void SetAssetsRoot(const std::string& dir) { RootOverride() = dir; }

std::string FilePath(const std::string& resourcePath, const std::string& extension) {
  std::string out = AssetsRoot();
  size_t slash = resourcePath.rfind('/');
  std::string dirs = slash == std::string::npos ? "" : resourcePath.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
  // tolower is undefined for negative values, hence the cast for bytes above 127.
  for (char& ch : dirs) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out + "/" + dirs + file + extension;
}

namespace {
// ReadFile, with the stamp of what was read.
bool ReadStamped(const std::string& path, std::string& out, std::string* why, FileAccess::FileStamp* stamp) {
  std::string reason;
  const FileAccess::ReadResult r = FileAccess::Read(path, out, reason, FileAccess::Links::Follow, stamp);
  if (r == FileAccess::ReadResult::Ok) return true;
  if (why) *why = r == FileAccess::ReadResult::Absent ? "cannot be read" : reason;
  return false;
}
}  // namespace

bool ReadFile(const std::string& path, std::string& out, std::string* why) { return ReadStamped(path, out, why, nullptr); }

GameObject* Load(const std::string& resourcePath) {
  TemplateCache& cache = Cache();
  auto it = cache.templates.find(resourcePath);
  if (it != cache.templates.end()) return it->second.get();
  // Resource paths name packaged files; nothing may climb out of the assets folder.
  if (resourcePath.empty() || resourcePath.find("..") != std::string::npos || resourcePath[0] == '/') {
    cache.lastError = "bad resource path \"" + resourcePath + "\"";
    Log::Error(cache.lastError);
    return nullptr;
  }
  std::string file = FilePath(resourcePath);
  std::string text, why;
  // A level check loads the same scene and prefabs into thousands of engines: a file that
  // has not changed since it was parsed is neither read nor compared again.
  const std::optional<FileAccess::FileStamp> standing = FileAccess::StampOf(file);
  std::shared_ptr<const Json> parsed = standing ? ParsedJsonCache::Unchanged(file, *standing) : nullptr;
  // Describes the content actually read, which may be newer than what `standing` saw a moment
  // earlier.
  FileAccess::FileStamp read;
  if (!parsed && !ReadStamped(file, text, &why, &read)) {
    cache.lastError = file + ": " + why + " (resource \"" + resourcePath + "\")";
    Log::Error(cache.lastError);
    return nullptr;
  }
  // If A includes B and B includes A, the second Load of A is not cached yet but is found here. It
  // returns null, which fails B and then A.
  if (cache.loading.count(resourcePath)) {
    cache.lastError = file + ": includes itself";
    Log::Error(cache.lastError);
    return nullptr;
  }
  cache.loading.insert(resourcePath);
  GameObject* g = Finish(resourcePath, file, text, read, parsed);
  // Reached after a failed build too, since Finish returns null for it; a later Load can then try
  // again.
  cache.loading.erase(resourcePath);
  return g;
}

GameObject* LoadFromText(const std::string& text, const std::string& name) {
  // Destroys the old tree first, so pointers from earlier loads of this name end here, even if the
  // new text fails to build.
  Cache().templates.erase(name);
  return Finish(name, name, text);
}

// A successful load does not clear the message, so it means something only right after a null
// result.
const std::string& LastError() { return Cache().lastError; }

bool ReadJsonAsset(const std::string& resourcePath, const char* kind, Json& out, std::string& file) {
  file = FilePath(resourcePath);
  std::string about = std::string(" (") + kind + " \"" + resourcePath + "\")", text, why;
  // Parsing is skipped when the read fails, so `why` comes from the step that failed.
  if (!ReadFile(file, text, &why) || !ParseJson(text, out, why)) {
    Log::Error(file + ": " + why + about);
    return false;
  }
  return true;
}

const Json& ProjectSettings() {
  static std::string root;
  static Json settings;
  static bool loaded = false;
  if (loaded && root == AssetsRoot()) return settings;
  // Marked before reading, so a missing or broken file is also remembered and reported once per
  // root. Returned references see the new content after a root change.
  loaded = true;
  root = AssetsRoot();
  settings = Json::object();
  std::string file = root + "/project.json", text, why;
  if (!ReadFile(file, text, &why)) {
    Log::Warning(file + ": " + why + "; the project's layers and sorting layers are the built-in ones");
    return settings;
  }
  Json j;
  if (!ParseJson(text, j, why) || !j.is_object()) {
    // Covers text that parses but is not an object, such as a list, where the parser has left no
    // reason.
    if (why.empty()) why = "is not a JSON object";
    Log::Error(file + ": " + why + "; the project's layers and sorting layers are the built-in ones");
    return settings;
  }
  settings = std::move(j);
  return settings;
}

}  // namespace Resources
}  // namespace ink
