/*
 * Builds tweens for interface components by giving the generic tween a getter, a setter, an end
 * value and a duration. The component is also passed as the tween's target, so DOKill can find the
 * tween by it. The shakes go through DOShake instead, which works on three-dimensional values, so
 * the anchored position is widened on the way in and cut back on the way out.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ink {

// The getters and setters hold raw pointers: a tween never calls them once its target
// component is gone.

TweenHandle DOAnchorPos(RectTransform& rect, Vec2 end, float duration) {
  RectTransform* r = &rect;
  return Tweens::To(r, [r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, end,
                    duration);
}

// The setter reads the current y at each step instead of keeping the one from the start, so a
// DOAnchorPosY running on the same rect keeps control of its own axis.
TweenHandle DOAnchorPosX(RectTransform& rect, float x, float duration) {
  RectTransform* r = &rect;
  return Tweens::To(
      r, [r] { return r->anchoredPosition().x; },
      [r](float v) { r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration);
}

TweenHandle DOAnchorPosY(RectTransform& rect, float y, float duration) {
  RectTransform* r = &rect;
  return Tweens::To(
      r, [r] { return r->anchoredPosition().y; },
      [r](float v) { r->SetAnchoredPosition({r->anchoredPosition().x, v}); }, y, duration);
}

TweenHandle DOShakeAnchorPos(RectTransform& rect, float duration, Vec2 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
  // The z strength is 0 and the setter drops z, so the shake stays within the two anchored axes.
  RectTransform* r = &rect;
  return DOShake(
      r, [r] { return Vec3(r->anchoredPosition()); }, [r](Vec3 p) { r->SetAnchoredPosition(p.xy()); }, duration,
      {strength.x, strength.y, 0}, vibrato, randomness, snapping, fadeOut);
}

TweenHandle DOShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
  return DOShakeAnchorPos(rect, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

TweenHandle DOShakeInPlace(GameObject& object, float duration, float strength, int vibrato, float randomness) {
  if (auto* rect = object.GetComponent<RectTransform>()) {
    // DOKill goes by target, so this also ends other tweens on the rect, such as a DOAnchorPos
    // under way, not just an earlier shake.
    DOKill(rect, true);
    return DOShakeAnchorPos(*rect, duration, strength, vibrato, randomness);
  }
  DOKill(&object, true);
  return DOShakePosition(object.transform, duration, strength, vibrato, randomness);
}

TweenHandle DOColor(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return Tweens::To(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

// Writes alpha alone and leaves the other channels to whoever sets them. DOColor writes the whole
// colour, alpha included, so the two compete when they run on one graphic together.
TweenHandle DOFade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Tweens::To(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

TweenHandle DOFillAmount(Image& image, float end, float duration) {
  Image* img = &image;
  return Tweens::To(img, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, end,
                    duration);
}

}  // namespace ink
