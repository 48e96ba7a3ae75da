/*
 * Checks the values Settings::Get returns when a settings.json in the data folder and environment
 * variables both supply them. The fixture points the data folder at a temporary one, and WriteFile
 * replaces the file and reloads. Settings and the environment are shared by the whole process, so
 * TearDown clears both before the next test.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "support/TempFolder.h"

namespace ink::Platform {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataPath(dir.string()); }
  // Both variables go before the reload as well, or the values read from them could reach the next
  // test.
  void TearDown() override {
    ::unsetenv("INKSHIELD_ADS_APP_KEY");
    ::unsetenv("INKSHIELD_ATTRIBUTION_HOST");
    fs::remove_all(dir);  // before the reload, so the next test starts without the file
    Settings::Reload();
  }
  void WriteFile(const std::string& text) {
    std::ofstream(dir / "settings.json") << text;
    Settings::Reload();
  }
  TempFolder folder{"ink_settings"};
  // Must stay below folder, because members are initialised in the order they are declared.
  const fs::path dir = folder.path();
};

TEST_F(SettingsTest, FileIsMergedOverTheEnvironment) {
  ::setenv("INKSHIELD_ADS_APP_KEY", "from-env", 1);
  ::setenv("INKSHIELD_ATTRIBUTION_HOST", "env.example.com", 1);
  WriteFile(R"({"ads_app_key": "from-file", "retries": 3, "verbose": true})");
  EXPECT_EQ(Settings::Get(Settings::kAdsAppKey), "from-file");
  EXPECT_EQ(Settings::Get(Settings::kAttributionHost), "env.example.com");
  // Get returns text, so the JSON number 3 and the literal true come back as "3" and "true".
  EXPECT_EQ(Settings::Get("retries"), "3");
  EXPECT_EQ(Settings::Get("verbose"), "true");
  EXPECT_EQ(Settings::Get("missing", "fallback"), "fallback");
  EXPECT_FALSE(Settings::Has("missing"));
}

TEST_F(SettingsTest, BrokenFileIsReportedAndTheEnvironmentStillAnswers) {
  ::setenv("INKSHIELD_ADS_APP_KEY", "from-env", 1);
  struct Case {
    const char* text;
    const char* message;
  };
  // In the first text the n is column 3 and could still begin null; the o at column 4 rules that
  // out.
  for (const Case& c : {Case{"{ not json", "is not valid JSON (line 1, column 4"}, Case{"[1, 2]", "is not a JSON object"},
                        Case{"", "settings.json is empty"}}) {
    // The capture has to exist before WriteFile, whose reload reads the broken text.
    LogCapture log;
    WriteFile(c.text);
    EXPECT_EQ(Settings::Get(Settings::kAdsAppKey), "from-env") << c.text;
    EXPECT_TRUE(log.HasPart(c.message)) << c.text;
  }
}

TEST_F(SettingsTest, ChangingTheDataFolderReadsItsFile) {
  WriteFile(R"({"attribution_host": "first.example.com"})");
  EXPECT_EQ(Settings::Get(Settings::kAttributionHost), "first.example.com");
  fs::path other = dir / "other";
  fs::create_directories(other);
  std::ofstream(other / "settings.json") << R"({"attribution_host": "second.example.com"})";
  // No Reload follows: changing the folder must by itself make the next Get use the new file.
  SetDataPath(other.string());
  EXPECT_EQ(Settings::Get(Settings::kAttributionHost), "second.example.com");
}

TEST(Settings, EnvironmentNamesAndMasking) {
  EXPECT_EQ(Settings::EnvironmentName("ads_app_key"), "INKSHIELD_ADS_APP_KEY");
  // A dot turns into an underscore, as the name of an environment variable needs.
  EXPECT_EQ(Settings::EnvironmentName("attribution.host"), "INKSHIELD_ATTRIBUTION_HOST");
  EXPECT_EQ(MaskSecret("1a2b3c4d5e"), "1a2b...");
  // Four characters or fewer would be shown whole by a four-character prefix, so only the dots
  // remain.
  EXPECT_EQ(MaskSecret("abcd"), "...");
  EXPECT_EQ(MaskSecret(""), "");
}

}  // namespace
}  // namespace ink::Platform
