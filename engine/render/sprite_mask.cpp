#include "engine/render/sprite_mask.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/render/affine.h"

namespace ink {

INK_REGISTER(SpriteMask)

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) { t.Field("sprite", &SpriteMask::sprite); }

bool SpriteMask::ContainsWorldPoint(Vec2 world) const {
  if (!sprite || !gameObject()) return false;
  Affine2 m = Affine2::LocalToWorld(transform());
  float det = m.Determinant();
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;  // squashed flat: covers nothing
  // Inverse of the affine map, applied to the point.
  Vec2 d = world - m.origin;
  Vec2 local{Cross(d, m.ey) / det, Cross(m.ex, d) / det};
  return sprite->ContainsPoint(local);
}

}  // namespace ink
