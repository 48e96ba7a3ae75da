// The editor's window driven through the real pointer and key paths, headless: placing
// from the palette, selecting, dragging, a box selection, the panel's buttons, undo and
// redo from the keyboard, the prompt before closing unsaved, a proof with its bar, a test
// play in the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/edit/edit_test_play.h"
#include "app/edit/edit_steps.h"
#include "app/edit/editor_window.h"
#include "app/script/script_screen.h"
#include "app/headless_run.h"
#include "app/temp_data_dir.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_service.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "screens/ResultUIManager.h"
#include "screens/UINavigation.h"
#include "vocabulary/MyLevels.h"
#include "engine/store/prefs.h"

namespace {

using ink::KeyCode;

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(app::PrepareHeadlessRun(dir_.path()));
    engine_.Service<ink::RenderService>().SetBackend(std::make_unique<ink::NullBackend>(720, 1280));
    session_.doc = app::EditDocument::Blank();
    window_ = app::EditorWindow::Open(engine_, session_, "");
    engine_.Frame(1.0 / 60);
  }
  void TearDown() override { ink::Prefs::UseMemory(); }

  // World units, as the level is shown at 0.8 of its own.
  ink::Vec2 Screen(ink::Vec2 world) { return ink::Camera::main()->WorldToScreenPoint(ink::Vec3(world)).xy(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1.0 / 60);
  }
  void Drag(ink::Vec2 from, ink::Vec2 to) {
    ink::Input::InjectPointer(ink::PointerPhase::Down, Screen(from));
    Frames(2);
    ink::Input::InjectPointer(ink::PointerPhase::Move, Screen((from + to) * 0.5f));
    Frames(2);
    ink::Input::InjectPointer(ink::PointerPhase::Move, Screen(to));
    Frames(2);
    ink::Input::InjectPointer(ink::PointerPhase::Up, Screen(to));
    Frames(2);
  }
  void Press(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) ink::Input::InjectKey(k, true);
    Frames(1);
    for (KeyCode k : keys) ink::Input::InjectKey(k, false);
    Frames(1);
  }
  float FillOf(const std::string& name) {
    return engine_.Find("Editor/" + name)->GetComponent<ink::Image>()->fillAmount();
  }
  nlohmann::ordered_json Position(const std::string& object) { return (*session_.doc->Entry(object))["position"]; }

  app::TempDataDir dir_;
  ink::Engine engine_{app::kHeadlessFrames};
  app::EditSession session_;
  app::EditorWindow* window_ = nullptr;
};

TEST_F(EditorWindowTest, ThePaletteThePointerAndTheKeysEditTheLevel) {
  // The bomb's cell is the palette's third, top row; dropped over the level it lands on
  // the grid, in level units.
  Drag({-1.6f, 5.95f}, {1.05f, -1.95f});
  ASSERT_NE(session_.doc->Entry("Bomb"), nullptr) << session_.doc->Text();
  EXPECT_EQ(Position("Bomb"), nlohmann::ordered_json::parse("[1.25, -2.5]"));
  EXPECT_EQ(session_.selection, std::vector<std::string>{"Bomb"});

  // Dragging the selected bomb moves it by whole grid steps.
  Drag({1.0f, -2.0f}, {1.8f, -2.0f});
  EXPECT_EQ(Position("Bomb"), nlohmann::ordered_json::parse("[2.25, -2.5]"));
  Press({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(Position("Bomb"), nlohmann::ordered_json::parse("[1.25, -2.5]"));
  Press({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_EQ(Position("Bomb"), nlohmann::ordered_json::parse("[2.25, -2.5]"));
  Press({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z});  // nothing left to redo
  EXPECT_EQ(Position("Bomb"), nlohmann::ordered_json::parse("[2.25, -2.5]"));

  // The panel's first row is the position's x: + steps it by a tenth.
  ink::Input::InjectPointer(ink::PointerPhase::Down, Screen({3.3f, -4.67f}));
  ink::Input::InjectPointer(ink::PointerPhase::Up, Screen({3.3f, -4.67f}));
  Frames(2);
  EXPECT_EQ(Position("Bomb"), nlohmann::ordered_json::parse("[2.35, -2.5]"));

  // A box round the dog and the ground selects both; Delete refuses to take the last dog.
  Drag({-3.4f, -2.0f}, {0.5f, -5.6f});
  EXPECT_EQ(session_.selection, (std::vector<std::string>{"Dog", "Ground"}));
  Press({KeyCode::Delete});
  EXPECT_NE(session_.doc->Entry("Dog"), nullptr);
  Press({KeyCode::R});
  EXPECT_EQ((*session_.doc->Entry("Dog"))["rotation"], 15);

  // A ground shape's points: N adds one where the pointer is, a drag moves it.
  session_.doc->Place("GroundShape", {0, 0});
  window_->Select({"GroundShape"});
  ink::Input::InjectPointer(ink::PointerPhase::Move, Screen({0, 0.8f}));
  Frames(1);
  Press({KeyCode::N});
  auto points = [&] { return (*session_.doc->Entry("GroundShape"))["components"][0]["points"]; };
  ASSERT_EQ(points().size(), 5u) << session_.doc->Text();
  EXPECT_EQ(points()[3], nlohmann::ordered_json::parse("[0.0, 1.0]"));
  Drag({0, 0.8f}, {0, 1.6f});
  EXPECT_EQ(points()[3], nlohmann::ordered_json::parse("[0.0, 2.0]"));

  // A fan has more properties than a page shows: Tab turns to the next, where the first
  // row is the mover's time; Shift steps it ten times as far.
  session_.doc->Place("Fan", {0, 2});
  window_->Select({"Fan"});
  Press({KeyCode::Tab});
  ink::Input::InjectKey(KeyCode::LeftShift, true);
  ink::Input::InjectPointer(ink::PointerPhase::Down, Screen({3.3f, -4.67f}));
  ink::Input::InjectPointer(ink::PointerPhase::Up, Screen({3.3f, -4.67f}));
  Frames(2);
  ink::Input::InjectKey(KeyCode::LeftShift, false);
  const std::vector<app::Property> properties = session_.doc->Properties("Fan");
  const app::Property* time = app::FindProperty(properties, "MoveX.time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(session_.doc->Value("Fan", *time), 1.5) << session_.doc->Text();
}

TEST_F(EditorWindowTest, ClosingUnsavedAsksFirstAndAProofFillsItsBarUntilEscapeStopsIt) {
  EXPECT_FALSE(window_->MayClose());  // a new level is unsaved
  EXPECT_TRUE(window_->MayClose());   // closing again leaves it

  // P asks; the proof runs between frames, the window's frames going on inside it.
  Press({KeyCode::P});
  EXPECT_FALSE(session_.proof);
  std::vector<float> fills;
  window_->RunAskedProof([&] {
    fills.push_back(FillOf("ProofBar"));
    Frames(1);
    return true;
  });
  ASSERT_TRUE(session_.proof);
  EXPECT_TRUE(session_.proof->winnable);
  EXPECT_TRUE(session_.proof->losable);
  ASSERT_GT(fills.size(), 2u);
  EXPECT_LT(fills.front(), fills.back());
  EXPECT_LT(fills.back(), 1.0f);
  EXPECT_FLOAT_EQ(FillOf("ProofBar"), 1.0f);
  Press({KeyCode::A});
  EXPECT_TRUE(session_.doc->CanUndo());  // the hint came from the proof

  // Escape in one of the proof's frames stops it; what the proof had is gone, the level stays.
  Press({KeyCode::P});
  int frames = 0;
  window_->RunAskedProof([&] {
    ++frames;
    Press({KeyCode::Escape});
    return true;
  });
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(session_.proof);
  EXPECT_TRUE(session_.doc->CanUndo());
  Press({KeyCode::LeftControl, KeyCode::S});
  EXPECT_FALSE(session_.doc->Modified());
  EXPECT_NE(session_.doc->file().find("MyLevels/Level1.json"), std::string::npos) << session_.doc->file();
  EXPECT_TRUE(window_->MayClose());
}

// T plays the level as edited in the game itself, in the editor's engine: the HUD, the
// countdown and the result; leaving the level brings the editor back as it was, and the
// player's store never heard of the play.
TEST_F(EditorWindowTest, TestPlayPlaysTheEditInTheGameAndLeavingItBringsTheEditorBack) {
  const std::string file = MyLevels::Folder() + "/Meadow.json";
  ASSERT_FALSE(session_.doc->Save(file, nullptr, nullptr));
  ASSERT_FALSE(session_.doc->Set("", "LineLenghLimit", 12));  // unsaved
  window_->ProveNow();
  ASSERT_TRUE(session_.proof && session_.proof->winnable);
  const std::string edited = session_.doc->Text();
  const size_t objects = engine_.roots().size();

  Press({KeyCode::T});
  ASSERT_TRUE(window_->PlayRequested());
  window_->PlayDone();
  auto play = app::TestPlay::Start(engine_, session_.doc->PlayName(), edited);
  ASSERT_TRUE(play);
  auto until = [&](const std::string& screen) {
    for (int i = 0; i < 1200 && app::ScreenInFront(engine_) != screen; ++i) {
      Frames(1);
      if (!play->Going()) return false;
    }
    return app::ScreenInFront(engine_) == screen;
  };
  ASSERT_TRUE(until("game"));
  const GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->CurrentSource(), LevelSource::File(file));
  ASSERT_NE(gm->CurrentLevelController(), nullptr);
  EXPECT_FLOAT_EQ(gm->CurrentLevelController()->inkLimit, 12);  // the edit, not a file

  app::StrokePlayer stroke(session_.proof->win);
  for (int i = 0; i < 600 && !stroke.done(); ++i) {
    stroke.BeforeFrame(i / 60.0);
    Frames(1);
  }
  ASSERT_TRUE(until("win"));
  EXPECT_TRUE(play->Going());
  EXPECT_TRUE(ink::Prefs::HasKey(MyLevels::StarsKey(file)));  // in the play's copy of the store
  const ResultUIManager* result = engine_.FindObjectOfType<ResultUIManager>(true);
  ASSERT_TRUE(result && result->earnedTxt);
  EXPECT_EQ(result->earnedTxt->text, "");  // a level of one's own pays no coins

  // A replay plays the edit again, not the file.
  UINavigation::Instance->ReplayOnResultClick();
  ASSERT_TRUE(until("game"));
  EXPECT_FLOAT_EQ(gm->CurrentLevelController()->inkLimit, 12);

  // Escape leaves the level for the level grid (once the fade is over), which ends the play.
  Frames(60);
  Press({KeyCode::Escape});
  bool going = true;
  for (int i = 0; i < 300 && going; ++i) {
    Frames(1);
    going = play->Going();
  }
  ASSERT_FALSE(going);
  play.reset();
  EXPECT_EQ(engine_.roots().size(), objects);
  EXPECT_EQ(GameManager::Instance.get(), nullptr);
  EXPECT_EQ(session_.doc->Text(), edited);
  EXPECT_FALSE(ink::Prefs::HasKey(MyLevels::StarsKey(file)));
  Frames(1);
  Press({KeyCode::LeftControl, KeyCode::Z});  // the editor hears the keys again
  EXPECT_NE(session_.doc->Text(), edited);
}

}  // namespace
