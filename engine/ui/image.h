// A picture in the interface: a sprite (or a plain, optionally rounded, rectangle when
// there is none) stretched over the object's rectangle and tinted by `color`; as a
// Filled image only a share of it shows (the ink bar, a loading bar).
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphic.h"

namespace ink {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
  INK_COMPONENT(Image)

 public:
  std::shared_ptr<Sprite> sprite;  // null: a plain rectangle
  ImageType type = ImageType::Simple;  // "imageType" in a template
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // see FillSpec
  bool fillClockwise = true;
  // Keeps the sprite's proportions, centred in the rectangle, instead of stretching it.
  bool preserveAspect = false;
  // Rounds the corners of a plain rectangle (world units; 0 = square corners).
  float cornerRadius = 0;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number is ignored.
  void SetFillAmount(float amount);
  // Sizes the rectangle to the sprite's natural size (nothing without a sprite).
  void SetNativeSize();

  // The triangles drawn, in local units, before the colour is applied.
  Mesh BuildMesh() const;
  void Draw(RenderContext& context) override;
  void Awake() override;

 protected:
  // The sprite as drawn by a sprite renderer: its own size, its pivot on the origin.
  Bounds2 NaturalRect() const override;

 private:
  // The box the picture covers inside the rectangle (smaller when keeping the aspect).
  Bounds2 PictureBox() const;
  float fillAmount_ = 1;
};

}  // namespace ink

INK_ENUM_NAMES(ink::ImageType, "Simple", "Filled")
