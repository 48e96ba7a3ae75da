#include "engine/platform/application_identifier.h"

#include "engine/core/log.h"

namespace ink::Platform {

namespace {
std::string& Identifier() {
  static std::string id = "com.inkshield.game";
  return id;
}
}  // namespace

const std::string& ApplicationIdentifier() { return Identifier(); }

void SetApplicationIdentifier(const std::string& id) {
  if (id.empty()) {
    Log::Warning("application identifier: an empty identifier is ignored");
    return;
  }
  Identifier() = id;
}

}  // namespace ink::Platform
