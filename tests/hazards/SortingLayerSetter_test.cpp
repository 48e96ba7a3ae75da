/*
 * Covers the two ways the setter gets its values across: waiting for a renderer that is added
 * later, and pushing at once when a setter method is called. In the first it stays enabled until
 * it has applied; in the second it starts from the layer its own renderer already has.
 */
#include "hazards/SortingLayerSetter.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

TEST(SortingLayerSetter, WaitsFrameByFrameForARendererThenAppliesAndSwitchesOff) {
  ink::Engine engine;
  ink::GameObject* g = engine.CreateObject("Late");
  auto* setter = g->AddComponent<SortingLayerSetter>();
  setter->waitForRenderer = true;
  setter->layerName = "FX";
  setter->orderInLayer = 4;
  engine.RunFrames(3);
  EXPECT_TRUE(setter->enabled());
  auto* r = g->AddComponent<ink::SpriteRenderer>();
  engine.Frame();
  EXPECT_EQ(r->sortingLayerName, "FX");
  EXPECT_EQ(r->sortingOrder, 4);
  EXPECT_FALSE(setter->enabled());
}

TEST(SortingLayerSetter, RecursiveReachesInactiveDescendantsAndSettersApplyAtOnce) {
  ink::Engine engine;
  ink::GameObject* root = engine.CreateObject("Root");
  auto* own = root->AddComponent<ink::SpriteRenderer>();
  own->sortingLayerName = "Player";
  ink::GameObject* child = engine.CreateObject("Child");
  child->transform.SetParent(&root->transform);
  auto* inner = child->AddComponent<ink::SpriteRenderer>();
  // Switched off before the setter exists, so reaching it later proves that inactive children are
  // visited.
  child->SetActive(false);
  auto* setter = root->AddComponent<SortingLayerSetter>();  // wakes: takes the renderer's layer
  EXPECT_EQ(setter->LayerName(), "Player");
  EXPECT_EQ(inner->sortingLayerName, "Default");  // not recursive yet
  setter->recursive = true;
  // Setting the order pushes the layer too: the child goes from Default to Player as well as to 7.
  setter->SetOrderInLayer(7);
  EXPECT_EQ(inner->sortingLayerName, "Player");
  EXPECT_EQ(inner->sortingOrder, 7);
  setter->SetLayerName("Bee");
  EXPECT_EQ(own->sortingLayerName, "Bee");
  EXPECT_EQ(inner->sortingLayerName, "Bee");
}
