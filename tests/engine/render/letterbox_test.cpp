#include <gtest/gtest.h>

#include "engine/render/letterbox.h"

namespace {

TEST(Letterbox, FitsThePortraitViewInsideAnyShape) {
  struct Case {
    int w, h;
    ink::PixelRect expected;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},    // the reference shape
      {540, 960, {0, 0, 540, 960}},      // the default window
      {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
      {720, 1600, {0, 160, 720, 1280}},  // taller phone: bars above and below
      {1080, 2400, {0, 240, 1080, 1920}},
      {0, 0, {0, 0, 1, 1}},  // a minimised window never gives an empty view
  };
  for (const Case& c : cases)
    EXPECT_EQ(ink::Letterbox(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

}  // namespace
