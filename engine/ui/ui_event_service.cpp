#include "engine/ui/ui_event_service.h"

#include <algorithm>
#include <tuple>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace ink {
namespace {

// After the input service applies the frame's events (its hook runs at order 0).
constexpr int kAfterInput = 10;

bool Alive(const Component* c) {
  return c && c->isActiveAndEnabled() && !c->gameObject()->destroyed() && !c->gameObject()->dormant();
}

// The nearest object from `hit` upwards with a live component of handler type H (or H2).
template <class H, class H2 = H>
GameObject* FindHandler(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->parentObject())
    for (const auto& c : g->components())
      if (Alive(c.get()) && (dynamic_cast<H*>(c.get()) || dynamic_cast<H2*>(c.get()))) return g;
  return nullptr;
}

bool IsRaycastCandidate(const Graphic* g) { return g->raycastTarget && g->isVisible() && Alive(g); }

// A graphic whose press would go to a button that is not interactable (the button's
// own image, or a label on it) lets the pointer through, unless the button answers a
// refused tap.
bool LeadsToDisabledButton(const Graphic* g) {
  GameObject* handler = FindHandler<IPointerDownHandler, IPointerClickHandler>(g->gameObject());
  const Button* b = handler ? handler->GetComponent<Button>() : nullptr;
  return b && !b->interactable && !b->refuses();
}

// Calls `fn` on each live handler of type H on `target`; the list is taken first, so
// handlers may change or destroy objects as they run.
template <class H, class Fn>
void Send(GameObject* target, Fn fn) {
  if (!target) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& r : handlers) {
    Component* c = r.get();
    if (Alive(c)) fn(*dynamic_cast<H*>(c));
  }
}

}  // namespace

Vec2 ScreenToUIWorld(Vec2 screen) {
  if (Camera* camera = Camera::main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  View v;
  float w = static_cast<float>(std::max(Screen::width(), 1)), h = static_cast<float>(std::max(Screen::height(), 1));
  float unitsPerPixel = 2 * v.orthographicSize / h;
  return {(screen.x - w * 0.5f) * unitsPerPixel, (screen.y - h * 0.5f) * unitsPerPixel};
}

UIEventService::UIEventService(Engine& engine) : engine_(engine) {
  InputService& input = engine.Service<InputService>();
  // Reads the service itself: the UI answers the pointer even while an overlay holds it.
  hook_ = engine.AddHook(Phase::Input, kAfterInput, [this, &input] {
    Process({input.GetButtonDown(0), input.GetButtonUp(0), input.pointerPosition()});
  });
}

UIEventService::~UIEventService() { engine_.RemoveHook(hook_); }

std::vector<Graphic*> UIEventService::RaycastAll(Vec2 world) const {
  struct Hit {
    int layer;
    int order;
    ObjectId id;
    Graphic* graphic;
  };
  std::vector<Hit> hits;
  for (Graphic* g : engine_.FindObjectsOfType<Graphic>())
    if (IsRaycastCandidate(g) && g->ContainsWorldPoint(world) && !LeadsToDisabledButton(g))
      hits.push_back({g->sortingLayerIndex(), g->sortingOrder, g->id(), g});
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return std::tie(a.layer, a.order, a.id) > std::tie(b.layer, b.order, b.id);
  });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.graphic);
  return out;
}

GameObject* UIEventService::Raycast(Vec2 world) const {
  std::vector<Graphic*> hits = RaycastAll(world);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

PointerEventData UIEventService::MakeEvent(Vec2 screen, GameObject* hit) const {
  PointerEventData e;
  e.position = screen;
  e.worldPosition = ScreenToUIWorld(screen);
  e.pointerCurrentRaycast = hit;
  e.pointerPress = pressed_.get();
  return e;
}

void UIEventService::Process(const PointerState& pointer) {
  // Between press and release the pointer is only followed while a press is held.
  if (!pointer.down && !pointer.up && !pressed_.get()) return;
  GameObject* hit = Raycast(ScreenToUIWorld(pointer.position));
  if (pointer.down) {
    pressed_ = FindHandler<IPointerDownHandler, IPointerClickHandler>(hit);
    pressOver_ = true;
    PointerEventData e = MakeEvent(pointer.position, hit);
    Send<IPointerDownHandler>(pressed_.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pointer.up) return;
    // Pressed and released within one frame: the same spot, so the same object.
    hit = Raycast(ScreenToUIWorld(pointer.position));
  }
  GameObject* pressed = pressed_.get();
  if (!pointer.up) {
    pressOver_ = pressed && FindHandler<IPointerDownHandler, IPointerClickHandler>(hit) == pressed;
    return;
  }
  pressed_.reset();
  pressOver_ = false;
  if (!pressed) return;
  PointerEventData e = MakeEvent(pointer.position, hit);
  e.pointerPress = pressed;
  Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (FindHandler<IPointerClickHandler>(hit) == pressed) {
    clicked_ = pressed;
    Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
}

namespace UI {

GameObject* ObjectUnderPointer() {
  UIEventService& s = Engine::Current().Service<UIEventService>();
  return s.Raycast(ScreenToUIWorld(Input::mousePosition().xy()));
}

bool IsPointerOverUI() { return ObjectUnderPointer() != nullptr; }

GameObject* LastClicked() {
  UIEventService* s = Engine::Current().FindService<UIEventService>();
  return s ? s->lastClicked() : nullptr;
}

}  // namespace UI

}  // namespace ink
