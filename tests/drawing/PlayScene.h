// The game-flow test scene with the packaged object templates, art and animations
// reachable, a main camera over the reference view and helpers that drive the pointer
// through the camera frame by frame, as a player's finger would.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "support/GameSceneHarness.h"

class PlayScene {
 public:
  PlayScene() {
    namespace fs = std::filesystem;
    const fs::path temp = ink::Resources::AssetsRoot();
    for (const char* dir : {"prefabs", "art", "anim", "project.json"})
      fs::create_symlink(fs::path(realRoot_) / dir, temp / dir);
    ink::GameObject* cam = engine().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<ink::Camera>();
  }

  // A level template: a controller, the drawing controller and its tip, dogs named "Dog",
  // "Dog2"... at `dogs` (level units), and `children` besides. `controller` and
  // `drawing` override their fields.
  static std::string Level(const std::vector<ink::Vec2>& dogs, const nlohmann::json& children = nlohmann::json::array(),
                           const nlohmann::json& controller = nlohmann::json::object(),
                           const nlohmann::json& drawing = nlohmann::json::object()) {
    nlohmann::json dm = {{"type", "DrawingManager"},
                         {"path", {{"template", "Prefabs/Stroke"}}},
                         {"massCenter", {{"template", "Prefabs/MassCenter"}}},
                         {"mousePointer", "Tip"},
                         {"layerMask", 1 | (1 << 10) | (1 << 12)},
                         {"widthStart", 0.2},
                         {"widthEnd", 0.2},
                         {"verticesDistance", 0.1},
                         {"tagCantDraw", "forbid,player,doge"},
                         {"lvController", "."}};
    dm.update(drawing);
    nlohmann::json lc = {{"type", "LevelController"}, {"LineLenghLimit", 10}, {"hint", "Hint"},
                         {"draw", "DrawingManager"}, {"player", nlohmann::json::array()}};
    lc.update(controller);
    nlohmann::json kids = {{{"name", "DrawingManager"}, {"components", {dm}}},
                           {{"template", "Prefabs/Tip"}, {"name", "Tip"}, {"position", {0, 9}},
                            {"components", {{{"type", "HingeJointDrawing"}, {"drawingMgr", "DrawingManager"}}}}},
                           {{"name", "Hint"}}};
    for (size_t i = 0; i < dogs.size(); ++i) {
      const std::string name = i == 0 ? "Dog" : "Dog" + std::to_string(i + 1);
      lc["player"].push_back(name);
      kids.push_back({{"template", "Prefabs/Dog"}, {"name", name}, {"position", {dogs[i].x, dogs[i].y}},
                      {"components", {{{"type", "Player"}, {"lvController", "."}}}}});
    }
    for (const auto& c : children) kids.push_back(c);
    return nlohmann::json{{"name", "Level"}, {"components", {lc}}, {"children", kids}}.dump();
  }

  ink::Engine& engine() { return scene.engine; }
  LevelController* Level() { return scene.Level(); }
  GameManager* gm() { return scene.gm; }

  // Loads a level template written as text and plays it as index 1 (no hint shown).
  void PlayLevel(const std::string& json, int index = 1) {
    scene.WriteLevel(index + 1, json);
    scene.Play(index);
  }
  DrawingManager* Drawing() const {
    ink::GameObject* g = ink::FindObject("DrawingManager");
    return g ? g->GetComponent<DrawingManager>() : nullptr;
  }
  ink::GameObject* Find(const std::string& path) const { return ink::FindObject(path); }

  // The screen pixel under a world point.
  static ink::Vec2 Screen(ink::Vec2 world) {
    ink::Vec3 s = ink::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Press(ink::Vec2 world) { Pointer(ink::PointerPhase::Down, world); }
  void Move(ink::Vec2 world) { Pointer(ink::PointerPhase::Move, world); }
  void Release(ink::Vec2 world) { Pointer(ink::PointerPhase::Up, world); }
  // Down at the first point, one point per frame, a few frames' rest, then up.
  void Draw(const std::vector<ink::Vec2>& world, int rest = 6) {
    Press(world.front());
    for (size_t i = 1; i < world.size(); ++i) Move(world[i]);
    for (int i = 0; i < rest; ++i) Move(world.back());
    Release(world.back());
  }
  void Frames(int n) { engine().RunFrames(n); }
  void Seconds(double s) { engine().RunSeconds(s); }

  std::string realRoot_ = ink::Resources::AssetsRoot();
  GameSceneHarness scene{GameSceneHarness::kBuiltInCode};

 private:
  void Pointer(ink::PointerPhase phase, ink::Vec2 world) {
    ink::Input::InjectPointer(phase, Screen(world));
    engine().Frame();
  }
};
