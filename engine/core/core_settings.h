// Tunables of the core room: caps on what a file may ask of the game. Each sits far
// above anything a real asset or data file needs, so only a broken or hostile file
// meets one, and it is refused with a message instead of crashing or stalling.
#pragma once

#include <cstddef>

namespace ink {

// Bytes; the largest packaged file is under 200 KB, so 16 MiB is a mistake (or /dev/zero).
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Nesting of JSON arrays and objects; the JSON library copies, prints and compares
// recursively, so a file of nested brackets would otherwise overflow the stack.
constexpr int kMaxJsonDepth = 200;
// Nesting of template children; real levels go five deep, and building recurses per level.
constexpr int kMaxTemplateDepth = 48;
// Entries of one list field of a template (points, hives, waypoints...); the longest in
// a real level has a few dozen, and every entry may become a body for the physics.
constexpr std::size_t kMaxListEntries = 1000;
// The watchdog: a frame of a real level takes a few milliseconds. A headless run stops a
// level after one frame over the limit; the window after a few in a row (a window may
// be dragged or the machine busy for a moment).
constexpr double kMaxFrameSeconds = 0.25;
constexpr int kStalledFramesInWindow = 3;

}  // namespace ink
