#include "engine/ui/canvas.h"

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_service.h"

namespace ink {
namespace {
// Before the render service's own hook, which runs at order 0.
constexpr int kFitBeforeRender = -100;
// The portrait reference view, for a canvas made before any camera.
constexpr Vec2 kReferenceView{7.2f, 12.8f};
}  // namespace

INK_REGISTER(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("fitToCamera", &Canvas::fitToCamera); }

Canvas::~Canvas() { RemoveHook(); }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
  Engine::Current().Service<UIEventService>();
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>()->SetSize(kReferenceView);
  if (fitToCamera) FitToCamera();
  // Lays out the whole tree, inactive panels included, so every position is real
  // before anything is shown.
  rectTransform()->ApplyLayout();
}

void Canvas::Start() {
  if (fitToCamera) FitToCamera();
}

void Canvas::OnEnable() {
  if (hook_ != 0) return;
  Ref<Canvas> self(this);
  hook_ = Engine::Current().AddHook(Phase::Render, kFitBeforeRender, [self] {
    Canvas* c = self.get();
    if (c && c->fitToCamera) c->FitToCamera();
  });
}

void Canvas::OnDisable() { RemoveHook(); }

void Canvas::RemoveHook() {
  if (hook_ == 0 || !Engine::HasCurrent()) return;
  Engine::Current().RemoveHook(hook_);
  hook_ = 0;
}

bool Canvas::FitToCamera() {
  Camera* camera = Camera::main();
  RectTransform* rt = rectTransform();
  if (!camera || !rt) return false;
  float height = 2 * camera->view().orthographicSize;
  Vec2 size{height * camera->aspect(), height};
  if (rt->size() != size) rt->SetSize(size);
  // The canvas's own place is its anchored position (it has no parent rectangle).
  Vec3 center = camera->transform().position();
  center.z = transform().position().z;
  Transform* parent = transform().parent();
  Vec2 local = parent ? parent->InverseTransformPoint(center).xy() : center.xy();
  if (rt->anchoredPosition() != local) rt->SetAnchoredPosition(local);
  return true;
}

}  // namespace ink
