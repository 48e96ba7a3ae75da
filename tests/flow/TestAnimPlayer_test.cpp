/*
 * Builds a tree of levels by hand and checks that Test() stores each level's "Hint" child in its
 * controller's hint field.
 */
#include "flow/TestAnimPlayer.h"

#include <gtest/gtest.h>

#include "flow/LevelController.h"
#include "engine/core/engine.h"

namespace {

TEST(TestAnimPlayer, LinksEachLevelsHintChild) {
  ink::Engine engine;
  ink::GameObject* root = engine.CreateObject("Levels");
  auto* player = root->AddComponent<TestAnimPlayer>();
  auto child = [&](ink::GameObject* parent, const char* name) {
    ink::GameObject* g = engine.CreateObject(name);
    g->transform.SetParent(&parent->transform);
    return g;
  };
  ink::GameObject* withHint = child(root, "Level-1");
  auto* lc = withHint->AddComponent<LevelController>();
  // Comes before the hint, so taking the first child would link the wrong object.
  child(withHint, "Dog");
  ink::GameObject* hint = child(withHint, "Hint");
  // Has a hint but no controller to hold the link; Test() must pass over it.
  ink::GameObject* noController = child(root, "Loose");
  child(noController, "Hint");

  player->Test();
  EXPECT_EQ(lc->hint.get(), hint);
}

}  // namespace
