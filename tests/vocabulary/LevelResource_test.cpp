/*
 * Pins the index-to-template mapping on both sides of the points where the cycle starts again.
 */
#include "vocabulary/LevelResource.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelResource, IndexesMapOntoTheHundredFiftyTemplates) {
  // Index 250 gives (250 - 50) % 100 + 50 = 50, so template 51.
  const struct {
    int index, number;
  } cases[] = {{0, 1},    {1, 2},    {148, 149}, {149, 150}, {150, 51}, {200, 101},
               {249, 150}, {250, 51}, {299, 100}, {300, 101}};
  for (auto c : cases) EXPECT_EQ(LevelResourceNumber(c.index), c.number) << "index " << c.index;
  EXPECT_EQ(LevelResourcePath(12), "Levels/Level-13");
}

}  // namespace
