#include "engine/render/visible_triangles.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace {

constexpr int kSize = 32;

struct Tri {
  float x0, y0, x1, y1, x2, y2;
  std::uint8_t alpha = 255;
  const ink::Texture* texture = nullptr;
};

// Each triangle as a draw of its own, in order, over a kSize x kSize view.
ink::FrameRecord Frame(const std::vector<Tri>& tris) {
  ink::FrameRecord f;
  f.Begin(ink::Color::White(), {0, 0, kSize, kSize});
  for (const Tri& t : tris) {
    ink::PixelVertex v[3];
    const float xy[6] = {t.x0, t.y0, t.x1, t.y1, t.x2, t.y2};
    for (int k = 0; k < 3; ++k) {
      v[k].x = xy[2 * k];
      v[k].y = xy[2 * k + 1];
      v[k].a = t.alpha;
    }
    const int idx[3] = {0, 1, 2};
    f.Add(v, 3, idx, 3, t.texture);
  }
  return f;
}

// Which draws keep their triangle.
std::vector<bool> Kept(const std::vector<Tri>& tris, const std::vector<ink::PixelRect>& parts = {{0, 0, kSize, kSize}}) {
  ink::VisibleTriangles visible;
  visible.Find(Frame(tris), parts);
  std::vector<bool> kept;
  for (std::size_t d = 0; d < tris.size(); ++d) kept.push_back(visible.count(d) == 3);
  return kept;
}

// Two triangles covering the box (x0, y0) - (x1, y1).
std::vector<Tri> Box(float x0, float y0, float x1, float y1, std::uint8_t alpha = 255,
                     const ink::Texture* texture = nullptr) {
  return {{x0, y0, x1, y0, x1, y1, alpha, texture}, {x0, y0, x1, y1, x0, y1, alpha, texture}};
}

std::vector<Tri> Then(std::vector<Tri> a, const std::vector<Tri>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(VisibleTriangles, LeavesOutWhatAnOpaqueColourDrawnLaterCovers) {
  // Clear of the box's diagonal, where neither of its triangles is sure to cover a centre.
  const Tri small{5, 14, 9, 14, 7, 18};
  auto texture = ink::Texture::FromPixels(1, 1, {255, 255, 255, 255});
  struct Case {
    const char* name;
    std::vector<Tri> over;
    bool shows;
  };
  const Case cases[] = {
      {"under an opaque box", Box(4, 4, 20, 20), false},
      {"under a translucent box", Box(4, 4, 20, 20, 200), true},
      {"under a textured box", Box(4, 4, 20, 20, 255, texture.get()), true},
      {"half under an opaque box", Box(4, 4, 20, 16), true},
      {"under a box whose edge runs through the triangle's last pixel centres", Box(4, 4, 20, 16.5f), true},
      {"under a box whose edge passes just below them", Box(4, 4, 20, 16.6f), false},
      {"beside an opaque box", Box(20, 20, 30, 30), true},
  };
  for (const Case& c : cases) {
    const auto kept = Kept(Then({small}, c.over));
    EXPECT_EQ(kept[0], c.shows) << c.name;
    for (std::size_t k = 1; k < kept.size(); ++k) EXPECT_TRUE(kept[k]) << c.name;
  }
  // Drawn after the box, the triangle shows whatever the box is.
  EXPECT_TRUE(Kept(Then(Box(4, 4, 20, 20), {small})).back());
}

TEST(VisibleTriangles, LeavesOutTrianglesOverNoPixelCentreOrOutsideWhatIsDrawn) {
  struct Case {
    const char* name;
    Tri tri;
    bool shows;
  };
  const Case cases[] = {
      {"a sliver between two rows of centres", {2, 5.6f, 20, 5.7f, 20, 5.9f}, false},
      {"a diagonal sliver that misses every centre", {2.6f, 2.4f, 9.6f, 9.4f, 9.65f, 9.4f}, false},
      {"a sliver through a row of centres", {2, 5.4f, 20, 5.45f, 20, 5.6f}, true},
      {"off the view", {-10, -10, -2, -10, -2, -2}, false},
      {"partly off the view", {-10, -10, 4, -10, 4, 4}, true},
      {"flat", {2, 2, 10, 10, 20, 20}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Kept({c.tri})[0], c.shows) << c.name;
  // Outside the parts to be drawn nothing is needed, and what is there hides nothing.
  const auto kept = Kept(Then({{2, 2, 6, 2, 4, 6}, {20, 20, 24, 20, 22, 24}}, Box(0, 0, 8, 8)), {{16, 16, 16, 16}});
  EXPECT_EQ(kept, (std::vector<bool>{false, true, false, false}));
}

TEST(VisibleTriangles, KeepsTheOrderOfWhatIsLeft) {
  // One draw of four triangles, the second hidden by the fourth.
  ink::FrameRecord f;
  f.Begin(ink::Color::White(), {0, 0, kSize, kSize});
  ink::PixelVertex v[12];
  const float xy[24] = {1, 1, 9, 1, 5, 9, 20, 20, 28, 20, 24, 28, 14, 14, 40, 14, 14, 40, 1, 20, 9, 20, 5, 28};
  for (int k = 0; k < 12; ++k) {
    v[k].x = xy[2 * k];
    v[k].y = xy[2 * k + 1];
  }
  const int idx[12] = {0, 1, 2, 3, 4, 5, 11, 10, 9, 6, 7, 8};
  f.Add(v, 12, idx, 12, nullptr);
  ink::VisibleTriangles visible;
  visible.Find(f, {{0, 0, kSize, kSize}});
  EXPECT_EQ(visible.hiddenCount(), 1);
  ASSERT_EQ(visible.count(0), 9);
  const std::vector<int> kept(visible.indices().begin() + visible.first(0),
                              visible.indices().begin() + visible.first(0) + 9);
  EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 11, 10, 9, 6, 7, 8}));
}

}  // namespace
