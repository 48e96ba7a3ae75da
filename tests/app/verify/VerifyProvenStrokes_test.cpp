// Every stroke file of the campaign still decides its level when played in-process the
// way the level-proving bot played it when it wrote the file.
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
  for (const StrokeFile& f : files) {
    app::Stroke stroke;
    ASSERT_FALSE(app::LoadStroke(f.path.string(), stroke).has_value()) << f.path;
    EXPECT_EQ(app::StageName(app::PlayTry(f.number - 1, stroke).stage), f.outcome) << f.path.filename();
  }
}

}  // namespace
