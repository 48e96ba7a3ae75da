// Copies object trees: templates into the scene, live objects into new ones.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace ink {

class Engine;
class CloneMap;

class Cloner {
 public:
  // A detached copy of `original` and its subtree: names, tags, layers, active flags,
  // local poses, components with every registered field; references into the copied
  // subtree point into the copy. Runs no lifecycle call.
  static std::unique_ptr<GameObject> Copy(const GameObject& original, bool dormant = false);
  // Copies of every child of `root` as one tree: references between them point into
  // the copies (a scene's top-level objects).
  static std::vector<std::unique_ptr<GameObject>> CopyChildren(const GameObject& root);
  // Adds the copy's components to the engine's live lists (no calls yet).
  static void Register(Engine& engine, GameObject* root);
  // Register, then the creation calls of every active object of the subtree.
  static void Activate(Engine& engine, GameObject* root);

 private:
  struct Pair {
    const Component* original;
    Component* copy;
  };
  static std::unique_ptr<GameObject> Mirror(const GameObject& o, bool dormant, CloneMap& map,
                                            std::vector<Pair>& pairs);
};

}  // namespace ink
