/*
 * Translates SDL key codes and textual names into KeyCode values. Both directions lean on the
 * order of the enum: names are found by position, and letters, digits and function keys by their
 * distance from the first of their run. Input that matches nothing gives None.
 */
#include "engine/input/key_code.h"

#include <array>

namespace ink {
namespace {

// Must follow the enum's order exactly, since a position is cast straight back to a KeyCode: "A"
// stands at 1. One name too many fails to compile, but one too few leaves a null pointer at the
// end for the lookup to compare with.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "A",          "B",           "C",           "D",         "E",        "F",       "G",
    "H",          "I",          "J",           "K",           "L",         "M",        "N",       "O",
    "P",          "Q",          "R",           "S",           "T",         "U",        "V",       "W",
    "X",          "Y",          "Z",           "Alpha0",      "Alpha1",    "Alpha2",   "Alpha3",  "Alpha4",
    "Alpha5",     "Alpha6",     "Alpha7",      "Alpha8",      "Alpha9",    "Space",    "Return",  "Escape",
    "Backspace",  "Tab",        "Delete",      "LeftArrow",   "RightArrow", "UpArrow", "DownArrow", "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt",  "F1",       "F2",      "F3",
    "F4",         "F5",         "F6",          "F7",          "F8",        "F9",       "F10",     "F11",
    "F12",        "Mouse0",     "Mouse1",      "Mouse2"};

KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
  // SDL's letter codes are consecutive, as are the enum's: SDLK_c lies 2 past SDLK_a, and A plus 2
  // is C.
  if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key means what Escape means on a desktop
      return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

KeyCode KeyCodeFromName(const std::string& name) {
  // The match is exact, case included. Position 0 is skipped because "None" gives None anyway.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace ink
