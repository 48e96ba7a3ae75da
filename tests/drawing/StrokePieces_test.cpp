/*
 * Splits a straight 20-point spine with SetEdge and compares each resulting edge collider with the
 * slice of the spine it should hold.
 */
#include "drawing/StrokePieces.h"

#include <gtest/gtest.h>

#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"

// An edge stroke of 20 points: two head pieces of 9 shared-end points, the tail the rest.
TEST(StrokePieces, EdgeHeadPiecesAndTailCoverTheSpineEndToEnd) {
  PlayScene scene;
  ink::GameObject* drawn = scene.engine().CreateObject("Stroke");
  auto* tail = drawn->AddComponent<ink::EdgeCollider2D>();
  std::vector<ink::Vec2> spine;
  for (int i = 0; i < 20; ++i) spine.push_back({static_cast<float>(i), 0});
  StrokePieces pieces;
  pieces.SetEdge(*drawn, *tail, spine, nullptr);

  std::vector<ink::EdgeCollider2D*> heads;
  for (auto* c : drawn->GetComponents<ink::EdgeCollider2D>())
    if (c != tail) heads.push_back(c);
  ASSERT_EQ(heads.size(), 2u);
  // Neighbouring pieces repeat the point where they meet: the heads hold points 0 to 8 and 8 to
  // 16, the tail 16 to 19. Without the shared points the collision line would have a gap at each
  // join.
  EXPECT_EQ(heads[0]->points(), std::vector<ink::Vec2>(spine.begin(), spine.begin() + 9));
  EXPECT_EQ(heads[1]->points(), std::vector<ink::Vec2>(spine.begin() + 8, spine.begin() + 17));
  EXPECT_EQ(tail->points(), std::vector<ink::Vec2>(spine.begin() + 16, spine.end()));
}
