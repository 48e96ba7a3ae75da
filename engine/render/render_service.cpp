/*
 * Turns the renderers in the world into one picture: they are collected, filtered by visibility
 * and sprite masks, sorted, and drawn through a single batching context into a back end. The
 * scheduled frame and RenderFrame use the active back end, while Capture may repeat the drawing
 * into an off-screen one. The batch buffers outlive a drawing so their room is reused, and the
 * draw order and masked count are rewritten by each drawing.
 */
#include "engine/render/render_service.h"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"

namespace ink {
namespace {

// Whether a sprite mask lets this renderer show this frame.
bool PassesMasks(const Renderer& r, const std::vector<SpriteMask*>& masks) {
  if (r.maskInteraction == SpriteMaskInteraction::None) return true;
  // The object's position alone decides, so a renderer is shown or hidden whole. With no active
  // masks `inside` is false: VisibleInsideMask hides the renderer and VisibleOutsideMask shows it.
  Vec2 p = r.transform().position().xy();
  bool inside = std::any_of(masks.begin(), masks.end(), [&](SpriteMask* m) { return m->ContainsWorldPoint(p); });
  return r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? inside : !inside;
}

}  // namespace

RenderService::RenderService(Engine& engine) : engine_(engine), backend_(std::make_unique<NullBackend>()) {
  engine.AddHook(Phase::Render, 0, [this] {
    if (drawing_) RenderFrame();
  });
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderService::RenderFrame() { DrawInto(*backend_); }

void RenderService::DrawInto(RenderBackend& target) {
  Camera* camera = Camera::main();
  View view;
  if (camera) view = camera->view();
  view.pixelWidth = target.width();
  view.pixelHeight = target.height();

  struct Item {
    int layer;
    int order;
    ObjectId id;
    Renderer* renderer;
  };
  std::vector<Item> items;
  std::vector<SpriteMask*> masks;
  for (SpriteMask* m : engine_.FindObjectsOfType<SpriteMask>())
    if (m->isActiveAndEnabled() && !m->gameObject()->dormant()) masks.push_back(m);
  lastMasked_ = 0;
  for (Renderer* r : engine_.FindObjectsOfType<Renderer>()) {
    if (!r->isVisible()) continue;
    if (!PassesMasks(*r, masks)) {
      ++lastMasked_;
      continue;
    }
    items.push_back({r->sortingLayerIndex(), r->sortingOrder, r->id(), r});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.layer, a.order, a.id) < std::tie(b.layer, b.order, b.id);
  });

  target.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  RenderContext context(target, view, camera, &batch_);
  // What comes before the last picture that paints the whole view opaquely cannot show.
  size_t first = items.size();
  while (first > 0 && !items[first - 1].renderer->CoversTarget(context)) --first;
  // The search stops one past the covering item. If item 2 of 5 covers the view, `first` ends at 3
  // and steps back to 2, so the cover itself is drawn; with no cover it stays 0.
  if (first > 0) --first;
  lastDrawOrder_.clear();
  for (size_t i = first; i < items.size(); ++i) {
    const Item& it = items[i];
    it.renderer->Draw(context);
    lastDrawOrder_.push_back(it.id);
  }
  // The held batch has to go out before EndFrame; the context's destructor flushes too, but only
  // after the frame is finished.
  context.Flush();
  target.EndFrame();
}

bool RenderService::Capture(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  backend_->CaptureNextFrame();
  DrawInto(*backend_);
  if (backend_->ReadPixels(rgba, width, height)) return true;
  auto stand_in = OffscreenBackend::Create(backend_->width(), backend_->height());
  if (!stand_in) return false;
  DrawInto(*stand_in);
  return stand_in->ReadPixels(rgba, width, height);
}

}  // namespace ink
