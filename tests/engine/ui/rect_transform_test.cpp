/*
 * Checks how UI rectangles turn anchors, pivot, anchored position and size into world positions
 * under a canvas that follows the camera. The fixture's Make builds the rectangles, except in the
 * template test, and values are compared to within 0.0001. The arithmetic starts from a view 7.2
 * wide and 12.8 high centred on the camera, so its edges lie 3.6 and 6.4 from the centre. Tests
 * that change the camera run a frame before they look again, while values set on a rectangle are
 * read back at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "ui_fixture.h"

namespace {

using uitest::ExpectNear;
using uitest::UIFixture;

// The position of a RectTransform is that of its pivot, not of its centre, and the expected values
// below rely on this.
ink::Vec2 World(const ink::RectTransform* rt) { return rt->transform().position().xy(); }

using RectTransformTest = UIFixture;

TEST_F(RectTransformTest, AnchorsPlaceObjectsAtTheEdgesAndCentreOfThePortraitView) {
  struct Case {
    const char* name;
    ink::Vec2 anchor, pivot, anchored, world;
  } cases[] = {
      {"top left", {0, 1}, {0, 1}, {0.2f, -0.3f}, {-3.4f, 6.1f}},
      {"top right", {1, 1}, {0.5f, 0.5f}, {-0.6f, -0.6f}, {3.0f, 5.8f}},
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1}, {0, -1}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {-3.6f, -6.4f}},
      {"right middle", {1, 0.5f}, {1, 0.5f}, {-0.1f, 0.5f}, {3.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    // With both anchors at one point, the world position is that point of the view plus the
    // anchored offset. For the top right: (3.6, 6.4) + (-0.6, -0.6) = (3.0, 5.8).
    ink::RectTransform* rt = Make(c.name, c.anchored, {1, 1}, c.anchor, c.anchor, c.pivot);
    ExpectNear(World(rt), c.world, c.name);
    ExpectNear(rt->anchoredPosition(), c.anchored, c.name);
  }
}

TEST_F(RectTransformTest, StretchedAnchorsSizeFromTheParentAndNestedChildrenFollow) {
  // A bar along the bottom edge, 1.5 high, full width less 0.2 on each side.
  ink::RectTransform* bar = Make("Bar", {0, 0}, {-0.4f, 1.5f}, {0, 0}, {1, 0}, {0.5f, 0});
  // Between spread anchors the size is added to the parent's: 7.2 - 0.4 = 6.8 wide. The anchors
  // share one height, so 1.5 is taken as it is.
  ExpectNear(bar->rectSize(), {6.8f, 1.5f});
  ExpectNear(World(bar), {0, -6.4f});
  // A button at the bar's right end, centred on its height.
  ink::RectTransform* button = Make("Button", {-0.1f, 0}, {1, 1}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, bar->gameObject());
  // The bar ends at x 3.4 and its middle is at -6.4 + 0.75, which gives 3.4 - 0.1 = 3.3 and -5.65.
  ExpectNear(World(button), {3.3f, -5.65f});
  // The pivot is on the right side, so the button covers x from 2.3 to 3.3: 2.5 is inside and 2.2
  // is not.
  EXPECT_TRUE(button->ContainsWorldPoint({2.5f, -5.2f}));
  EXPECT_FALSE(button->ContainsWorldPoint({2.2f, -5.2f}));

  // A taller view (a different camera size) moves both with the edges.
  camera->orthographicSize = 8;
  engine.Frame();
  // The orthographic size is half the height, so the view is 16 high and, at 720 to 1280, 9 wide.
  ExpectNear(canvas->rectTransform()->rectSize(), {9, 16});
  ExpectNear(World(bar), {0, -8});
  ExpectNear(World(button), {4.2f, -7.25f});
  ExpectNear(button->anchoredPosition(), {-0.1f, 0}, "anchored positions survive the re-layout");
}

TEST_F(RectTransformTest, TheCanvasFollowsTheCameraSoWorldPositionsMatchPointerPoints) {
  ink::RectTransform* button = Make("Button", {-0.5f, -0.5f}, {1, 1}, {1, 1}, {1, 1});
  camera->transform().SetPosition({2, 3, -10});
  engine.Frame();
  ExpectNear(World(button), {2 + 3.1f, 3 + 5.9f});
  // The pointer at the button's screen spot maps back onto the button.
  ink::Vec2 screen = camera->WorldToScreenPoint(button->transform().position()).xy();
  ExpectNear(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy(), World(button));
  EXPECT_TRUE(button->ContainsWorldPoint(World(button)));
}

TEST_F(RectTransformTest, LoadsFromATemplateAndLaysOutOnCreation) {
  ASSERT_NE(ink::Resources::LoadFromText(R"({"name": "Screen", "components": [{"type": "Canvas"}],
        "children": [{"name": "Coin", "components": [{"type": "RectTransform",
          "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [0.1, -0.1], "size": [2, 0.6]}],
          "children": [{"name": "Label", "components": [{"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}]}]})",
                                         "Scenes/UITest"),
            nullptr);
  ink::GameObject* screen = ink::Instantiate(ink::Resources::Load("Scenes/UITest"));
  auto* coin = screen->transform.Find("Coin")->gameObject()->GetComponent<ink::RectTransform>();
  auto* label = screen->transform.Find("Coin/Label")->gameObject()->GetComponent<ink::RectTransform>();
  ExpectNear(World(coin), {-3.5f, 6.3f});
  ExpectNear(label->rectSize(), {2, 0.6f});
  // The label fills the 2 x 0.6 coin and has a central pivot, so it sits at (-3.5 + 1, 6.3 - 0.3).
  ExpectNear(World(label), {-2.5f, 6.0f});
}

TEST_F(RectTransformTest, AbsurdValuesFallBackInsteadOfPoisoningPositions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ink::RectTransform* rt = Make("A", {1, 2}, {1, 1});
  rt->SetAnchoredPosition({nan, 0});
  rt->SetSize({std::numeric_limits<float>::infinity(), 1});
  ExpectNear(World(rt), {1, 2});
  ExpectNear(rt->size(), {1, 1});
  ink::LogCapture log;
  rt->SetAnchors({-3, 0.5f}, {nan, 7});
  EXPECT_TRUE(log.HasPart("anchorMax is not a finite number"));
  // A finite value out of range is clamped, -3 to 0, but one NaN rejects the whole vector: the 7
  // beside it is not clamped to 1.
  ExpectNear(rt->anchorMin(), {0, 0.5f});
  ExpectNear(rt->anchorMax(), {0.5f, 0.5f});
  EXPECT_TRUE(std::isfinite(World(rt).x));
}

}  // namespace
