// The base of what the interface draws (images, text): a colour, whether the pointer
// can hit it, and the rectangle it fills (its RectTransform's, else its natural size).
// Graphics draw on the "UI" sorting layer unless told otherwise, after the world.
#pragma once

#include "engine/render/renderer.h"

namespace ink {

class RectTransform;

class Graphic : public Renderer {
 public:
  Color color = Color::White();
  // Whether the pointer stops on this graphic (see UIEventService).
  bool raycastTarget = true;

  Graphic() { sortingLayerName = "UI"; }

  RectTransform* rectTransform() const;
  // The rectangle drawn, in local units with the pivot at the origin.
  Bounds2 LocalRect() const;
  bool ContainsWorldPoint(Vec2 world) const;
  Bounds2 WorldBounds() const override;

  // A multiplier over `color` set by a control for its pressed and disabled looks; it
  // leaves `color` itself to the game and to tweens.
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color stateTint() const { return stateTint_; }
  // `color` times the state tint: what is drawn.
  Color drawColor() const;

 protected:
  // The rectangle to use without a RectTransform (local units): a unit square on the
  // origin unless the graphic knows better.
  virtual Bounds2 NaturalRect() const;

  template <class T>
  static void ReflectGraphic(TypeBuilder<T>& t) {
    ReflectRenderer(t);
    t.Field("color", static_cast<Color T::*>(&Graphic::color))
        .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
  }

 private:
  Color stateTint_ = Color::White();
};

}  // namespace ink
