// Small scene builders and a contact recorder shared by the physics tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

// Counts every contact callback its object receives.
class Recorder : public ink::Component {
  INK_COMPONENT(Recorder)
 public:
  int enters = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
  std::vector<std::string> others;  // the other object of each enter, in order
  void OnCollisionEnter2D(const ink::Collision2D& c) override {
    ++enters;
    others.push_back(c.gameObject()->name);
  }
  void OnCollisionExit2D(const ink::Collision2D&) override { ++exits; }
  void OnTriggerEnter2D(ink::Collider2D& other) override {
    ++triggerEnters;
    others.push_back(other.gameObject()->name);
  }
  void OnTriggerExit2D(ink::Collider2D&) override { ++triggerExits; }
};

inline ink::GameObject* Object(const std::string& name, ink::Vec2 position, ink::Transform* parent = nullptr) {
  ink::GameObject* g = ink::GameObject::Create(name);
  if (parent) g->transform.SetParent(parent, false);
  g->transform.SetLocalPosition(position);
  return g;
}

inline ink::Rigidbody2D* Body(ink::GameObject* g, ink::RigidbodyType2D type = ink::RigidbodyType2D::Dynamic) {
  auto* rb = g->AddComponent<ink::Rigidbody2D>();
  rb->bodyType = type;
  return rb;
}

inline ink::BoxCollider2D* Box(ink::GameObject* g, ink::Vec2 size) {
  auto* b = g->AddComponent<ink::BoxCollider2D>();
  b->size = size;
  return b;
}

// A wide static floor whose top is at y = 0.
inline ink::GameObject* Floor(const std::string& name = "Floor") {
  ink::GameObject* g = Object(name, {0, -0.5f});
  Box(g, {40, 1});
  return g;
}

// Comb-like outline of `teeth` teeth: concave, so it splits into many pieces.
inline std::vector<ink::Vec2> Comb(int teeth, float width = 0.4f) {
  std::vector<ink::Vec2> v{{0, 0}, {static_cast<float>(teeth) * width, 0}};
  for (int i = teeth; i > 0; --i) {
    float x = static_cast<float>(i) * width;
    v.push_back({x, 0.8f});
    v.push_back({x - width * 0.5f, 0.3f});
  }
  v.push_back({0, 0.8f});
  return v;
}

}  // namespace physics_test
