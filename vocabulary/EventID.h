// Identifiers of the event bus: how a lower layer tells the ones above it.
#pragma once

#include <cstdint>
#include <string>

enum class EventID : std::int32_t {
  None = 0,
  OnDrawComplete = 1,
  FreezePlayer = 2,
  StartDraw = 3,
  LevelEnded = 4,    // the flow's result: int stars, 0 for a loss
  CoinsChanged = 5,  // the stored balance changed: int coins
  SkinChanged = 6,   // a skin was bought or worn: the home dog shows it
  ActionRefused = 7, // a tap that did nothing: a Refusal (vocabulary/Refusal.h) says why
};

// "StartDraw" for EventID::StartDraw; the number for a value outside the list.
std::string EventIDName(EventID id);
