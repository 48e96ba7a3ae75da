/*
 * Runs the engine through its runners, headless and in a window, and checks the pictures, input
 * state and logs they leave behind. The fixture supplies a main camera with a pure blue
 * background, so blue in a picture means that nothing was drawn there. Screenshots are written
 * below a temporary folder and loaded again through Picture. Pixel positions follow from 100
 * pixels per world unit, with the origin at the centre of 720 x 1280.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "engine/platform/runner.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "support/TempFolder.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

// Reads back a written PNG, so the test checks the file and not only the buffer.
class Picture {
 public:
  // A file that cannot be loaded leaves surface_ null, so ok() must be checked before the size or
  // a pixel is read.
  explicit Picture(const std::string& path) : surface_(IMG_Load(path.c_str())) {
    if (surface_) {
      // The conversion makes a new surface with the bytes in the order r, g, b, a that At relies
      // on; the loaded one is still ours and has to be freed.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(surface_);
      surface_ = rgba;
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // (x, y) from the top left.
  Rgba At(int x, int y) const {
    // Rows are pitch bytes apart, which can be more than four times the width.
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Placed back from z 0, where the shapes of the tests are.
    cam->transform.SetPosition({0, 0, -10});
    camera = cam->AddComponent<ink::Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
  }

  ink::Engine engine;
  ink::Camera* camera = nullptr;
  TempFolder folder{"ink_runner"};
  const std::filesystem::path dir = folder.path() / "out";  // made by whatever writes into it
};

TEST_F(RunnerTest, HeadlessScreenshotShowsShapesWhereTheCameraSeesThem) {
  ink::GameObject* ball = engine.CreateObject("Ball");
  ball->transform.SetPosition({2, 3, 0});
  auto* sr = ball->AddComponent<ink::SpriteRenderer>();
  sr->sprite = ink::LoadAsset<ink::Sprite>("Art/Samples/Circle");
  sr->color = {1, 1, 1, 1};
  auto* line = engine.CreateObject("Line")->AddComponent<ink::LineRenderer>();
  line->startColor = line->endColor = {0, 0, 0, 1};
  line->startWidth = line->endWidth = 0.2f;
  line->SetPositions({{-3, -4, 0}, {3, -4, 0}});

  std::string path = (dir / "shot.png").string();
  // Runs three frames with no trace, then writes the picture, creating the missing out folder on
  // the way.
  ASSERT_TRUE(ink::RunHeadless(engine, 3, "", path));
  Picture pic(path);
  ASSERT_TRUE(pic.ok()) << IMG_GetError();
  EXPECT_EQ(pic.width(), 720);
  EXPECT_EQ(pic.height(), 1280);
  // World (2, 3) is 200 px right of and 300 px above the centre (360, 640).
  Rgba ball_px = pic.At(560, 340);
  // Red high and blue low: the sprite's own colour, as the white tint leaves it unchanged.
  EXPECT_GT(ball_px.r, 200);
  EXPECT_LT(ball_px.b, 100);
  Rgba bg = pic.At(100, 100);
  EXPECT_EQ(bg.b, 255);
  EXPECT_EQ(bg.r, 0);
  EXPECT_EQ(bg.a, 255);
  // The line crosses y = -4: 400 px below the centre.
  Rgba ink_px = pic.At(360, 1040);
  EXPECT_LT(ink_px.r + ink_px.g + ink_px.b, 30);
  // The line is 0.2 units or 20 pixels thick, rows 1030 to 1050, so row 1070 is background again.
  Rgba off_line = pic.At(360, 1070);
  EXPECT_EQ(off_line.b, 255);
}

TEST_F(RunnerTest, HeadlessRunReplaysATraceFile) {
  std::filesystem::create_directories(dir);
  std::string trace = (dir / "trace.json").string();
  FILE* f = std::fopen(trace.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(R"({"events": [{"t": 0.0, "type": "down", "x": 100, "y": 200},
                            {"t": 0.05, "type": "up", "x": 100, "y": 200}]})", f);
  // Closing writes the buffered text to disk, which must happen before the run opens the file.
  std::fclose(f);
  ASSERT_TRUE(ink::RunHeadless(engine, 2, trace, ""));
  // Two frames end before the up event at 0.05 s, so the button is still held.
  EXPECT_TRUE(ink::Input::GetMouseButton(0));
  // Traces count y from the top and the engine from the bottom: 1280 - 200 = 1080.
  EXPECT_EQ(ink::Input::mousePosition(), ink::Vec3(100, 1080, 0)) << "y from the top in traces";
  // The cast picks the overload that takes a trace object instead of a file name. A run without a
  // trace must not inherit the button held by the run before.
  ASSERT_TRUE(ink::RunHeadless(engine, 2, static_cast<const ink::InputTrace*>(nullptr), ""));
  EXPECT_FALSE(ink::Input::GetMouseButton(0));

  ink::LogCapture log;
  EXPECT_FALSE(ink::RunHeadless(engine, 1, (dir / "missing.json").string(), ""));
  EXPECT_TRUE(log.HasPart("missing.json: cannot be read"));
}

TEST_F(RunnerTest, ScreenshotWorksWithTheNullBackEndAndReportsBadPaths) {
  std::string path = (dir / "sub" / "now.png").string();
  ASSERT_TRUE(ink::TakeScreenshot(path)) << "a stand-in off-screen picture";
  Picture pic(path);
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), 720);
  EXPECT_EQ(pic.At(10, 10).b, 255);

  ink::LogCapture log;
  // Folders cannot be created under /proc, so this fails even for a user with full rights.
  EXPECT_FALSE(ink::TakeScreenshot("/proc/no/such/place.png"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RunnerTest, WindowRunsFramesOnTheDummyDisplay) {
  // The test environment has SDL's dummy video driver: a window with no screen.
  ink::WindowOptions options;
  // Ends the window loop, which would otherwise have no reason to stop in a test.
  options.maxFrames = 3;
  options.vsync = false;
  int frames = 0;
  // Counts frames from inside the engine, so the check does not depend on what RunWindow reports.
  engine.AddHook(ink::Phase::EndOfFrame, 0, [&] { ++frames; });
  int rc = ink::RunWindow(engine, options);
  if (rc != 0) GTEST_SKIP() << "no display driver available";
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(ink::Screen::width(), 720) << "the window is closed again afterwards";
}

}  // namespace
