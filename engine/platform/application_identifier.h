// The application identifier the store knows the game by: the setting
// "application_identifier" (settings.json or INKSHIELD_APPLICATION_IDENTIFIER), else
// "com.inkshield.game"; SetApplicationIdentifier fixes it for the run.
#pragma once

#include <string>

namespace ink::Platform {

std::string ApplicationIdentifier();
// Letters, digits, '_' and '.' only (it goes into store links); anything else is
// refused with a warning.
void SetApplicationIdentifier(const std::string& id);
// A package name as the store takes it: non-empty, letters, digits, '_' and '.' only.
bool IsPackageName(const std::string& id);

}  // namespace ink::Platform
