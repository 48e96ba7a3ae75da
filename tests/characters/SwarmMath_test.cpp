/*
 * Checks two pieces of swarm arithmetic without a scene: the sharing of bees between dogs and the
 * limits on a bee's speed.
 */
#include "characters/SwarmMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The bees are assigned in order, and one `dog` variable serves all the calls, so the choice made
// for one bee can carry over to the next.
std::vector<int> Assign(int count, int dogs) {
  std::vector<int> out;
  int dog = 0;
  for (int i = 0; i < count; ++i) out.push_back(swarm::DogForBee(i, count, dogs, dog));
  return out;
}

}  // namespace

TEST(BeeShare, SplitsBeesBetweenDogsWithTheRemainderToTheLast) {
  EXPECT_EQ(Assign(8, 1), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Assign(8, 2), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(Assign(7, 2), (std::vector<int>{0, 0, 0, 1, 1, 1, 1}));
  // The share is 8 / 3 = 2, so the first two dogs get two bees each and the last gets 8 - 4 = 4.
  EXPECT_EQ(Assign(8, 3), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(Assign(1, 2), (std::vector<int>{1}));  // share 0: straight to the last dog
}

TEST(BeeSpeed, HeldWithinTheBand) {
  struct Case {
    ink::Vec2 v;
    float want;
  };
  // Lengths 1 and 1.5 are raised to 3 and 7 is cut to 5, while 2, 4 and 5 stay as they are. A zero
  // vector has no direction to keep and stays zero.
  const std::vector<Case> cases = {{{1, 0}, 3}, {{0, 7}, 5}, {{4, 0}, 4}, {{2, 0}, 2},
                                   {{0, 5}, 5}, {{0, 0}, 0}, {{-3, -4}, 5}, {{1.2f, 0.9f}, 3}};
  for (const auto& c : cases) {
    ink::Vec2 out = swarm::BoundSpeed(c.v);
    EXPECT_NEAR(out.Length(), c.want, 1e-5f) << c.v.x << "," << c.v.y;
    if (c.want > 0) {
      EXPECT_NEAR(ink::Cross(out, c.v), 0.0f, 1e-4f);  // direction kept
    }
  }
}
