// The hint line is drawn white over a dark band a little wider than itself, so it reads
// on the pale sky as well as on the ground and the water.
#pragma once

namespace ink {
class GameObject;
}

// Puts the band under `hint`'s line (once; a hint without a line is left alone).
void OutlineHint(ink::GameObject& hint);
