/*
 * Checks where the application identifier comes from: a name chosen in code wins over the setting,
 * given here through an environment variable, and the default serves when neither is usable. The
 * steps build on each other and must keep their order.
 */
#include "engine/platform/application_identifier.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/platform/settings.h"
#include "support/TempFolder.h"

namespace ink::Platform {
namespace {

TEST(ApplicationIdentifier, DefaultThenSettingThenChoiceAndBadNamesAreRefused) {
  TempFolder dir("ink_app_id");
  SetDataPath(dir.str());  // an empty folder: no settings file
  EXPECT_EQ(ApplicationIdentifier(), "com.inkshield.game");

  ::setenv("INKSHIELD_APPLICATION_IDENTIFIER", "com.example.ink", 1);
  EXPECT_EQ(ApplicationIdentifier(), "com.example.ink");
  ::setenv("INKSHIELD_APPLICATION_IDENTIFIER", "x&y", 1);
  {
    LogCapture log;
    EXPECT_EQ(ApplicationIdentifier(), "com.inkshield.game");
    EXPECT_TRUE(log.HasPart("is not a package name"));
  }

  // The variable still holds the unusable name, so the choice made here has to win over it.
  SetApplicationIdentifier("org.other.game");
  for (const char* bad : {"", "a b", "id;rm", "../x"}) {
    LogCapture log;
    SetApplicationIdentifier(bad);
    // Each refusal logs one line and leaves the earlier choice in place.
    EXPECT_EQ(log.lines().size(), 1u) << bad;
  }
  EXPECT_EQ(ApplicationIdentifier(), "org.other.game");
  ::unsetenv("INKSHIELD_APPLICATION_IDENTIFIER");
}

}  // namespace
}  // namespace ink::Platform
