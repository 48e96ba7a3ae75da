/*
 * Checks the static physics queries, the layer rules and the rebuilding of shapes after changes.
 * The fixture lays out three colliders with known edges, so expected points and distances can be
 * worked out by hand. Many queries come straight after an edit, with no frame between, so they
 * must see the current scene and not that of the last step. The last test reads layer rules from
 * JSON without any scene.
 */
#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "physics_test_scene.h"

namespace {

using namespace physics_test;
using ink::Vec2;

constexpr int kA = 8, kB = 9;
// A mask has one bit per layer: layer 8 is 256 and layer 9 is 512.
constexpr std::uint32_t kMaskA = 1u << kA, kMaskB = 1u << kB;

// Three static colliders along the x axis: A on layer 8, B on layer 9, a trigger C on 0.
class Physics2DTest : public ::testing::Test {
 protected:
  // Box A covers x from -0.5 to 0.5 and B from 2.5 to 3.5, which leaves x = 1.5 free for the tests
  // that expect a miss.
  void SetUp() override {
    a = Object("A", {0, 0});
    a->layer = kA;
    Box(a, {1, 1});
    b = Object("B", {3, 0});
    b->layer = kB;
    Box(b, {1, 1});
    c = Object("C", {6, 0});
    auto* circle = c->AddComponent<ink::CircleCollider2D>();
    circle->isTrigger = true;
  }
  ink::Collider2D* Of(ink::GameObject* g) { return g->GetComponent<ink::Collider2D>(); }
  ink::Engine engine;
  ink::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(Physics2DTest, OverlapPointHonoursTheMask) {
  EXPECT_EQ(ink::Physics2D::OverlapPoint({0.4f, 0.4f}), Of(a));
  // A does cover the origin, but its layer is not in the mask.
  EXPECT_EQ(ink::Physics2D::OverlapPoint({0, 0}, kMaskB), nullptr);
  EXPECT_EQ(ink::Physics2D::OverlapPoint({3, 0}, kMaskB), Of(b));
  EXPECT_EQ(ink::Physics2D::OverlapPoint({6, 0.3f}), Of(c)) << "triggers count";
  EXPECT_EQ(ink::Physics2D::OverlapPoint({1.5f, 0}), nullptr);
  // A NaN point has to come back as an ordinary miss.
  EXPECT_EQ(ink::Physics2D::OverlapPoint({std::numeric_limits<float>::quiet_NaN(), 0}), nullptr);
  EXPECT_TRUE(Of(b)->OverlapPoint({3.4f, -0.4f}));
  EXPECT_FALSE(Of(b)->OverlapPoint({0, 0}));
}

TEST_F(Physics2DTest, RaycastFindsTheFirstColliderInTheMask) {
  ink::RaycastHit2D hit = ink::Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, Of(a));
  // A's left face is at x = -0.5, so the ray from -5 travels 4.5, and the normal points back
  // towards its origin.
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

  // The direction has length 2, yet the distance must come out in world units: from -5 to B's face
  // at 2.5 is 7.5. A lies in the way but is masked out.
  hit = ink::Physics2D::Raycast({-5, 0}, {2, 0}, ink::Physics2D::Infinity, kMaskB);
  EXPECT_EQ(hit.collider, Of(b));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  EXPECT_FALSE(ink::Physics2D::Raycast({-5, 0}, {1, 0}, 4.0f)) << "too short";

  // A zero direction tests the origin, as the drawing controller relies on.
  hit = ink::Physics2D::Raycast({3, 0.2f}, {0, 0});
  EXPECT_EQ(hit.collider, Of(b));
  EXPECT_EQ(hit.fraction, 0);
  // The point lies between A and B, so a zero direction does not report a neighbour.
  EXPECT_FALSE(ink::Physics2D::Raycast({1.5f, 0}, {0, 0}));
  // Starting inside a collider hits it at once.
  EXPECT_EQ(ink::Physics2D::Raycast({0, 0}, {1, 0}).collider, Of(a));
}

TEST_F(Physics2DTest, LinecastAllListsEachColliderOnceNearestFirst) {
  // A second shape on A's object is still one more collider.
  Box(a, {0.5f, 0.5f});
  auto hits = ink::Physics2D::LinecastAll({-5, 0}, {10, 0});
  ASSERT_EQ(hits.size(), 4u);
  // Both colliders belong to A, with faces at -0.5 and -0.25. Only their object is compared, not
  // which of the two comes first.
  EXPECT_EQ(hits[0].collider->gameObject(), a);
  EXPECT_EQ(hits[1].collider->gameObject(), a);
  EXPECT_EQ(hits[2].collider, Of(b));
  EXPECT_EQ(hits[3].collider, Of(c));
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);

  // Everything but layer 8, which leaves B and the trigger C.
  hits = ink::Physics2D::LinecastAll({-5, 0}, {10, 0}, ~kMaskA);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, Of(b));

  hits = ink::Physics2D::LinecastAll({3, 0}, {3, 0});
  ASSERT_EQ(hits.size(), 1u) << "a point segment lists what contains it";
  EXPECT_EQ(hits[0].collider, Of(b));
  EXPECT_TRUE(ink::Physics2D::LinecastAll({1.5f, 2}, {1.5f, -2}).empty());
}

TEST_F(Physics2DTest, LayerSwitchesAndLayerChangesDecideWhoCollides) {
  ink::GameObject* floor = Floor();
  floor->layer = kB;
  // At x = 20 the box falls well clear of A, B and C.
  ink::GameObject* box = Object("Faller", {20, 1});
  ink::Physics2D::IgnoreLayerCollision(kA, kB);
  // Asked with the layers swapped, since the rule belongs to the pair and not to an order.
  EXPECT_TRUE(ink::Physics2D::GetIgnoreLayerCollision(kB, kA));
  Body(box);
  Box(box, {0.5f, 0.5f});

  struct Case {
    int layer;
    bool passesThrough;
  };
  // Layer 8 comes twice, so the live body has to pick up a layer change in both directions.
  for (Case k : {Case{kA, true}, Case{0, false}, Case{kA, true}}) {
    SCOPED_TRACE(k.layer);
    box->layer = k.layer;
    box->transform.SetPosition({20, 1});
    // Clears the speed gained in the pass before, so each drop starts from rest.
    box->GetComponent<ink::Rigidbody2D>()->velocity = {0, 0};
    engine.RunSeconds(1.0);
    // A box that is held rests with its centre near 0.25; one that passes through is far below -1
    // after a second.
    EXPECT_EQ(box->transform.position().y < -1, k.passesThrough);
  }
  ink::Physics2D::IgnoreLayerCollision(kA, kB, false);
  box->transform.SetPosition({20, 1});
  engine.RunSeconds(1.0);
  EXPECT_GT(box->transform.position().y, 0) << "switched back on";
}

// An unchanged outline is not read again each step; every change of it, and of the fields
// all colliders share, must still reach the shapes.
TEST(PolygonShape, EveryChangeAfterTheFirstBuildReachesTheShapes) {
  ink::Engine engine;
  ink::GameObject* g = Object("P", {0, 0});
  auto* poly = g->AddComponent<ink::PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  auto* edge = Object("E", {0, 0})->AddComponent<ink::EdgeCollider2D>();
  edge->SetPoints({{0, -5}, {1, -5}});
  // Builds the shapes for the first time, so everything below is a change to shapes that already
  // exist.
  engine.Frame();
  EXPECT_EQ(ink::Physics2D::OverlapPoint({0.5f, 0.5f}), poly);
  poly->SetPoints({{5, 0}, {6, 0}, {6, 1}, {5, 1}});
  // No frame has run since SetPoints, so the query itself has to notice the new outline.
  EXPECT_EQ(ink::Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.5f, 0.5f}), poly);
  poly->offset = {0, 3};
  // The offset lifts the square from y 0..1 to 3..4 without touching its points.
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.5f, 3.5f}), poly);
  g->SetActive(false);
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.5f, 3.5f}), nullptr);
  g->SetActive(true);
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.5f, 3.5f}), poly);
  ink::GameObject* copy = engine.Instantiate(g);
  copy->transform.SetPosition({0, -20, 0});
  // The copy must carry over both points and offset: moved down by 20, its square spans y from -17
  // to -16.
  EXPECT_EQ(ink::Physics2D::OverlapPoint({5.5f, -16.5f}), copy->GetComponent<ink::PolygonCollider2D>());
  edge->SetPoints({{0, -7}, {1, -7}});
  // The old edge at -5 is above the ray's start, so only the new one at -7 can be hit, at distance
  // 1.
  EXPECT_EQ(ink::Physics2D::Raycast({0.5f, -6}, {0, -1}, 5).collider, edge);
  EXPECT_FLOAT_EQ(ink::Physics2D::Raycast({0.5f, -6}, {0, -1}, 5).distance, 1);
}

TEST(LayerCollisionMatrix, ReadsTheProjectDefaults) {
  ink::Engine engine;  // loads the project's layer names
  ink::physics::LayerCollisionMatrix m;
  ink::LogCapture log;
  m.ApplyProjectSettings(ink::Json::parse(
      R"({"ignoreLayerCollisions": [["OnDraw", "Drawing"], ["OnDraw", "Nowhere"], "junk"]})"));
  // Read in the opposite order to the JSON pair, as the rule works both ways.
  EXPECT_TRUE(m.Ignores(ink::Layers::NameToLayer("Drawing"), ink::Layers::NameToLayer("OnDraw")));
  EXPECT_FALSE(m.Ignores(0, ink::Layers::NameToLayer("OnDraw")));
  // One line for the unknown layer name and one for the entry that is not a pair; the valid pair
  // logs nothing.
  EXPECT_EQ(log.lines().size(), 2u);
  // Layers run from 0 to 31, so 32 is the first one outside the range.
  EXPECT_FALSE(m.SetIgnore(32, 0, true)) << "no such layer";
}

}  // namespace
