// The stage of the current level.
#pragma once

#include <cstdint>

enum class GameStage : std::int32_t { idle = 0, playing = 1, win = 2, lose = 3 };
