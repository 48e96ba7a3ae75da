// Which packaged level template serves a 0-based level index: indexes 0..149 load
// templates 1..150; from 150 on the campaign cycles through templates 51..150.
#pragma once

#include <string>

inline int LevelResourceNumber(int index) {
  if (index >= 150) index = ((index - 50) % 100) + 50;
  return (index < 149 ? index : 149) + 1;
}

inline std::string LevelResourcePath(int index) {
  return "Levels/Level-" + std::to_string(LevelResourceNumber(index));
}
