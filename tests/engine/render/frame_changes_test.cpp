/*
 * Compares pairs of recorded frames and checks that the rectangles FrameChanges returns cover the
 * pixels that differ. Frame turns a list of squares into a record, and Covers asks whether a pixel
 * lies in one of the rectangles. The tests probe single pixels instead of exact rectangles, which
 * leaves the way changes are grouped free. The exception is the whole-view result, which is
 * compared exactly.
 */
#include "engine/render/frame_changes.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace {

// A 64 x 64 view with solid squares (two triangles each) drawn in order.
struct Square {
  float x, y, size;
  std::uint8_t alpha = 255;
};

// Every call builds a new record, so two equal frames share no vertex memory and have to be
// matched by content. The texture is kept as a plain pointer and must outlive the comparison.
ink::FrameRecord Frame(const std::vector<Square>& squares, const ink::Texture* texture = nullptr) {
  ink::FrameRecord f;
  f.Begin(ink::Color::White(), {0, 0, 64, 64});
  for (const Square& s : squares) {
    ink::PixelVertex v[4];
    // The corners go round the square from (x, y), so 0, 1, 2 and 0, 2, 3 are two triangles
    // meeting along the diagonal from corner 0 to 2.
    const float xs[4] = {s.x, s.x + s.size, s.x + s.size, s.x}, ys[4] = {s.y, s.y, s.y + s.size, s.y + s.size};
    for (int k = 0; k < 4; ++k) {
      v[k].x = xs[k];
      v[k].y = ys[k];
      v[k].a = s.alpha;
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    f.Add(v, 4, idx, 6, texture);
  }
  return f;
}

bool Covers(const std::vector<ink::PixelRect>& rects, int x, int y) {
  // The right and bottom edges are outside: a rectangle at 2 that is 4 wide covers pixels 2 to 5.
  for (const ink::PixelRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

TEST(FrameChanges, FindsWhereTrianglesMovedCameOrWent) {
  ink::FrameChanges changes;
  const std::vector<Square> before{{2, 2, 4}, {40, 40, 6}, {20, 50, 4}};
  EXPECT_TRUE(changes.Between(Frame(before), Frame(before), 8).empty());

  // The middle square moves: where it was and where it is changed, nothing far from it.
  auto rects = changes.Between(Frame(before), Frame({{2, 2, 4}, {44, 30, 6}, {20, 50, 4}}), 8);
  // (42, 42) is in the old place, 40 to 46 on both axes; (46, 32) is in the new one, 44 to 50
  // across and 30 to 36 down.
  EXPECT_TRUE(Covers(rects, 42, 42));
  EXPECT_TRUE(Covers(rects, 46, 32));
  EXPECT_FALSE(Covers(rects, 3, 3));
  EXPECT_FALSE(Covers(rects, 21, 51));
  EXPECT_GT(changes.coverage(), 0);
  EXPECT_LT(changes.coverage(), 0.5);

  // Only a colour changes; a square is added at the end, one taken from the start.
  auto faded = before;
  faded[1].alpha = 128;
  EXPECT_TRUE(Covers(changes.Between(Frame(before), Frame(faded), 8), 42, 42));
  auto added = before;
  added.push_back({10, 30, 3});
  EXPECT_TRUE(Covers(changes.Between(Frame(before), Frame(added), 8), 11, 31));
  // Without the first square the remaining ones come earlier in the list, yet the place it left
  // must still be reported.
  EXPECT_TRUE(Covers(changes.Between(Frame(before), Frame({{40, 40, 6}, {20, 50, 4}}), 8), 3, 3));
}

TEST(FrameChanges, ANewPictureInTheSameTextureIsAChange) {
  auto texture = ink::Texture::FromPixels(1, 1, {255, 255, 255, 255});
  ASSERT_TRUE(texture);
  const ink::FrameRecord before = Frame({{8, 8, 8}}, texture.get());
  ink::FrameChanges changes;
  EXPECT_TRUE(changes.Between(before, Frame({{8, 8, 8}}, texture.get()), 8).empty());
  // Vertices and texture pointer are the same in both records; only this call between the two
  // recordings sets them apart.
  texture->SetPixels(1, 1, {0, 0, 0, 255});
  EXPECT_TRUE(Covers(changes.Between(before, Frame({{8, 8, 8}}, texture.get()), 8), 10, 10));
}

TEST(FrameChanges, ManyScatteredChangesStayWithinTheRectLimitOrGiveTheWholeView) {
  std::vector<Square> before, after;
  for (int i = 0; i < 16; ++i) {
    // One 3-pixel square in each 16-pixel cell of a 4 x 4 grid; each moves one pixel right, so
    // each changes a patch of 4 x 3.
    before.push_back({static_cast<float>(i % 4) * 16 + 1, static_cast<float>(i / 4) * 16 + 1, 3});
    after.push_back({static_cast<float>(i % 4) * 16 + 2, static_cast<float>(i / 4) * 16 + 1, 3});
  }
  ink::FrameChanges changes;
  auto rects = changes.Between(Frame(before), Frame(after), 3);
  EXPECT_LE(rects.size(), 3u);
  for (const Square& s : after) EXPECT_TRUE(Covers(rects, static_cast<int>(s.x) + 1, static_cast<int>(s.y) + 1));

  // The 16 patches alone are 192 of 4096 pixels, about 5 percent. Joined into eight they grow: two
  // neighbours in a row make 20 x 3, so eight such pairs are 480 pixels, about 12 percent and
  // above the 0.1 given here.
  rects = changes.Between(Frame(before), Frame(after), 8, 0.1);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (ink::PixelRect{0, 0, 64, 64}));
  EXPECT_EQ(changes.coverage(), 1);
}

}  // namespace
