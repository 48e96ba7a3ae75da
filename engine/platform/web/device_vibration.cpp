// The page's vibrator: the browser's (navigator.vibrate), which phones' browsers carry out
// and others refuse.
#include <emscripten.h>

#include "engine/platform/vibration.h"

namespace ink::Platform {

bool detail::StartDeviceVibration(int milliseconds) {
  return EM_ASM_INT({ return navigator.vibrate && navigator.vibrate($0) ? 1 : 0; }, milliseconds) != 0;
}

void detail::StopDeviceVibration() {
  EM_ASM({ if (navigator.vibrate) navigator.vibrate(0); });
}

}  // namespace ink::Platform
