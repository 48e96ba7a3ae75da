/*
 * Checks which links may be opened and in what form. A table of links goes through the conversion
 * to the desktop form, and OpenURL is then called in headless mode, where it records links instead
 * of launching them.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/headless.h"
#include "engine/platform/requests.h"

namespace ink::Platform {
namespace {

TEST(OpenURL, DesktopFormFollowsTheSchemeRules) {
  struct Case {
    const char* url;
    const char* desktop;  // null: refused
  };
  // Web links pass unchanged, whatever the case of the scheme, and a store link becomes its web
  // page. Refused are empty or malformed package ids, other schemes and store actions, missing
  // hosts, whitespace, and anything before the scheme.
  const Case cases[] = {
      {"https://example.com/page?a=1", "https://example.com/page?a=1"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://example.com", "HTTPS://example.com"},
      {"market://details?id=com.inkshield.game",
       "https://play.google.com/store/apps/details?id=com.inkshield.game"},
      {"market://details?id=", nullptr},
      {"market://details?id=com.x;rm -rf", nullptr},
      {"market://search?q=ink", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"https://", nullptr},
      {"https:///etc", nullptr},
      {"https://example.com/a b", nullptr},
      {"https://example.com/\n--option", nullptr},
      {"-https://example.com", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto got = DesktopFormOfURL(c.url);
    if (c.desktop) {
      // Stops the test here on a refusal, because the next line reads the value.
      ASSERT_TRUE(got.has_value()) << c.url;
      EXPECT_EQ(*got, c.desktop);
    } else {
      EXPECT_FALSE(got.has_value()) << c.url;
    }
  }
}

TEST(OpenURL, HeadlessRecordsAcceptedAndRefusedLinksWithoutLaunching) {
  SetHeadless(true);
  ClearRecordedRequests();
  LogCapture log;
  EXPECT_TRUE(OpenURL("market://details?id=com.inkshield.game"));
  EXPECT_FALSE(OpenURL("ftp://example.com"));
  const Requests& r = RecordedRequests();
  ASSERT_EQ(r.openedUrls.size(), 1u);
  // The record keeps the link as it was passed in, not its desktop form.
  EXPECT_EQ(r.openedUrls[0], "market://details?id=com.inkshield.game");
  ASSERT_EQ(r.refusedUrls.size(), 1u);
  EXPECT_TRUE(log.HasPart("not launched"));
  EXPECT_TRUE(log.HasPart("refused"));
  SetHeadless(std::nullopt);
}

}  // namespace
}  // namespace ink::Platform
