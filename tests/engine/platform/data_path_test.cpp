/*
 * Runs SetDataPath on real folders under a temporary root and checks what DataPath and DataFile
 * return afterwards.
 */
#include "engine/platform/data_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/TempFolder.h"

namespace ink::Platform {
namespace {

namespace fs = std::filesystem;

class DataPathTest : public ::testing::Test {
 protected:
  TempFolder folder{"ink_data_path"};
  const fs::path root = folder.path();
};

TEST_F(DataPathTest, MissingFolderIsCreatedWithoutTrailingSeparator) {
  fs::path dir = root / "a" / "b";
  // The slash is only in the input: DataPath must return the same text without it, and both
  // missing levels, a and a/b, must exist.
  EXPECT_TRUE(SetDataPath(dir.string() + "/"));
  EXPECT_EQ(DataPath(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(DataFile("settings.json"), (dir / "settings.json").string());
}

TEST_F(DataPathTest, UncreatableFolderIsRefusedAndTheDataFolderStays) {
  fs::create_directories(root / "good");
  // A plain file stands where the parent folder would have to be, so file/sub cannot be made.
  std::ofstream(root / "file") << "x";
  ASSERT_TRUE(SetDataPath((root / "good").string()));
  LogCapture log;
  EXPECT_FALSE(SetDataPath((root / "file" / "sub").string()));
  EXPECT_TRUE(log.HasPart("cannot be created"));
  EXPECT_EQ(DataPath(), (root / "good").string()) << "nothing moves to a folder nobody chose";
}

}  // namespace
}  // namespace ink::Platform
