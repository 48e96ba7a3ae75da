// The application identifier the store knows the game by ("com.inkshield.game").
#pragma once

#include <string>

namespace ink::Platform {

const std::string& ApplicationIdentifier();
void SetApplicationIdentifier(const std::string& id);

}  // namespace ink::Platform
