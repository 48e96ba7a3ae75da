/*
 * Checks a link, turns it into the form a desktop can launch, and hands that form to SDL. Each
 * call leaves the link as given in one of two lists of the shared request record, accepted or
 * refused. The headless test comes after the check and the recording, so a run without a desktop
 * refuses and records the same links as one with it.
 */
#include "engine/platform/open_url.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/application_identifier.h"
#include "engine/platform/headless.h"
#include "engine/platform/requests.h"

namespace ink::Platform {

namespace {
constexpr const char* kMarketPrefix = "market://details?id=";
constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";

bool StartsWith(const std::string& s, const std::string& prefix) {
  // The size test comes first: std::equal reads as many characters from s as the prefix has.
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Printable ASCII without spaces or quotes: nothing a launcher could read as more than
// one argument or an option.
bool PlainLinkText(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    // As unsigned char, the bytes of non-ASCII text are 0x80 and up and fail the upper bound.
    return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`';
  });
}

// For the log line of a refused link, which may hold anything.
std::string Printable(const std::string& s) {
  std::string out = s.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return out;
}
}  // namespace

std::optional<std::string> DesktopFormOfURL(const std::string& url) {
  if (!PlainLinkText(url)) return std::nullopt;
  // The lower-case copy only serves to match the scheme; the id and the returned link keep their
  // case, which can matter in both.
  std::string lower = Lower(url);
  if (StartsWith(lower, kMarketPrefix)) {
    std::string id = url.substr(std::string(kMarketPrefix).size());
    if (!IsPackageName(id)) return std::nullopt;
    return kStoreWebPage + id;
  }
  for (const char* scheme : {"https://", "http://"}) {
    std::string prefix = scheme;
    if (StartsWith(lower, prefix) && url.size() > prefix.size() && url[prefix.size()] != '/')
      return url;
  }
  return std::nullopt;
}

bool OpenURL(const std::string& url) {
  Requests& r = detail::MutableRequests();
  std::optional<std::string> target = DesktopFormOfURL(url);
  if (!target) {
    r.refusedUrls.push_back(url);
    Log::Warning("open URL: refused \"" + Printable(url) + "\" (only https, http and market://details?id= links)");
    return false;
  }
  // Recorded before the launch, so a link that SDL then fails to open still counts as accepted
  // although the call returns false.
  r.openedUrls.push_back(url);
  if (IsHeadless()) {
    Log::Info("open URL " + *target + " (headless: not launched)");
    return true;
  }
  if (SDL_OpenURL(target->c_str()) != 0) {
    Log::Warning("open URL: " + *target + " could not be launched: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace ink::Platform
