// Every stroke file of the campaign still decides its level when played in-process the
// way the level-proving bot plays it, and a sloppy win earns fewer stars than the clean.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/verify/verify_level.h"
#include "support/StrokeFiles.h"

namespace {

TEST(VerifyProvenStrokes, EachStrokeFileWinsOrLosesItsLevel) {
  const std::vector<StrokeFile> files = CampaignStrokeFiles();
  if (files.empty()) GTEST_SKIP() << "no proven strokes";
  const char* data = std::getenv("INKSHIELD_DATA_DIR");
  ASSERT_TRUE(data);
  ASSERT_FALSE(app::PrepareHeadlessRun(data).has_value());
  StrokeStars stars;
  for (const StrokeFile& f : files) {
    app::Stroke stroke;
    ASSERT_FALSE(app::LoadStroke(f.path.string(), stroke).has_value()) << f.path;
    const app::PlayResult played = app::PlayTry(f.number - 1, stroke);
    EXPECT_EQ(app::StageName(played.stage), f.outcome) << f.path.filename();
    stars.Record(f, played.stars);
  }
  EXPECT_EQ(stars.SloppyAsGoodAsClean(), std::vector<int>{}) << "sloppy strokes that earn as many stars";
}

}  // namespace
