// Tweens of interface values, on top of the generic tween. The target of each is the
// component it animates, so DOKill(&component) ends them.
#pragma once

#include "engine/tween/tween.h"

namespace ink {

class GameObject;
class Graphic;
class Image;
class RectTransform;

TweenHandle DOAnchorPos(RectTransform& rect, Vec2 end, float duration);
TweenHandle DOAnchorPosX(RectTransform& rect, float x, float duration);
TweenHandle DOAnchorPosY(RectTransform& rect, float y, float duration);
// Shakes the anchored position around where it is (see DOShake); a float strength
// shakes x and y alike (world units: strength 15 reference pixels is 0.15). Lands back
// on the start when it ends.
TweenHandle DOShakeAnchorPos(RectTransform& rect, float duration, Vec2 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle DOShakeAnchorPos(RectTransform& rect, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
// Shakes an object where it stands: an interface object's anchored position (where its
// layout keeps it), another's position. A shake still running on it is finished first,
// so shakes in quick succession never walk it away.
TweenHandle DOShakeInPlace(GameObject& object, float duration, float strength, int vibrato = 10,
                           float randomness = 90);

// Images and texts alike.
TweenHandle DOColor(Graphic& graphic, Color end, float duration);
TweenHandle DOFade(Graphic& graphic, float alpha, float duration);

TweenHandle DOFillAmount(Image& image, float end, float duration);

}  // namespace ink
