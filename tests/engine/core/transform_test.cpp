/*
 * Checks how poses and the active flag travel down a hierarchy of game objects. Each test starts
 * its own engine, creates objects without a parent, links them through SetParent, then changes
 * something and reads the result, mostly on a descendant. The second argument of SetParent decides
 * what the link keeps: false keeps the local pose, leaving it out keeps the world pose. Several
 * tests read a value before changing what it depends on, so that a stale answer would show.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// Rotation and division by a scale leave small rounding errors, so components are compared within
// 1e-4 rather than exactly.
void ExpectNear(ink::Vec3 a, ink::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
  ink::Engine engine;
  ink::GameObject* p = ink::GameObject::Create("p");
  ink::GameObject* c = ink::GameObject::Create("c");
  c->transform.SetParent(&p->transform, false);
  p->transform.SetLocalPosition({10, 0, 0});
  p->transform.SetLocalRotation(90);
  p->transform.SetLocalScale({2, 2, 1});
  c->transform.SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90
  // degrees to (0, 2) and moves to (10, 2).
  ExpectNear(c->transform.position(), {10, 2, 0});
  EXPECT_FLOAT_EQ(c->transform.rotation(), 90);
  ExpectNear(c->transform.lossyScale(), {2, 2, 1});
  c->transform.SetPosition({10, 4, 0});
  // The inverse runs backwards: (10, 4) less the parent's (10, 0) is (0, 4), which turns back to
  // (4, 0) and halves to (2, 0).
  ExpectNear(c->transform.localPosition(), {2, 0, 0});
  ExpectNear(c->transform.InverseTransformPoint(c->transform.TransformPoint({0.5f, 0.25f, 0})), {0.5f, 0.25f, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndActivityFollowsTheParent) {
  ink::Engine engine;
  ink::GameObject* p = ink::GameObject::Create("p");
  ink::GameObject* c = ink::GameObject::Create("c");
  p->transform.SetLocalPosition({5, 5, 0});
  p->transform.SetLocalScale({0.8f, 0.8f, 0.8f});
  c->transform.SetLocalPosition({1, 1, 0});
  c->transform.SetParent(&p->transform);
  // To stay at (1, 1) under a parent at (5, 5) scaled by 0.8, the local x and y become (1 - 5) /
  // 0.8 = -5 and the local scale 1.25.
  ExpectNear(c->transform.position(), {1, 1, 0});
  ExpectNear(c->transform.lossyScale(), {1, 1, 1});
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(p->transform.childCount(), 1);
  c->transform.SetParent(nullptr);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(p->transform.childCount(), 0);
}

TEST(Transform, VersionChangesWhenAnAncestorMoves) {
  ink::Engine engine;
  ink::GameObject* p = ink::GameObject::Create("p");
  ink::GameObject* c = ink::GameObject::Create("c");
  c->transform.SetParent(&p->transform);
  // Read after SetParent, so an increase can come from the parent's move alone.
  auto v = c->transform.version();
  p->transform.SetLocalPosition({1, 0, 0});
  EXPECT_GT(c->transform.version(), v);
}

// World poses are cached: every way an ancestor can change must reach a grandchild
// whose pose was already read.
TEST(Transform, AGrandchildFollowsEveryChangeAboveItAfterBeingRead) {
  ink::Engine engine;
  ink::GameObject* g = ink::GameObject::Create("g");
  ink::GameObject* p = ink::GameObject::Create("p");
  ink::GameObject* c = ink::GameObject::Create("c");
  ink::GameObject* other = ink::GameObject::Create("other");
  p->transform.SetParent(&g->transform, false);
  c->transform.SetParent(&p->transform, false);
  c->transform.SetLocalPosition({1, 0, 0});
  ExpectNear(c->transform.TransformPoint({0, 0, 0}), {1, 0, 0});
  g->transform.SetLocalPosition({0, 3, 0});
  ExpectNear(c->transform.position(), {1, 3, 0});
  g->transform.SetLocalRotation(90);
  // c's point (1, 0) is (2, 0) under g, turns to (0, 2) and is lifted by 3 to (0, 5).
  ExpectNear(c->transform.TransformPoint({1, 0, 0}), {0, 5, 0});
  p->transform.SetLocalScale({2, 2, 1});
  ExpectNear(c->transform.position(), {0, 5, 0});
  other->transform.SetLocalPosition({-10, 0, 0});
  p->transform.SetParent(&other->transform, false);
  // p keeps its local scale of 2 but loses g's lift and turn: -10 + 2 * 1 = -8.
  ExpectNear(c->transform.position(), {-8, 0, 0});
  ExpectNear(c->transform.InverseTransformPoint({-8, 2, 0}), {0, 1, 0});
}

TEST(Transform, ActivityFollowsEveryChangeAboveAnObjectAfterBeingRead) {
  ink::Engine engine;
  ink::GameObject* g = ink::GameObject::Create("g");
  ink::GameObject* p = ink::GameObject::Create("p");
  ink::GameObject* c = ink::GameObject::Create("c");
  ink::GameObject* off = ink::GameObject::Create("off");
  off->SetActive(false);
  p->transform.SetParent(&g->transform);
  c->transform.SetParent(&p->transform);
  EXPECT_TRUE(c->activeInHierarchy());
  g->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  g->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  p->transform.SetParent(&off->transform);
  EXPECT_FALSE(c->activeInHierarchy());
  ink::GameObject* copy = engine.Instantiate(c, &off->transform);
  EXPECT_FALSE(copy->activeInHierarchy());
  off->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST(Transform, AnObjectCannotBecomeItsOwnDescendant) {
  ink::Engine engine;
  ink::GameObject* p = ink::GameObject::Create("p");
  ink::GameObject* c = ink::GameObject::Create("c");
  c->transform.SetParent(&p->transform);
  p->transform.SetParent(&c->transform);
  // The second SetParent would close a loop, so it is refused and leaves both links as they were.
  EXPECT_EQ(c->transform.parent(), &p->transform);
  EXPECT_EQ(p->transform.parent(), nullptr);
}

}  // namespace
