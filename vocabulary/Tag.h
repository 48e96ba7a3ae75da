// Object tags that collision and trigger handlers compare (exact, case-sensitive).
#pragma once

// Names each tag's text once as a compile-time C string; these are plain pointers, so == against
// another char pointer compares addresses, not text.
struct Tag {
  static constexpr const char* PLAYER = "player";
  // The text ends in "e", so a literal "dog" does not match.
  static constexpr const char* DOG = "doge";
  static constexpr const char* BEE = "bee";
  static constexpr const char* ENEMY = "enemy";
  static constexpr const char* THORN = "thorn";
  static constexpr const char* BOMB = "bomb";
  static constexpr const char* SPIDER = "spider";
  // The one value with a capital; "wall" does not match.
  static constexpr const char* WALL = "Wall";
  static constexpr const char* DRAWING_OBJECT = "drawingobject";
  static constexpr const char* MOUSE_DRAW = "mousedraw";
  static constexpr const char* SHIELD = "shield";
  static constexpr const char* THIEF = "thief";
  static constexpr const char* CAN_DRAW = "candraw";
  static constexpr const char* ICE = "ice";
  static constexpr const char* WATER = "water";
};

