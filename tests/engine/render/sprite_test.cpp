/*
 * Loads sprites from the sample assets and from JSON text in the tests, then checks their bounds,
 * hit testing and error reports. Sprite::FromJson hands problems back in a string, while
 * Sprite::LoadAsset writes them to the log, so the two are checked in different ways. Sizes are
 * compared with a small tolerance, as curves and outlines are not exact.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite.h"

namespace {

// "test" takes the place of the file name, and the test of broken art looks for it in each
// message.
std::shared_ptr<ink::Sprite> FromText(const std::string& text, std::string& error) {
  return ink::Sprite::FromJson(ink::Json::parse(text), "test", error);
}

TEST(Sprite, SamplesLoadWithTheirNaturalSize) {
  ink::Engine engine;
  auto circle = ink::LoadAsset<ink::Sprite>("Art/Samples/Circle");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->assetPath, "Art/Samples/Circle");
  // Radius 0.5 plus half of the 0.06 outline on each side.
  EXPECT_NEAR(circle->size().x, 1.06f, 2e-3f);
  EXPECT_NEAR(circle->size().y, 1.06f, 2e-3f);
  EXPECT_NEAR(circle->bounds.center().x, 0, 1e-4f);

  auto box = ink::LoadAsset<ink::Sprite>("Art/Samples/RoundedBox");
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->size().x, 1.25f, 2e-3f);
  EXPECT_NEAR(box->size().y, 0.85f, 2e-3f);
  // Compares pointers, not contents: a second load must return the same shared sprite.
  EXPECT_EQ(ink::LoadAsset<ink::Sprite>("Art/Samples/RoundedBox"), box) << "loaded once";

  auto star = ink::LoadAsset<ink::Sprite>("Art/Samples/Star");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->ContainsPoint({0, 0}));
  // The point is within the star's overall box, so a test against the bounds alone would wrongly
  // accept it.
  EXPECT_FALSE(star->ContainsPoint({0.2f, 0.4f})) << "between two arms of the star";
}

TEST(Sprite, PivotOffsetsAndRotationPlaceTheShapes) {
  std::string error;
  // Turned by 90 degrees, the 2 x 1 box is 1 wide and 2 high around (10, 10), so x is 9.5 to 10.5
  // and y 9 to 11. The pivot, halfway across and at the bottom, is (10, 9) and becomes the origin,
  // which leaves x -0.5 to 0.5 and y 0 to 2.
  auto s = FromText(R"({"pivot": [0.5, 0], "shapes": [
      {"type": "rect", "size": [2, 1], "offset": [10, 10], "rotation": 90, "fill": "#ffffff"}]})",
                    error);
  ASSERT_NE(s, nullptr) << error;
  EXPECT_NEAR(s->size().x, 1, 1e-4f) << "turned a quarter";
  EXPECT_NEAR(s->size().y, 2, 1e-4f);
  EXPECT_NEAR(s->bounds.min.y, 0, 1e-4f) << "the pivot is at the bottom middle";
  EXPECT_NEAR(s->bounds.min.x, -0.5f, 1e-4f);
  // The middle of the box after the shift; the next point is just below its bottom edge.
  EXPECT_TRUE(s->ContainsPoint({0, 1}));
  EXPECT_FALSE(s->ContainsPoint({0, -0.1f}));

  // The scale applies to the radius: 50 x 0.01 is 0.5, so the disc is 1 wide.
  auto px = FromText(R"({"scale": 0.01, "shapes": [{"type": "circle", "radius": 50, "fill": "#ffffff"}]})", error);
  ASSERT_NE(px, nullptr) << error;
  EXPECT_NEAR(px->size().x, 1, 1e-3f) << "art written in reference pixels";
}

TEST(Sprite, BrokenArtIsReportedAndGivesNoSprite) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text must be refused as a whole, even for a misspelt key beside valid ones: "colour" is
  // reported, not skipped.
  const Case cases[] = {
      {R"({"shapes": [{"type": "hexagon"}]})", "unknown shape type \"hexagon\""},
      {R"({"shapes": [{"type": "circle", "fill": "#fff"}]})", "missing \"radius\""},
      {R"({"shapes": [{"type": "rect", "size": [0, 1], "fill": "#ffffff"}]})", "\"size\" must be above zero"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "fill": "#zzzzzz"}]})", "bad colour"},
      {R"({"shapes": [{"type": "circle", "radius": 1e30}]})", "out of range"},
      {R"({"shapes": [{"type": "polygon", "points": [[0, 0]]}]})", "at least two points"},
      {R"({"shapes": [{"type": "circle", "radius": 1, "colour": "#ffffff"}]})", "unknown key \"colour\""},
      {R"({"shapes": 3})", "expected a list of shapes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(FromText(c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Art comes from many files, so a message has to say which one it is about.
    EXPECT_NE(error.find("test"), std::string::npos) << "names the file: " << error;
  }
}

TEST(Sprite, MissingFileLogsOneErrorLine) {
  ink::Engine engine;
  ink::LogCapture log;
  // Calls the sprite's own loader directly. A missing file gives null and exactly one line, so one
  // lost picture does not flood the log.
  EXPECT_EQ(ink::Sprite::LoadAsset("Art/Samples/NoSuchSprite"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, ink::LogLevel::Error);
  // The logged name shows how the asset path maps to a file: a lower-case samples folder and an
  // added .json.
  EXPECT_TRUE(log.HasPart("samples/NoSuchSprite.json"));
}

}  // namespace
