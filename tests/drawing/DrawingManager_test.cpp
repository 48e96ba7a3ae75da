#include "drawing/DrawingManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "drawing/FreezeMoving.h"
#include "drawing/HingeJointDrawing.h"
#include "engine/core/layers.h"
#include "drawing/PlayScene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"

namespace {

using ink::Vec2;

// A dog at (0, -1) (world), a no-draw marker at (-2, 2) and a wall at (2, 0). `drawing`
// overrides the controller's fields.
std::string Level(const nlohmann::json& drawing = nlohmann::json::object()) {
  // Positions here are local to a level scaled by 0.8: -1.25 becomes -1, -2.5 becomes -2 and 2.5
  // becomes 2 in world units.
  return PlayScene::Level({{0, -1.25f}},
                          {{{"template", "Prefabs/Forbid"}, {"name", "Forbid"}, {"position", {-2.5, 2.5}}},
                           {{"template", "Prefabs/Wall"}, {"name", "Wall"}, {"position", {2.5, 0}}}},
                          nlohmann::json::object(), drawing);
}

// World points from `from` to `to`, `step` apart.
std::vector<Vec2> Line(Vec2 from, Vec2 to, float step = 0.15f) {
  const int n = std::max(1, static_cast<int>(ink::Distance(from, to) / step));
  std::vector<Vec2> out;
  for (int i = 0; i <= n; ++i) out.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
  return out;
}

class DrawingManagerTest : public ::testing::Test {
 protected:
  void Play(const nlohmann::json& drawing = nlohmann::json::object()) { scene.PlayLevel(Level(drawing)); }
  DrawingManager* dm() { return scene.Drawing(); }
  ink::GameObject* Drawn(int n = 0) { return scene.Find("Drawing" + std::to_string(n)); }
  PlayScene scene;
};

TEST_F(DrawingManagerTest, ReleasedStrokeBecomesAFallingTaggedBodyAndCompletesDrawing) {
  Play();
  scene.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));
  ink::GameObject* body = Drawn();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->tag, "drawingobject");
  EXPECT_EQ(body->layer, ink::Layers::NameToLayer("Drawing"));
  auto* rb = body->GetComponent<ink::Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, ink::RigidbodyType2D::Dynamic);
  EXPECT_NE(body->GetComponent<FreezeMoving>(), nullptr);
  EXPECT_EQ(body->GetComponent<ink::EdgeCollider2D>(), nullptr);  // polygon mode keeps the polygon only
  const size_t spine = dm()->newVertices.size();
  EXPECT_GE(spine, 10u);
  EXPECT_EQ(body->GetComponent<ink::LineRenderer>()->positionCount(), static_cast<int>(spine) - 1);
  EXPECT_EQ(body->GetComponent<ink::PolygonCollider2D>()->points().size(), 2 * (spine - 1));
  EXPECT_NEAR(dm()->lineLength, 3.0f, 0.4f);
  EXPECT_TRUE(scene.gm()->IsDrawnCompleted());
  EXPECT_FALSE(dm()->enabled());  // one stroke per level
  const float y = body->transform.position().y;
  scene.Frames(20);
  EXPECT_LT(body->transform.position().y, y - 0.1f);  // it falls
}

TEST_F(DrawingManagerTest, PressNearAButtonWaitsForTheHoldRule) {
  Play();
  ink::GameObject* button = scene.engine().CreateObject("HintButton");
  button->transform.SetPosition({-1.5f, 1.5f, 0});
  scene.scene.nav->buttonsIngame.push_back(button);
  scene.Press({-1.2f, 1.5f});  // within 0.7 of the button
  EXPECT_EQ(Drawn(), nullptr);
  EXPECT_FALSE(dm()->canDraw);
  EXPECT_FALSE(FreezeMoving::freeze);
  scene.Move({-1.2f, 1.5f});  // held: the hold rule begins the stroke here
  EXPECT_NE(Drawn(), nullptr);
  EXPECT_TRUE(dm()->startDraw);
}

TEST_F(DrawingManagerTest, PressOnANoDrawTagStartsNothingUntilTheFingerLeavesIt) {
  Play();
  scene.Press({-2.0f, 2.0f});  // on the marker (scaled 0.8 around the origin)
  EXPECT_EQ(Drawn(), nullptr);
  EXPECT_FALSE(dm()->mouseCanMove);
  scene.Move({-2.0f, 2.1f});
  EXPECT_EQ(Drawn(), nullptr);
  scene.Move({0.0f, 2.0f});  // off the marker
  ASSERT_NE(Drawn(), nullptr);
  EXPECT_NEAR(dm()->newVertices.front().x, 0.0f, 0.6f);
}

TEST(DrawingManagerNoDrawTags, TheListIsSplitAtCommasWithoutTrimmingAndEmptyEntriesMatchNothing) {
  struct Case {
    const char* tagCantDraw;
    const char* markerTag;
    bool begins;
  };
  // A match needs the exact tag: the entry with a leading space differs from the marker's tag, so
  // that stroke begins.
  const std::vector<Case> cases = {{"forbid,player", "forbid", false}, {"a,forbid", "forbid", false},
                                   {" forbid", "forbid", true},        {"", "", true},
                                   {"forbid,", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.tagCantDraw + "\" on \"" + c.markerTag + "\"");
    PlayScene local;
    const nlohmann::json marker = {{"name", "Marker"},
                                   {"tag", c.markerTag},
                                   {"position", {-2.5, 2.5}},
                                   {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", true}}}}};
    local.PlayLevel(PlayScene::Level({}, nlohmann::json::array({marker}), nlohmann::json::object(), {{"tagCantDraw", c.tagCantDraw}}));
    local.Press({-2.0f, 2.0f});  // on the marker (scaled 0.8 around the origin)
    EXPECT_EQ(local.Find("Drawing0") != nullptr, c.begins);
  }
}

TEST_F(DrawingManagerTest, CutModeStopsTheSpineAtTheFirstObstacle) {
  Play({{"overlapHandling", "Cut_After_Collision"}});
  // Across the wall at x 2 (world), then on past it.
  scene.Draw(Line({0.0f, 0.0f}, {3.0f, 0.0f}, 0.12f));
  ink::GameObject* body = Drawn();
  ASSERT_NE(body, nullptr);
  const auto& spine = dm()->newVertices;  // its last entry is the release point
  for (size_t i = 0; i + 1 < spine.size(); ++i) EXPECT_LT(spine[i].x, 2.1f);
  EXPECT_GT(dm()->visibleVertices.size(), dm()->newVertices.size());
  auto* lr = body->GetComponent<ink::LineRenderer>();
  EXPECT_LT(lr->GetPosition(lr->positionCount() - 1).x, 2.0f);  // the line shrank to the body
}

TEST_F(DrawingManagerTest, CutModeCutsOnlyTheStrokeWhoseTipTouched) {
  Play({{"overlapHandling", "Cut_After_Collision"}});
  scene.Draw({{2.0f, 0.0f}, {2.1f, 0.1f}, {2.2f, 0.2f}}, 0);  // begun on the wall: cut at once, too short for a body
  ASSERT_FALSE(dm()->startDraw);
  EXPECT_EQ(Drawn(0)->GetComponent<ink::LineRenderer>()->positionCount(), 0);  // no ghost line without a body
  scene.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));  // the next one, begun while the tip rests on the wall
  ink::GameObject* body = Drawn(1);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->tag, "drawingobject");
  EXPECT_GE(dm()->newVertices.size(), 10u);
}

TEST_F(DrawingManagerTest, TipTouchingTheDogPinsItAndEndsSampling) {
  Play();
  scene.Draw(Line({-1.5f, -1.0f}, {1.5f, -1.0f}), 0);  // straight through the dog at (0, -1)
  DrawingManager* d = dm();
  EXPECT_TRUE(d->isHitPlayer);
  auto* hinge = scene.Find("Tip")->GetComponent<HingeJointDrawing>();
  EXPECT_TRUE(hinge->isHit);
  EXPECT_LT(hinge->hitPos.x, 0.0f);  // stopped on the dog's near side
  for (size_t i = 0; i + 1 < d->newVertices.size(); ++i) EXPECT_LT(d->newVertices[i].x, 0.0f);
  EXPECT_NE(Drawn(), nullptr);  // the release still builds the body
  EXPECT_EQ(Drawn()->tag, "drawingobject");
}

TEST_F(DrawingManagerTest, AStrokeLeftUnfinishedKeepsItsWholeColliderWhenTheNextBegins) {
  Play();
  const std::vector<Vec2> line = Line({-1.5f, 1.5f}, {1.5f, 1.5f});
  scene.Press(line.front());
  for (Vec2 at : line) scene.Move(at);
  scene.gm()->CanDraw = false;  // the release goes unseen: the stroke is never finished
  scene.Release({1.5f, 1.5f});
  const std::vector<Vec2> spine = dm()->newVertices;
  ASSERT_GE(spine.size(), 12u);
  scene.gm()->CanDraw = true;
  scene.Press({0.0f, -2.0f});
  scene.Frames(2);
  ink::GameObject* left = Drawn(0);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(Drawn(1), nullptr);
  const std::uint32_t onDraw = 1u << ink::Layers::NameToLayer("OnDraw");
  for (size_t i : {size_t{1}, spine.size() / 2, spine.size() - 1}) {
    SCOPED_TRACE("spine point " + std::to_string(i));
    ink::Collider2D* c = ink::Physics2D::OverlapPoint(spine[i], onDraw);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject(), left);
  }
}

TEST_F(DrawingManagerTest, ZeroWidthsDiscardTheStrokeButStillCompleteDrawing) {
  Play({{"widthStart", 0}, {"widthEnd", 0}});
  scene.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));
  scene.Frames(1);
  EXPECT_EQ(Drawn(), nullptr);
  // The number is given back, so a discarded stroke leaves no gap in the names.
  EXPECT_EQ(DrawingManager::cloneNumber, 0);
  EXPECT_TRUE(scene.gm()->IsDrawnCompleted());
}

TEST_F(DrawingManagerTest, PressAndReleaseWithoutMovingBuildsNoBody) {
  Play();
  scene.Press({1.0f, 2.0f});
  scene.Release({1.0f, 2.0f});
  ink::GameObject* obj = Drawn();
  ASSERT_NE(obj, nullptr);  // the one-point object stays, kinematic, as the current drawn object
  EXPECT_EQ(obj->GetComponent<ink::Rigidbody2D>()->bodyType, ink::RigidbodyType2D::Kinematic);
  EXPECT_EQ(scene.gm()->GetDrawObject(), obj);
  EXPECT_FALSE(dm()->startDraw);
  EXPECT_FALSE(scene.gm()->IsDrawnCompleted());
}

// The packaged borders: their inner faces stand at x = +-2.88 (world) on the reference view.
class DrawingManagerBorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.PlayLevel(PlayScene::Level({}, nlohmann::json::array(),
                                     {{"borderLeft", {{"template", "Prefabs/BorderLeft"}}},
                                      {"borderRight", {{"template", "Prefabs/BorderRight"}}}}));
  }
  DrawingManager* dm() { return scene.Drawing(); }
  // World x of the spine's sampled points (the release point left out).
  std::vector<Vec2> Spine() {
    const auto& spine = dm()->newVertices;
    return spine.empty() ? spine : std::vector<Vec2>(spine.begin(), spine.end() - 1);
  }
  std::vector<float> SpineX() {
    std::vector<float> xs;
    for (const Vec2& p : Spine()) xs.push_back(p.x);
    return xs;
  }
  PlayScene scene;
  const float face = 2.88f;
  const float limit = face - 0.12f;  // half the stroke's width and a hair off the face
};

TEST_F(DrawingManagerBorderTest, TheLevelReportsTheBordersInnerFaces) {
  const SideLimits span = scene.Level()->DrawableSpan();
  EXPECT_NEAR(span.left, -face, 1e-3f);
  EXPECT_NEAR(span.right, face, 1e-3f);
}

TEST_F(DrawingManagerBorderTest, AStrokeBeyondABorderDrawsNothing) {
  scene.Draw(Line({-3.2f, 0.0f}, {-3.2f, -3.0f}));
  EXPECT_EQ(scene.Find("Drawing0"), nullptr);
  EXPECT_FALSE(scene.gm()->IsDrawnCompleted());
}

// Across the whole screen: the stroke begins on one border and ends on the other, and
// every point inside lies where it was drawn, with no push and no foot.
TEST_F(DrawingManagerBorderTest, AStrokeAcrossTheScreenIsClippedAtBothBorders) {
  scene.Draw(Line({-3.5f, 1.0f}, {3.5f, 1.0f}, 0.08f), 30);
  ASSERT_NE(scene.Find("Drawing0"), nullptr);
  const std::vector<float> xs = SpineX();
  ASSERT_GE(xs.size(), 20u);
  EXPECT_NEAR(xs.front(), -limit, 0.01f);
  EXPECT_NEAR(xs.back(), limit, 0.01f);
  for (const Vec2& p : Spine()) EXPECT_NEAR(p.y, 1.0f, 0.05f);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);  // no hook back
}

TEST_F(DrawingManagerBorderTest, AStrokeEndsWhereItFirstLeavesThePlayArea) {
  std::vector<Vec2> way = Line({1.0f, 1.0f}, {3.4f, 1.0f}, 0.08f);
  for (const Vec2& p : Line({3.4f, 0.5f}, {1.0f, 0.5f}, 0.08f)) way.push_back(p);  // and back in
  scene.Draw(way);
  ASSERT_NE(scene.Find("Drawing0"), nullptr);
  const std::vector<float> xs = SpineX();
  EXPECT_NEAR(xs.back(), limit, 0.01f);
  for (const Vec2& p : Spine()) EXPECT_NEAR(p.y, 1.0f, 0.05f);
  EXPECT_TRUE(scene.gm()->IsDrawnCompleted());
}

TEST_F(DrawingManagerTest, InkBudgetAcceptsTheCrossingSegmentThenNothing) {
  Play({{"lenghLimit", 1.0}});
  scene.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));
  const float ink = dm()->lineLength;
  // The input is 3 units long against a limit of 1. The segment that crosses the limit is taken
  // whole, so the length ends at or above 1 instead of being clipped to it.
  EXPECT_GE(ink, 1.0f);
  EXPECT_LT(ink, 1.0f + 0.5f);  // one more point at most after the budget
  ASSERT_NE(Drawn(), nullptr);
}

TEST(DrawingManagerSettings, MassAndBodyTypeFollowTheLevel) {
  struct Case {
    const char* name;
    nlohmann::json drawing;
    bool fixed;
  };
  const std::vector<Case> cases = {
      {"fixed mass", {{"massScale", 2.5}}, false},
      {"point-count mass", {{"dynamicMass", true}, {"massScale", 0.5}}, false},
      {"fixed position", {{"fixedPosition", true}, {"massScale", 2.5}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScene local;
    local.PlayLevel(Level(c.drawing));
    local.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));
    ink::GameObject* body = local.Find("Drawing0");
    ASSERT_NE(body, nullptr);
    auto* rb = body->GetComponent<ink::Rigidbody2D>();
    const DrawingManager* d = local.Drawing();
    const float want = d->dynamicMass ? (1.0f + static_cast<float>(d->newVertices.size()) - 1.0f) * 0.5f : 2.5f;
    EXPECT_FLOAT_EQ(rb->mass, want);
    EXPECT_EQ(rb->bodyType, c.fixed ? ink::RigidbodyType2D::Static : ink::RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->GetComponent<FreezeMoving>() != nullptr, !c.fixed);
  }
}

}  // namespace

namespace {

TEST_F(DrawingManagerTest, NamesRestartAtDrawing0InEveryLevel) {
  Play();
  scene.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));
  ASSERT_NE(Drawn(0), nullptr);
  EXPECT_EQ(DrawingManager::cloneNumber, 1);
  scene.scene.Play(1);  // the same level again: a new controller
  scene.Draw(Line({-1.5f, 1.5f}, {1.5f, 1.5f}));
  scene.Frames(1);
  // A count carried over from the first level would name this body Drawing1.
  EXPECT_NE(Drawn(0), nullptr);
  EXPECT_EQ(Drawn(1), nullptr);
}

}  // namespace
