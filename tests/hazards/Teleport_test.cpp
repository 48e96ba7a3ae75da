/*
 * Calls the teleport's trigger callback directly and checks where the visitor ends up. A visitor
 * keeps its position relative to the entrance, now measured from the exit, along with its
 * rotation, and is detached from its parent. The second test sends two colliders of one dog
 * through to show that the jump applies to the whole body and happens once.
 */
#include "hazards/Teleport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/collider2d.h"
#include "hazards/HazardTestLevel.h"

namespace {

// A teleport at (-2, 2) whose exit sits at (4, -3) from it.
Teleport* PlayWithTeleport(PlayScene& scene) {
  nlohmann::json tp = hazard_test::Thing("Teleport", "Teleport", {-2, 2});
  // The exit is found by path, so the parent's and child's names below must match "Teleport/Exit".
  tp["components"] = {{{"type", "Teleport"}, {"endPos", "Teleport/Exit"}}};
  tp["children"] = {{{"template", "Prefabs/TeleportExit"}, {"name", "Exit"}, {"position", {4, -3}}}};
  hazard_test::Play(scene, {tp});
  return scene.Find("Teleport")->GetComponent<Teleport>();
}

}  // namespace

TEST(Teleport, WhatEntersJumpsByTheExitOffsetAndLeavesWithoutParent) {
  PlayScene scene;
  Teleport* teleport = PlayWithTeleport(scene);

  ink::GameObject* holder = scene.engine().CreateObject("Holder");
  ink::GameObject* thing = scene.engine().CreateObject("Thing");
  thing->transform.SetParent(&holder->transform);
  const ink::Vec3 entrance = teleport->transform().position();
  // Placed off centre on purpose: the same 0.2 and 0.1 must reappear at the exit, which a plain
  // snap to the exit point would lose.
  thing->transform.SetPosition(entrance + ink::Vec3{0.2f, 0.1f, 0});
  thing->transform.SetRotation(30);
  teleport->OnTriggerEnter2D(*thing->AddComponent<ink::CircleCollider2D>());

  EXPECT_EQ(thing->transform.parent(), nullptr);
  const ink::Vec3 exit = scene.Find("Exit")->transform.position();
  EXPECT_NEAR(thing->transform.position().x, exit.x + 0.2f, 1e-4f);
  EXPECT_NEAR(thing->transform.position().y, exit.y + 0.1f, 1e-4f);
  EXPECT_NEAR(thing->transform.rotation(), 30.0f, 1e-3f);

  scene.gm()->DestroyOldLevel();  // it left the level's tree, yet goes with the level
  scene.Frames(1);
  EXPECT_EQ(scene.Find("Thing"), nullptr);
}

TEST(Teleport, ABodyOfSeveralCollidersTravelsWholeAndOnce) {
  PlayScene scene;
  Teleport* teleport = PlayWithTeleport(scene);
  ink::GameObject* dog = scene.Find("Dog");
  // Measured before the jump, as the dog's position changes with the first callback.
  const ink::Vec3 offset = dog->transform.position() - teleport->transform().position();
  teleport->OnTriggerEnter2D(*scene.Find("Hitbox")->GetComponent<ink::Collider2D>());
  // The dog's own collider enters after its hitbox has already moved it; a second jump would add
  // the entrance-to-exit distance again and miss the position expected below.
  teleport->OnTriggerEnter2D(*dog->GetComponent<ink::Collider2D>());
  const ink::Vec3 exit = scene.Find("Exit")->transform.position();
  EXPECT_NEAR(dog->transform.position().x, exit.x + offset.x, 1e-3f);
  EXPECT_NEAR(dog->transform.position().y, exit.y + offset.y, 1e-3f);
  EXPECT_EQ(scene.Find("Hitbox")->transform.parent(), &dog->transform);  // still in one piece
}
