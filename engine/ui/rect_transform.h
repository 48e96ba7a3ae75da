// Layout of a user-interface object inside its parent's rectangle, in world units.
//
// The parent's rectangle (its RectTransform's, or a zero-size point at the parent's
// origin when it has none) gives an anchor point: the spot at `anchorMin`..`anchorMax`
// (0..1 over the parent rectangle), interpolated by `pivot` when the anchors lie apart.
// The object's pivot sits at `anchoredPosition` from that point, and the component writes
// the result into the transform's local position (z kept), so the object's world
// position is real and comparable with world points made from the pointer.
//
// `size` is the rectangle's size when the anchors meet; along an axis where the anchors
// lie apart it is added to the span they cover (so 0 fills exactly that span).
#pragma once

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/render/mesh.h"

namespace ink {

class RectTransform : public Component {
  INK_COMPONENT(RectTransform)

 public:
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 position);
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);

  // The resolved size, world units before the transform's scale.
  Vec2 rectSize() const;
  // The rectangle in this object's local units (the pivot at the origin).
  Bounds2 rect() const;
  // True when `world` falls inside the rectangle as placed in the world.
  bool ContainsWorldPoint(Vec2 world) const;

  // Writes this object's local position and that of every RectTransform below it.
  void ApplyLayout();

  void Awake() override;

 private:
  // Where the anchors put the pivot before `anchoredPosition`, in the parent's units.
  Vec2 AnchorReference() const;
  void ApplySelf();
  void ApplyChildren();
  void Sanitize();

  Vec2 anchoredPosition_{0, 0};
  Vec2 size_{1, 1};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
};

// True when `world` falls inside `localRect` (in `t`'s local units) as `t` places it.
bool LocalRectContainsWorldPoint(const Transform& t, const Bounds2& localRect, Vec2 world);

}  // namespace ink
