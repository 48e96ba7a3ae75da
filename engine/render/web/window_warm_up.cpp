// A page has no driver libraries to load ahead: the browser made its WebGL context before
// the game started, so the warm-up does nothing.
#include "engine/render/window_warm_up.h"

namespace ink {

WindowWarmUp::WindowWarmUp() = default;
WindowWarmUp::~WindowWarmUp() = default;
void WindowWarmUp::Finish() {}
void WindowWarmUp::FinishThis() {}

}  // namespace ink
