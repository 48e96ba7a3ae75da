/*
 * Copies object trees in two passes and brings the copies into a running engine. Mirror first
 * builds the new objects and components and records each original with its copy in a CloneMap;
 * only then are the registered fields copied, with that map at hand. Activate expects a copy that
 * already has its place in the scene.
 */
#include "engine/core/cloner.h"

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace ink {

std::unique_ptr<GameObject> Cloner::Mirror(const GameObject& o, bool dormant, CloneMap& map, std::vector<Pair>& pairs) {
  auto g = std::make_unique<GameObject>(o.name);
  g->tag = o.tag;
  g->layer = o.layer;
  g->dormant_ = dormant;
  g->activeSelf_ = o.activeSelf();
  g->transform.localPosition_ = o.transform.localPosition();
  g->transform.localRotation_ = o.transform.localRotation();
  g->transform.localScale_ = o.transform.localScale();
  map.Add(&o, g.get());
  for (auto& c : o.components()) {
    const TypeInfo* t = c->typeInfo();
    if (!t) continue;  // unregistered components cannot be copied
    auto nc = t->create();
    nc->type_ = t;
    nc->enabled_ = c->enabled();
    nc->owner_ = g.get();
    map.Add(c.get(), nc.get());
    pairs.push_back({c.get(), nc.get()});
    g->components_.push_back(std::move(nc));
  }
  for (auto& ch : o.children()) {
    auto copy = Mirror(*ch, dormant, map, pairs);
    copy->parent_ = g.get();
    g->children_.push_back(std::move(copy));
  }
  return g;
}

std::unique_ptr<GameObject> Cloner::Copy(const GameObject& original, bool dormant) {
  CloneMap map;
  std::vector<Pair> pairs;
  auto root = Mirror(original, dormant, map, pairs);
  // Fields wait until the whole tree is mirrored, because one may refer to an object further on
  // that has no map entry before then.
  for (auto& p : pairs)
    for (auto& f : p.copy->typeInfo()->fields) f.copy(p.copy, p.original, map);
  return root;
}

std::vector<std::unique_ptr<GameObject>> Cloner::CopyChildren(const GameObject& root) {
  // One map serves all the children, so a field in one can be pointed at the copy of another.
  CloneMap map;
  std::vector<Pair> pairs;
  std::vector<std::unique_ptr<GameObject>> out;
  for (auto& child : root.children()) out.push_back(Mirror(*child, false, map, pairs));
  for (auto& p : pairs)
    for (auto& f : p.copy->typeInfo()->fields) f.copy(p.copy, p.original, map);
  return out;
}

void Cloner::Register(Engine& engine, GameObject* root) {
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->components_) engine.Register(c.get());
    // Pushed in reverse so the first child is popped first. Components thus enter the live list
    // parent before child, and the engine's passes follow that order.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
}

void Cloner::Activate(Engine& engine, GameObject* root) {
  Register(engine, root);
  if (root->activeInHierarchy()) engine.Wake(root);
}

}  // namespace ink
