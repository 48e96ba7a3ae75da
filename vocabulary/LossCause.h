// What ended a level in a loss; the lose panel tells the player in one line.
#pragma once

enum class LossCause { Bees, Bomb, Spikes, Water, Saw, Spider };

inline const char* LossLine(LossCause cause) {
  switch (cause) {
    case LossCause::Bomb: return "Boom! The bomb got the dog";
    case LossCause::Spikes: return "Yikes! The spikes got the dog";
    case LossCause::Water: return "Splash! The dog fell in the water";
    case LossCause::Saw: return "Zing! The saw got the dog";
    case LossCause::Spider: return "Eek! The spider got the dog";
    case LossCause::Bees: break;
  }
  return "The bees got the dog";
}
