/*
 * Checks that text is drawn where its rectangle says, and that its textures are cached, bounded in
 * number and refused without repeated warnings. The drawing test swaps in an offscreen back end,
 * captures the picture and measures the red pixels, at 100 pixels to a world unit. The cache test
 * needs no scene and asks the TextCache service directly. Without a drawing back end the cache
 * service is not even created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_service.h"
#include "engine/ui/text.h"
#include "engine/ui/text_cache.h"
#include "ui_fixture.h"

namespace {

using uitest::UIFixture;

class TextTest : public UIFixture {
 protected:
  ink::Text* MakeLabel(const std::string& text, ink::Vec2 at, ink::Color color) {
    auto* label = Make("Label", at, {4, 1})->gameObject()->AddComponent<ink::Text>();
    label->text = text;
    label->fontSize = 0.6f;
    label->color = color;
    return label;
  }
  // Pixel bounds of everything strongly red in the last frame: {minX, minY, maxX, maxY}.
  std::vector<int> RedBounds() {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(render.Capture(rgba, w, h));
    // The box starts inside out, so a picture with no red pixel answers -1 for the maxima. Callers
    // test b[2] before they trust the rest.
    std::vector<int> b{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        if (p[0] > 200 && p[1] < 80 && p[2] < 80) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
      }
    return b;
  }
  // The base class is built first, so the engine already exists when this reference is bound.
  ink::RenderService& render = engine.Service<ink::RenderService>();
};

TEST_F(TextTest, TheNullBackEndKeepsTheTextAndRasterisesNothing) {
  ink::Text* label = MakeLabel("LEVEL 12", {0, 5}, ink::Color::White());
  engine.RunFrames(2);
  label->text = "9";
  engine.Frame();
  EXPECT_EQ(label->text, "9");
  // FindService only looks, whereas Service would create the cache and spoil the check.
  EXPECT_EQ(engine.FindService<ink::TextCache>(), nullptr);
}

TEST_F(TextTest, DrawsInThePackagedFontAtItsPlaceAndReusesTheTexture) {
  auto backend = ink::OffscreenBackend::Create();
  ASSERT_NE(backend, nullptr);
  render.SetBackend(std::move(backend));
  camera->backgroundColor = ink::Color::Black();
  ink::Text* label = MakeLabel("LEVEL 12", {0, 5.5f}, {1, 0, 0, 1});

  std::vector<int> b = RedBounds();
  ASSERT_GE(b[2], 0) << "nothing red was drawn";
  // Centred on the label: world (0, 5.5) is pixel (360, 90) of the 720 x 1280 view.
  EXPECT_NEAR((b[0] + b[2]) / 2.0, 360, 12);
  // World y 5.5 is 0.9 below the top edge at 6.4, hence row 90.
  EXPECT_NEAR((b[1] + b[3]) / 2.0, 90, 15);
  EXPECT_GT(b[2] - b[0], 150) << "eight glyphs at 60 pixels";
  EXPECT_LT(b[3] - b[1], 70);

  auto& cache = engine.Service<ink::TextCache>();
  EXPECT_EQ(cache.entryCount(), 1u);
  label->color = {1, 0, 0, 0.5f};
  // Called only to draw again: red at half strength over black stays under the 200 threshold, so
  // the bounds would be empty.
  RedBounds();
  EXPECT_EQ(cache.entryCount(), 1u) << "a colour is a tint over the same texture";

  label->color = {1, 0, 0, 1};
  label->alignment = ink::TextAnchor::MiddleLeft;
  b = RedBounds();
  // The rectangle starts at world x -2, and (-2 + 3.6) * 100 = 160.
  EXPECT_NEAR(b[0], 160, 12) << "left edge of the 4-unit-wide rectangle";
}

TEST(TextCache, EvictsTheLeastRecentlyUsedAndRefusesMissingFontsAndHugeTexts) {
  ink::Engine engine;
  ink::TextCache& cache = engine.Service<ink::TextCache>();
  ink::TextKey keep{"Fonts/Comfortaa-Bold", "keep", 12, false, ink::LineAlign::Center};
  auto kept = cache.Get(keep);
  ASSERT_NE(kept, nullptr);
  for (size_t i = 0; i < ink::TextCache::kMaxEntries + 10; ++i) {
    cache.Get({"Fonts/Comfortaa-Bold", std::to_string(i), 12, false, ink::LineAlign::Center});
    // Each Get counts as a use, so at most 99 newer texts come between two touches and this entry
    // never becomes the oldest. The other early ones do and are evicted.
    if (i % 100 == 0) cache.Get(keep);  // kept in use
  }
  EXPECT_EQ(cache.entryCount(), ink::TextCache::kMaxEntries);
  EXPECT_EQ(cache.Get(keep), kept);

  ink::LogCapture log;
  ink::TextKey missing{"Fonts/NoSuchFont", "x", 12, false, ink::LineAlign::Center};
  EXPECT_EQ(cache.Get(missing), nullptr);
  // The second request must fail quietly, so the failure itself has to be remembered.
  EXPECT_EQ(cache.Get(missing), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(cache.Get({"Fonts/Comfortaa-Bold", "", 12, false, ink::LineAlign::Center}), nullptr);

  ink::TextKey huge{"Fonts/Comfortaa-Bold", std::string(100000, 'W'), 100000, false, ink::LineAlign::Center};
  EXPECT_EQ(cache.Get(huge), nullptr);
  EXPECT_EQ(cache.Get(huge), nullptr);
  // One line is from the missing font and one from the huge text, which also shows that the empty
  // text was refused without a warning.
  EXPECT_EQ(log.lines().size(), 2u) << "refused with one warning, not one a frame";
}

}  // namespace
