/*
 * Loads a rigidbody, its colliders and inline surface materials from JSON templates, and checks
 * that unusable material values make the load fail. Each test creates its own engine first.
 * Results are read from the Box2D fixtures after a Sync of the physics world, or from the loader's
 * last error text.
 */
#include "engine/physics/physics_material2d.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/core/resources.h"
#include "physics_test_scene.h"

namespace {

// Friction and restitution of every fixture in the world that is not the ground's.
std::vector<std::pair<float, float>> Surfaces(ink::PhysicsWorld& world) {
  // Box2D puts each new body and fixture at the head of its list, so the newest fixture comes out
  // first and the oldest last.
  std::vector<std::pair<float, float>> out;
  for (b2Body* b = world.box2d().GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) out.emplace_back(f->GetFriction(), f->GetRestitution());
  return out;
}

TEST(PhysicsMaterial2D, TemplatesCarryBodiesCollidersAndInlineMaterials) {
  ink::Engine engine;
  ink::GameObject* t = ink::Resources::LoadFromText(R"({"name": "Crate", "position": [1, 2], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5},
      {"type": "BoxCollider2D", "size": [2, 1], "sharedMaterial": {"friction": 0.1, "bounciness": 0.5}},
      {"type": "CapsuleCollider2D", "size": [2, 0.5], "direction": "Horizontal", "isTrigger": true}]})",
                                                    "crate");
  ASSERT_NE(t, nullptr) << ink::Resources::LastError();
  ink::GameObject* g = ink::Instantiate(t);
  auto* rb = g->GetComponent<ink::Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, ink::RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->mass, 3);
  auto& world = engine.Service<ink::PhysicsWorld>();
  world.Sync();
  auto surfaces = Surfaces(world);
  ASSERT_EQ(surfaces.size(), 4u) << "a box, and a capsule of two circles and a box";
  // The box stands first in the template, so its fixture is the oldest and sits at the back, with
  // the capsule's three pieces in front of it.
  EXPECT_EQ(surfaces.back(), (std::pair<float, float>{0.1f, 0.5f}));
  EXPECT_EQ(surfaces.front(), (std::pair<float, float>{0.4f, 0.0f})) << "no material: the default surface";

  // A material changed later reaches the fixtures without a rebuild.
  auto ice = std::make_shared<ink::PhysicsMaterial2D>();
  ice->friction = 0;
  g->GetComponent<ink::BoxCollider2D>()->sharedMaterial = ice;
  world.Sync();
  EXPECT_EQ(Surfaces(world).back().first, 0.0f);
}

TEST(PhysicsMaterial2D, BrokenValuesFailTheTemplateWithTheField) {
  ink::Engine engine;
  // A number out of range, a string where a number belongs, a value that is neither object nor
  // path, and a path that must find no material.
  for (const char* material : {R"({"friction": -1})", R"({"bounciness": "high"})", R"(12)", R"("Materials/Missing")"}) {
    SCOPED_TRACE(material);
    std::string text = std::string(R"({"components": [{"type": "CircleCollider2D", "sharedMaterial": )") + material + "}]}";
    EXPECT_EQ(ink::Resources::LoadFromText(text, "broken"), nullptr);
    // The message has to name the field, so a load that fails for some other reason does not pass.
    EXPECT_NE(ink::Resources::LastError().find("sharedMaterial"), std::string::npos) << ink::Resources::LastError();
  }
}

}  // namespace
