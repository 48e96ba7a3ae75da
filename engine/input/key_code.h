// Keys and buttons by name, as game code asks for them.
#pragma once

#include <SDL_keycode.h>

#include <string>

namespace ink {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,  // primary (or first touch), secondary, middle pointer buttons
  Count
};

// The key SDL reports; None for keys the game has no name for.
KeyCode KeyCodeFromSdl(SDL_Keycode key);
// "A", "Space", "Mouse0"...; None for an unknown name.
KeyCode KeyCodeFromName(const std::string& name);

}  // namespace ink
