// A tap that does nothing still answers at once: the control shakes and a short line
// says why. Any floor refuses through the bus; the screens' refusal notice shows it.
#pragma once

#include <string>

#include "engine/core/object.h"

struct Refusal {
  ink::Ref<ink::GameObject> control;  // what shakes; may be empty
  std::string message;
  bool shake = true;  // off for what must not move, such as a dog in play
};

// Every control that would play a video says this when none is ready.
inline constexpr const char* kNoVideoRefusal = "No video right now";
// A stroke stops where it meets a dog.
inline constexpr const char* kStrokeMetTheDog = "Draw around the dog!";

// Posts the refusal of `control`, or of the control tapped last when none is given.
void Refuse(const std::string& message, ink::GameObject* control = nullptr);
