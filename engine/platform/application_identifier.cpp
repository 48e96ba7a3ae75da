/*
 * Picks the identifier in a fixed order: one set during the run, then the setting, then the
 * default.
 */
#include "engine/platform/application_identifier.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace ink::Platform {

namespace {
constexpr const char* kDefaultIdentifier = "com.inkshield.game";
constexpr const char* kSettingKey = "application_identifier";

std::optional<std::string>& Chosen() {
  static std::optional<std::string> id;
  return id;
}
}  // namespace

bool IsPackageName(const std::string& id) {
  // isalnum is undefined for negative values, which a plain char may hold, hence unsigned char.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '.';
  });
}

std::string ApplicationIdentifier() {
  // A choice was checked when it was set, so it is returned as it is; the setting is read and
  // checked again on each call.
  if (Chosen()) return *Chosen();
  std::string id = Settings::Get(kSettingKey, kDefaultIdentifier);
  if (IsPackageName(id)) return id;
  Log::Warning(std::string("application identifier: the setting \"") + kSettingKey +
               "\" is not a package name; using " + kDefaultIdentifier);
  return kDefaultIdentifier;
}

void SetApplicationIdentifier(const std::string& id) {
  // An empty id is refused too, and a refusal keeps any earlier choice.
  if (!IsPackageName(id)) {
    Log::Warning("application identifier: \"" + id.substr(0, 100) +
                 "\" is not a package name (letters, digits, '_' and '.'); ignored");
    return;
  }
  Chosen() = id;
}

}  // namespace ink::Platform
