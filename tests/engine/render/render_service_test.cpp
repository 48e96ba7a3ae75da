/*
 * Checks which renderers RenderService draws in a frame and in what order. NoteRenderer writes its
 * object's name to g_drawn each time it is drawn, so after engine.Frame the list is the real draw
 * order. Back-end draw calls are counted separately, because several renderers can end up in one
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"

namespace {

// Global because the engine creates the renderers and calls Draw itself. It outlives each test, so
// SetUp empties it, and a test that counts a second frame must clear it first.
std::vector<std::string> g_drawn;

// Draws one small square and notes its object's name.
class NoteRenderer : public ink::Renderer {
  INK_COMPONENT(NoteRenderer)
 public:
  // The square has no texture, which lets neighbouring draws be joined into one call.
  void Draw(ink::RenderContext& ctx) override {
    g_drawn.push_back(name());
    ink::Mesh m;
    ink::Tessellate::Rect(m, {0, 0}, {1, 1}, ink::Color::White());
    ctx.DrawMesh(m, ink::Affine2::LocalToWorld(transform()));
  }
};
INK_REGISTER(NoteRenderer)
void NoteRenderer::Reflect(ink::TypeBuilder<NoteRenderer>& t) { ReflectRenderer(t); }

class RenderServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { g_drawn.clear(); }
  NoteRenderer* Make(const std::string& name, const std::string& layer, int order) {
    auto* r = engine.CreateObject(name)->AddComponent<NoteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  ink::Engine engine;
  // Declared after engine, which has to exist before the service can be fetched from it.
  ink::RenderService& service = engine.Service<ink::RenderService>();
};

TEST_F(RenderServiceTest, DrawsByLayerThenOrderThenCreation) {
  Make("A", "Default", 0);
  Make("UI", "UI", -100);
  Make("B", "Background", 5);
  Make("C", "Default", -1);
  Make("E", "Default", 0);
  Make("Bee", "Bee", 0);
  // The capture starts before F exists, so the warning is caught whether it comes on creation or
  // on drawing.
  ink::LogCapture log;
  Make("F", "NoSuchLayer", 0);
  engine.Frame();
  // The layer outweighs the order: B with 5 comes first and UI with -100 last. Within Default, C
  // has -1, then A, E and F share 0 and keep the order they were created in.
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"B", "C", "A", "E", "F", "Bee", "UI"}));
  EXPECT_EQ(log.Count("Unknown sorting layer \"NoSuchLayer\"; drawn as \"Default\""), 1u);
  EXPECT_EQ(service.backend().drawCalls(), 1) << "untextured draws in a row go as one";
  EXPECT_EQ(service.lastDrawOrder().size(), 7u);

  g_drawn.clear();
  engine.Frame();
  EXPECT_EQ(g_drawn.size(), 7u);
  EXPECT_EQ(log.Count("Unknown sorting layer \"NoSuchLayer\"; drawn as \"Default\""), 1u) << "warned once";
}

TEST_F(RenderServiceTest, HiddenWhileDisabledOrInactive) {
  NoteRenderer* a = Make("A", "Default", 0);
  NoteRenderer* b = Make("B", "Default", 0);
  ink::GameObject* parent = engine.CreateObject("Parent");
  b->transform().SetParent(&parent->transform);
  // Two separate reasons to be hidden: A's own component is disabled, while B is untouched but has
  // an inactive parent.
  a->SetEnabled(false);
  parent->SetActive(false);
  engine.Frame();
  EXPECT_TRUE(g_drawn.empty());
  EXPECT_EQ(service.backend().drawCalls(), 0);

  a->SetEnabled(true);
  parent->SetActive(true);
  engine.Frame();
  // Coming back does not put a renderer at the end; A and B are still in creation order.
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"A", "B"}));
}

TEST_F(RenderServiceTest, DrawingCanBeSwitchedOff) {
  Make("A", "Default", 0);
  service.SetDrawing(false);
  engine.Frame();
  EXPECT_TRUE(g_drawn.empty());
  service.SetDrawing(true);
  engine.Frame();
  EXPECT_EQ(g_drawn.size(), 1u);
}

}  // namespace
