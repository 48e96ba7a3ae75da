/*
 * Checks that choosing a data folder creates missing folders, drops a trailing separator, and
 * keeps the previous folder when the new one cannot be made. Each test works in a scratch folder
 * that is removed before and after it.
 */
#include "engine/platform/data_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/log.h"

namespace ink::Platform {
namespace {

namespace fs = std::filesystem;

class DataPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder.
    root = fs::temp_directory_path() / ("ink_data_path_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(DataPathTest, MissingFolderIsCreatedWithoutTrailingSeparator) {
  fs::path dir = root / "a" / "b";
  EXPECT_TRUE(SetDataPath(dir.string() + "/"));
  EXPECT_EQ(DataPath(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(DataFile("settings.json"), (dir / "settings.json").string());
}

TEST_F(DataPathTest, UncreatableFolderIsRefusedAndTheDataFolderStays) {
  fs::create_directories(root / "good");
  // A plain file cannot contain a folder, so creating file/sub must fail.
  std::ofstream(root / "file") << "x";
  ASSERT_TRUE(SetDataPath((root / "good").string()));
  LogCapture log;
  EXPECT_FALSE(SetDataPath((root / "file" / "sub").string()));
  EXPECT_TRUE(log.HasPart("cannot be created"));
  EXPECT_EQ(DataPath(), (root / "good").string()) << "nothing moves to a folder nobody chose";
}

}  // namespace
}  // namespace ink::Platform
