/*
 * Checks the meshes that images draw, first by cutting a bare quad with FillMesh and then through
 * Image components on a canvas. The fill cases use two measures together: bounds show which side
 * remains, and the summed triangle area shows how much. The Image tests change a property, call
 * BuildMesh again and measure the new mesh, so later steps build on the state left by earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using uitest::ExpectNear;
using uitest::UIFixture;

// Sums half the cross product of two edges per triangle. The absolute value makes winding
// irrelevant, overlapping triangles count twice, and an empty mesh gives 0.
float Area(const ink::Mesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    ink::Vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
              r = m.vertices[m.indices[i + 2]].position;
    a += std::abs(ink::Cross(q - p, r - p)) * 0.5f;
  }
  return a;
}

ink::Bounds2 Box(ink::Vec2 min, ink::Vec2 max) {
  ink::Bounds2 b;
  b.Encapsulate(min);
  b.Encapsulate(max);
  return b;
}

TEST(FillGeometry, CutsTheShareOfTheRectangleFromTheFillOrigin) {
  ink::Bounds2 rect = Box({-2, -1}, {2, 1});  // 4 x 2
  ink::Mesh quad;
  ink::Tessellate::Rect(quad, {0, 0}, {4, 2}, ink::Color::White());
  using M = ink::FillMethod;
  // FillSpec takes method, origin, amount and clockwise. Origin 0 is left or bottom and 1 is right
  // or top, but for Radial360 the top is 2. The top tenth keeps 2 * 0.1 = 0.2 of the height, so y
  // starts at 0.8.
  struct Case {
    const char* name;
    ink::FillSpec fill;
    ink::Vec2 min, max;  // bounds of what remains
  } cases[] = {
      {"left quarter", {M::Horizontal, 0, 0.25f, true}, {-2, -1}, {-1, 1}},
      {"right quarter", {M::Horizontal, 1, 0.25f, true}, {1, -1}, {2, 1}},
      {"bottom half", {M::Vertical, 0, 0.5f, true}, {-2, -1}, {2, 0}},
      {"top tenth", {M::Vertical, 1, 0.1f, true}, {-2, 0.8f}, {2, 1}},
      {"radial half from the top, clockwise", {M::Radial360, 2, 0.5f, true}, {0, -1}, {2, 1}},
      {"radial half from the top, counter-clockwise", {M::Radial360, 2, 0.5f, false}, {-2, -1}, {0, 1}},
      {"radial quarter from the bottom, clockwise", {M::Radial360, 0, 0.25f, true}, {-2, -1}, {0, 0}},
  };
  for (const Case& c : cases) {
    ink::Mesh m = ink::FillMesh(quad, rect, c.fill);
    ink::Bounds2 b = m.bounds();
    ExpectNear(b.min, c.min, c.name);
    ExpectNear(b.max, c.max, c.name);
    EXPECT_NEAR(Area(m), 8 * c.fill.amount, 1e-3) << c.name;
  }
}

TEST(FillGeometry, RadialSweepsCoverTheirShareAtAnyAmountAndEndsAreExact) {
  ink::Bounds2 rect = Box({-1, -1}, {1, 1});
  ink::Mesh quad;
  ink::Tessellate::Rect(quad, {0, 0}, {2, 2}, ink::Color::White());
  // On a square centred on the sweep, every eighth of a turn is half a unit of area.
  for (float amount : {0.125f, 0.375f, 0.625f, 0.875f})
    EXPECT_NEAR(Area(ink::FillMesh(quad, rect, {ink::FillMethod::Radial360, 1, amount, false})), 4 * amount, 1e-3)
        << amount;
  EXPECT_EQ(ink::FillMesh(quad, rect, {ink::FillMethod::Radial360, 0, 1, true}).indices, quad.indices);
  EXPECT_TRUE(ink::FillMesh(quad, rect, {ink::FillMethod::Horizontal, 0, 0, true}).empty());
  float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN fails every ordered comparison, so a plain amount <= 0 check would let it through; it has
  // to draw nothing, as 0 does.
  EXPECT_TRUE(ink::FillMesh(quad, rect, {ink::FillMethod::Vertical, 0, nan, true}).empty());
}

using ImageTest = UIFixture;

TEST_F(ImageTest, FillAmountIsClampedAndTheInkBarShrinksTowardsItsOrigin) {
  ink::Image* bar = Make("InkBar", {0, 5}, {4, 0.4f})->gameObject()->AddComponent<ink::Image>();
  bar->type = ink::ImageType::Filled;
  // 0.3 has to come last: the NaN check expects it to survive, and the bounds below are worked out
  // from it.
  for (auto [given, kept] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
    bar->SetFillAmount(given);
    EXPECT_FLOAT_EQ(bar->fillAmount(), kept);
  }
  bar->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
  ink::Bounds2 b = bar->BuildMesh().bounds();
  // The mesh is in local space, so the position {0, 5} does not show. The left edge stays at -2
  // and the width is 4 * 0.3 = 1.2.
  ExpectNear(b.min, {-2, -0.2f});
  ExpectNear(b.max, {-2 + 1.2f, 0.2f});
}

TEST_F(ImageTest, SpritesStretchOrKeepTheirAspectAndNativeSizeComesFromTheArt) {
  std::string error;
  auto sprite = ink::Sprite::FromJson(
      ink::Json::parse(R"({"shapes": [{"type": "rect", "size": [2, 1], "fill": "#ff0000"}]})"), "Art/Test", error);
  ASSERT_NE(sprite, nullptr) << error;
  ink::RectTransform* rt = Make("Pic", {0, 0}, {4, 4});
  auto* image = rt->gameObject()->AddComponent<ink::Image>();
  image->sprite = sprite;
  ink::Bounds2 stretched = image->BuildMesh().bounds();
  EXPECT_NEAR(stretched.size().x, 4, 0.1);
  EXPECT_NEAR(stretched.size().y, 4, 0.1);
  // The 2 x 1 art now takes the smaller of the scales 4 / 2 and 4 / 1, which gives 4 x 2.
  image->preserveAspect = true;
  ink::Bounds2 kept = image->BuildMesh().bounds();
  EXPECT_NEAR(kept.size().x, 4, 0.1);
  EXPECT_NEAR(kept.size().y, 2, 0.1);
  image->SetNativeSize();
  ExpectNear(rt->size(), sprite->size());

  // Without a RectTransform the art sits as a sprite renderer would put it: pivot on the origin.
  auto low = ink::Sprite::FromJson(
      ink::Json::parse(R"({"pivot": [0.5, 0], "shapes": [{"type": "rect", "size": [2, 1], "fill": "#ff0000"}]})"),
      "Art/Low", error);
  ASSERT_NE(low, nullptr) << error;
  auto* loose = engine.CreateObject("Loose")->AddComponent<ink::Image>();
  loose->sprite = low;
  ink::Bounds2 b = loose->BuildMesh().bounds();
  EXPECT_NEAR(b.min.y, 0, 0.02);
  EXPECT_NEAR(b.max.y, 1, 0.02);
  // The art spans x -1 to 1 and y 0 to 1, so a point just below the pivot already misses.
  EXPECT_TRUE(loose->ContainsWorldPoint({0.9f, 0.9f}));
  EXPECT_FALSE(loose->ContainsWorldPoint({0, -0.1f}));
}

TEST_F(ImageTest, APlainPanelDrawsARectangleOrARoundedOne) {
  auto* panel = Make("Panel", {0, 0}, {3, 2})->gameObject()->AddComponent<ink::Image>();
  EXPECT_NEAR(Area(panel->BuildMesh()), 6, 1e-3);
  panel->cornerRadius = 0.5f;
  ink::Mesh rounded = panel->BuildMesh();
  EXPECT_LT(Area(rounded), 6.05f);
  // The four corners together lose r * r * (4 - pi), about 0.215, which leaves 5.785; the
  // tolerance puts this bound near 5.735.
  EXPECT_GT(Area(rounded), 6 - 0.25f * (4 - ink::kPi) - 0.05f) << "only the corners are cut";
}

}  // namespace
