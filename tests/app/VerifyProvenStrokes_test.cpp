// Every stroke file of the campaign still decides its level when played in-process the
// way the level-proving bot played it when it wrote the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/headless_run.h"
#include "app/verify_level.h"

namespace {

namespace fs = std::filesystem;

TEST(VerifyProvenStrokes, EachStrokeFileWinsOrLosesItsLevel) {
  const fs::path strokes = fs::path(INK_ASSETS_DIR) / "levels" / "strokes";
  if (!fs::is_directory(strokes)) GTEST_SKIP() << "no proven strokes";
  const char* data = std::getenv("INKSHIELD_DATA_DIR");
  ASSERT_TRUE(data);
  ASSERT_FALSE(app::PrepareHeadlessRun(data).has_value());
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(strokes)) {
    const std::string name = entry.path().filename().string();  // Level-N.win.json
    int number = 0;
    char kind[8] = {};
    if (std::sscanf(name.c_str(), "Level-%d.%4[a-z].json", &number, kind) != 2) continue;
    app::Stroke stroke;
    ASSERT_FALSE(app::LoadStroke(entry.path().string(), stroke).has_value()) << name;
    const GameStage stage = app::PlayTry(number - 1, stroke).stage;
    EXPECT_EQ(app::StageName(stage), std::string(kind)) << name;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
