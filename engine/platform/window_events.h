// What every form of the game window shares: opening it as the engine's back end, and
// handing its events to the engine between frames.
#pragma once

#include <functional>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/platform/runner.h"
#include "engine/render/window_backend.h"

namespace ink {

// Opens the window and makes it the engine's drawing back end; null when it cannot be
// opened (after one error line).
WindowBackend* AttachWindow(Engine& engine, const WindowOptions& options);
// Applies the window's pending events; false once the window is closed (a close asked
// for is first put to `mayClose`, when there is one).
bool PumpWindowEvents(Engine& engine, WindowBackend& window, InputService& input,
                      const std::function<bool()>& mayClose);

}  // namespace ink
