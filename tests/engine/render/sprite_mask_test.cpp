/*
 * Checks which sprite renderers a SpriteMask removes from the frame. Small discs are placed in and
 * around a larger mask disc, a frame is run, and the service's last draw order shows which of them
 * were drawn. Each disc lies wholly inside or wholly outside the mask, so no test depends on how a
 * partly covered one is treated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Builds the sprite from JSON text, so no art file is needed. std::to_string writes plain
// decimals, which JSON accepts.
std::shared_ptr<ink::Sprite> Disc(float radius) {
  std::string error;
  auto s = ink::Sprite::FromJson(
      ink::Json::parse(R"({"shapes": [{"type": "circle", "radius": )" + std::to_string(radius) +
                       R"(, "fill": "#ffffff"}]})"),
      "disc", error);
  EXPECT_NE(s, nullptr) << error;
  return s;
}

class SpriteMaskTest : public ::testing::Test {
 protected:
  ink::SpriteRenderer* Bee(ink::Vec3 at, ink::SpriteMaskInteraction interaction) {
    ink::GameObject* g = engine.CreateObject("Bee");
    g->transform.SetPosition(at);
    auto* r = g->AddComponent<ink::SpriteRenderer>();
    r->sprite = Disc(0.2f);
    r->maskInteraction = interaction;
    return r;
  }
  // Looks the renderer up by id in the most recent frame, so a change shows only after another
  // engine.Frame.
  bool Drawn(const ink::Renderer* r) const {
    const auto& order = service.lastDrawOrder();
    return std::find(order.begin(), order.end(), r->id()) != order.end();
  }
  ink::Engine engine;
  ink::RenderService& service = engine.Service<ink::RenderService>();
};

TEST_F(SpriteMaskTest, HidesOutsideMaskRenderersOnItsShapeUntilDisabled) {
  ink::GameObject* hive = engine.CreateObject("Hive");
  hive->transform.SetPosition({2, 0, 0});
  // With the centre at x 2 the mask reaches from x 0 to 4.
  hive->transform.SetLocalScale({2, 2, 1});  // a 1-unit disc scaled to radius 2
  auto* mask = hive->AddComponent<ink::SpriteMask>();
  mask->sprite = Disc(1);

  // 1.5 from the centre and 0.2 in radius, so it ends at 1.7, within the mask's radius of 2.
  auto* inside = Bee({3.5f, 0, 0}, ink::SpriteMaskInteraction::VisibleOutsideMask);
  auto* outside = Bee({4.5f, 0, 0}, ink::SpriteMaskInteraction::VisibleOutsideMask);
  // 1.6 along both axes is about 2.26 from the centre, beyond the radius of 2, while each axis
  // alone is within the box. Testing the box only would hide it wrongly.
  auto* corner = Bee({3.6f, 1.6f, 0}, ink::SpriteMaskInteraction::VisibleOutsideMask);  // in the box, off the disc
  auto* unmasked = Bee({2, 0, 0}, ink::SpriteMaskInteraction::None);
  auto* onlyInside = Bee({2, 0.5f, 0}, ink::SpriteMaskInteraction::VisibleInsideMask);

  engine.Frame();
  EXPECT_FALSE(Drawn(inside));
  EXPECT_TRUE(Drawn(outside));
  EXPECT_TRUE(Drawn(corner));
  EXPECT_TRUE(Drawn(unmasked));
  EXPECT_TRUE(Drawn(onlyInside));
  // Only the first bee is left out, and the count covers just the last frame.
  EXPECT_EQ(service.lastMaskedCount(), 1);

  // The bee flies out of the hive.
  inside->transform().SetPosition({5, 0, 0});
  engine.Frame();
  EXPECT_TRUE(Drawn(inside));

  // Back to 0.5 from the centre, where an active mask would hide it, so being drawn can only come
  // from the disabled mask.
  inside->transform().SetPosition({2.5f, 0, 0});
  mask->SetEnabled(false);
  engine.Frame();
  EXPECT_TRUE(Drawn(inside)) << "a disabled mask hides nothing";
  EXPECT_FALSE(Drawn(onlyInside)) << "nothing to be inside of";
  // Again one, but a different bee: now it is the one that needs a mask to be seen.
  EXPECT_EQ(service.lastMaskedCount(), 1);
}

}  // namespace
