/*
 * Resolves anchors, size and pivot into a rectangle and a local position. Sizes are pulled:
 * rectSize climbs through the parents on each call and nothing is cached. Positions are pushed:
 * ApplyLayout cleans the fields, writes this transform and then recurses into the children, in
 * that order, so a parent's values are finite and in range before its children read them.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace ink {

INK_REGISTER(RectTransform)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("size", &RectTransform::size_)
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_);
}

namespace {

Vec2 Clamp01(Vec2 v) { return {math::Clamp01(v.x), math::Clamp01(v.y)}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpPerAxis(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A value that is not a finite number becomes `fallback`, with one warning.
Vec2 Finite(Vec2 v, Vec2 fallback, const char* what, const GameObject* owner) {
  if (math::IsFinite(v)) return v;
  Log::Warning(std::string("RectTransform on \"") + owner->name + "\": " + what +
               " is not a finite number; using the default");
  return fallback;
}

}  // namespace

void RectTransform::Sanitize() {
  anchoredPosition_ = Finite(anchoredPosition_, {0, 0}, "anchoredPosition", gameObject());
  size_ = Finite(size_, {1, 1}, "size", gameObject());
  anchorMin_ = Clamp01(Finite(anchorMin_, {0.5f, 0.5f}, "anchorMin", gameObject()));
  anchorMax_ = Clamp01(Finite(anchorMax_, {0.5f, 0.5f}, "anchorMax", gameObject()));
  pivot_ = Clamp01(Finite(pivot_, {0.5f, 0.5f}, "pivot", gameObject()));
  // Raises a maximum that lies below its minimum, so the anchors never span a negative distance:
  // 0.7 and 0.2 become 0.7 and 0.7.
  anchorMax_ = {std::max(anchorMin_.x, anchorMax_.x), std::max(anchorMin_.y, anchorMax_.y)};
}

void RectTransform::Awake() { ApplyLayout(); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
  if (!math::IsFinite(position)) return;
  anchoredPosition_ = position;
  // Children are placed relative to this transform and their layout reads only the parent's size
  // and pivot, so a move needs no pass below.
  ApplySelf();
}

void RectTransform::SetSize(Vec2 size) {
  if (!math::IsFinite(size)) return;
  size_ = size;
  ApplyLayout();
}

// Stored unchecked because ApplyLayout runs Sanitize first: a non-finite anchor falls back to 0.5,
// whereas SetSize and SetAnchoredPosition keep the old value.
void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  ApplyLayout();
}

Vec2 RectTransform::rectSize() const {
  Vec2 parentSize{0, 0};
  if (GameObject* p = gameObject()->parentObject())
    if (auto* parentRect = p->GetComponent<RectTransform>()) parentSize = parentRect->rectSize();
  // With a parent 10 wide, anchors at 0.25 and 0.75 and a size of -1, the width is 10 * 0.5 - 1 =
  // 4. A negative size_ is thus a valid inset; only the resolved size is held at 0 or more.
  Vec2 s = Mul(parentSize, anchorMax_ - anchorMin_) + size_;
  return {std::max(0.0f, s.x), std::max(0.0f, s.y)};
}

Bounds2 RectTransform::rect() const {
  Vec2 s = rectSize();
  Bounds2 b;
  // The two opposite corners, measured from the pivot: a width of 4 with pivot 0.25 spans -1 to 3.
  b.Encapsulate(Mul(-pivot_, s));
  b.Encapsulate(Mul(Vec2{1, 1} - pivot_, s));
  return b;
}

bool LocalRectContainsWorldPoint(const Transform& t, const Bounds2& localRect, Vec2 world) {
  // A rectangle squashed flat (a control popping in from a scale of 0) covers no point;
  // undoing its transform would put every point on its pivot.
  const Vec3 scale = t.lossyScale();
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  // At the object's own depth, so z plays no part.
  Vec2 local = t.InverseTransformPoint({world.x, world.y, t.position().z}).xy();
  return localRect.Contains(local);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  return LocalRectContainsWorldPoint(transform(), rect(), world);
}

Vec2 RectTransform::AnchorReference() const {
  GameObject* p = gameObject()->parentObject();
  auto* parentRect = p ? p->GetComponent<RectTransform>() : nullptr;
  if (!parentRect) return {0, 0};
  Bounds2 r = parentRect->rect();
  // The parent's rectangle is relative to its own pivot, hence the start at its min corner: for
  // -5..5, anchors 0 and 1 and pivot 0.25 give -5 + 10 * 0.25 = -2.5.
  return r.min + Mul(r.max - r.min, LerpPerAxis(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::ApplySelf() {
  Vec2 p = AnchorReference() + anchoredPosition_;
  transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

void RectTransform::ApplyChildren() {
  for (auto& child : gameObject()->children())
    if (auto* r = child->GetComponent<RectTransform>()) r->ApplyLayout();
}

void RectTransform::ApplyLayout() {
  Sanitize();
  ApplySelf();
  ApplyChildren();
}

}  // namespace ink
