// A main camera at the origin and a canvas over its 7.2 x 12.8 view, for UI tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

inline void ExpectNear(ink::Vec2 actual, ink::Vec2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    ink::GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 0, -10});
    camera = cam->AddComponent<ink::Camera>();
    canvas = engine.CreateObject("Canvas")->AddComponent<ink::Canvas>();
  }

  // A UI object under `parent` (the canvas when null) laid out by the arguments.
  ink::RectTransform* Make(const std::string& name, ink::Vec2 anchoredPosition, ink::Vec2 size,
                           ink::Vec2 anchorMin = {0.5f, 0.5f}, ink::Vec2 anchorMax = {0.5f, 0.5f},
                           ink::Vec2 pivot = {0.5f, 0.5f}, ink::GameObject* parent = nullptr) {
    ink::GameObject* g = engine.CreateObject(name);
    g->transform.SetParent(&(parent ? parent : canvas->gameObject())->transform, false);
    auto* rt = g->AddComponent<ink::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSize(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }

  // Screen pixels of a world point seen by the camera.
  ink::Vec2 ScreenOf(ink::Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).xy(); }

  // A press at `from` and a release at `to` (world units), one frame each.
  void Tap(ink::Vec2 from, ink::Vec2 to) {
    ink::Input::InjectPointer(ink::PointerPhase::Down, ScreenOf(from));
    engine.Frame();
    ink::Input::InjectPointer(ink::PointerPhase::Move, ScreenOf(to));
    engine.Frame();
    ink::Input::InjectPointer(ink::PointerPhase::Up, ScreenOf(to));
    engine.Frame();
  }
  void Tap(ink::Vec2 at) { Tap(at, at); }

  ink::Engine engine;
  ink::Camera* camera = nullptr;
  ink::Canvas* canvas = nullptr;
};

}  // namespace uitest
