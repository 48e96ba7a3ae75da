// Opening a link in the system's browser or store. Only https, http and the store's
// market scheme are opened; "market://details?id=X" becomes the store's web page
// https://play.google.com/store/apps/details?id=X on desktop. Headless runs record
// the link and launch nothing.
#pragma once

#include <optional>
#include <string>

namespace ink::Platform {

// True when the link was accepted (and recorded) and, unless headless, launched.
bool OpenURL(const std::string& url);
// What the desktop would launch for `url`, or nullopt when it is refused.
std::optional<std::string> DesktopFormOfURL(const std::string& url);

}  // namespace ink::Platform
