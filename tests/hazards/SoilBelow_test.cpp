/*
 * Compares the box of the level's soil with the ground slab and the bottom of the screen. The
 * floor's soil must span the slab and pass the screen edge; a ledge in mid air must get none.
 * SoilBounds loads the level, so it has to run before a test looks up the ground.
 */
#include "hazards/SoilBelow.h"

#include <gtest/gtest.h>

#include "flow/LevelController.h"
#include "engine/render/sprite_renderer.h"
#include "hazards/HazardTestLevel.h"

namespace {

ink::Bounds2 SoilBounds(PlayScene& scene, nlohmann::json grounds) {
  scene.PlayLevel(PlayScene::Level({{0, 0}}, grounds));
  scene.Frames(1);  // worked out when the level starts
  auto* soil = scene.Level()->GetComponent<SoilBelow>();
  EXPECT_NE(soil, nullptr) << "every level gets its soil";
  return soil ? soil->WorldBounds() : ink::Bounds2{};
}

float ScreenBottom() {
  // The size is half the view height: a camera at y 0 with size 5 sees down to -5.
  const ink::Camera* camera = ink::Camera::main();
  return camera->transform().position().y - camera->orthographicSize;
}

}  // namespace

TEST(SoilBelow, TheFloorRunsPastTheScreenBottomAndALedgeKeepsItsEdge) {
  {
    PlayScene scene;
    const ink::Bounds2 soil = SoilBounds(scene, {hazard_test::Ground()});
    const ink::Bounds2 ground = scene.Find("Ground")->GetComponent<ink::SpriteRenderer>()->WorldBounds();
    EXPECT_LT(soil.min.y, ScreenBottom());
    EXPECT_LE(soil.min.x, ground.min.x + 1e-4f);
    EXPECT_GE(soil.max.x, ground.max.x - 1e-4f);
    EXPECT_LE(soil.max.y, ground.max.y + 1e-4f);  // never above the slab it hangs from
  }
  {
    SCOPED_TRACE("a ledge in mid air");
    PlayScene scene;
    nlohmann::json ledge = hazard_test::Ground();
    ledge["position"] = {0, -1};
    ledge["scale"] = {3, 1, 1};
    const ink::Bounds2 soil = SoilBounds(scene, {ledge});
    // Zero height stands for no soil.
    EXPECT_EQ(soil.size().y, 0.0f);
  }
}
