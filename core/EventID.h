// Identifiers of the event bus. Only StartDraw is posted.
#pragma once

#include <cstdint>
#include <string>

enum class EventID : std::int32_t {
  None = 0,
  OnDrawComplete = 1,
  FreezePlayer = 2,
  StartDraw = 3,
};

// "StartDraw" for EventID::StartDraw; the number for a value outside the list.
std::string EventIDName(EventID id);
