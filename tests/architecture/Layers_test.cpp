/*
 * Holds the real source tree to the layer table and tries the checker on small trees written to a
 * temporary folder. ReadLayerTable parses the table first; UpwardIncludes then scans the folders
 * it lists and returns one string per forbidden include. The two tests that scan check the table's
 * errors beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "IncludeLayers.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

TEST(Layers, TheGameIncludesOnlyDownward) {
  const LayerTable table = ReadLayerTable(fs::path(INK_SOURCE_DIR) / "cmake/game_layers.txt");
  // front() runs only when the expectation fails, so an empty error list is not read.
  EXPECT_TRUE(table.errors.empty()) << table.errors.front();
  ASSERT_GE(table.order.size(), 9u);
  for (const std::string& bad : UpwardIncludes(INK_SOURCE_DIR, table)) ADD_FAILURE() << bad;
}

TEST(Layers, AnUpwardOrSidewaysIncludeIsFound) {
  TempFolder tmp("layers");
  // mid and side both name only base, so neither may include the other.
  Write(tmp.path() / "layers.txt", "# a comment\nbase:\nmid: base\nside: base\ntop: base mid side\n");
  const LayerTable table = ReadLayerTable(tmp.path() / "layers.txt");
  ASSERT_TRUE(table.errors.empty());
  Write(tmp.path() / "top/A.cpp", "#include \"mid/B.h\"\n#include \"engine/core/object.h\"\n");
  Write(tmp.path() / "mid/B.h", "#include \"base/C.h\"\n#include \"mid/D.h\"\n");
  Write(tmp.path() / "base/C.h", "// clean\n");
  EXPECT_TRUE(UpwardIncludes(tmp.path(), table).empty());

  Write(tmp.path() / "base/sub/E.cpp", "  #  include \"top/A.h\"\n");
  Write(tmp.path() / "mid/F.cpp", "#include \"side/G.h\"\n");
  const auto found = UpwardIncludes(tmp.path(), table);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(std::find(found.begin(), found.end(), "base/sub/E.cpp includes top/A.h"), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "mid/F.cpp includes side/G.h"), found.end());
}

TEST(Layers, ATableWithACircleIsRefused) {
  TempFolder tmp("layers");
  Write(tmp.path() / "layers.txt", "base: top\ntop: base\nself: self\n");
  const LayerTable table = ReadLayerTable(tmp.path() / "layers.txt");
  // base names top before top is listed, and self names itself: one error each. top naming base is
  // allowed.
  EXPECT_EQ(table.errors.size(), 2u);
}
