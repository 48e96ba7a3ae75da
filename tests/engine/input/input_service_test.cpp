/*
 * Feeds the input service with injected pointer events, hand-built SDL events and a parsed trace,
 * and checks what the game reads after each frame. Events are handed over first and read back
 * after engine.Frame(), which also ages a press into a hold and clears a release. SDL events pass
 * through a ViewMapping that turns window positions into view pixels with y counted from the
 * bottom, while injected pointers are given in view pixels already. State() condenses button 0
 * into three characters, so a whole gesture can be compared frame by frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace {

using ink::PointerPhase;

// The default of 0 for which stands for a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that
// SDL made from a touch. x and y are window points counted from the top left.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, so x = 0.5 in a window 720 wide is the
// same place as a mouse at 360.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Pressed-this-frame, held and released-this-frame of button 0, as one string.
std::string State() {
  // A press frame reads "DH-" and a release frame "--U": the button counts as held from the frame
  // of its press and no longer on that of its release.
  return std::string(ink::Input::GetMouseButtonDown(0) ? "D" : "-") + (ink::Input::GetMouseButton(0) ? "H" : "-") +
         (ink::Input::GetMouseButtonUp(0) ? "U" : "-");
}

class InputServiceTest : public ::testing::Test {
 protected:
  ink::Engine engine;
  // Members are initialised in the order they are declared, so engine has to stay above this
  // reference.
  ink::InputService& input = engine.Service<ink::InputService>();
  ink::ViewMapping mapping;  // a 720 x 1280 window, one pixel per point
};

TEST_F(InputServiceTest, PressHoldReleaseSpanFrames) {
  ink::Input::InjectPointer(PointerPhase::Down, {10, 20});
  engine.Frame();
  EXPECT_EQ(State(), "DH-");
  EXPECT_EQ(ink::Input::mousePosition(), ink::Vec3(10, 20, 0));
  ink::Input::InjectPointer(PointerPhase::Move, {30, 40});
  engine.Frame();
  EXPECT_EQ(State(), "-H-");
  EXPECT_EQ(ink::Input::mousePosition(), ink::Vec3(30, 40, 0));
  ink::Input::InjectPointer(PointerPhase::Up, {30, 40});
  engine.Frame();
  EXPECT_EQ(State(), "--U");
  // No event arrives before this frame; the release flag has to clear by itself.
  engine.Frame();
  EXPECT_EQ(State(), "---");
}

TEST_F(InputServiceTest, AQuickTapStillShowsAPressThenARelease) {
  ink::Input::InjectPointer(PointerPhase::Down, {1, 1});
  ink::Input::InjectPointer(PointerPhase::Up, {1, 1});
  // Down, up and down within one frame would collapse into a single press. They are played out
  // over three frames instead, and the pointer ends at the last position, (5, 5).
  ink::Input::InjectPointer(PointerPhase::Down, {5, 5});
  engine.Frame();
  EXPECT_EQ(State(), "DH-");
  engine.Frame();
  EXPECT_EQ(State(), "--U");
  engine.Frame();
  EXPECT_EQ(State(), "DH-");
  EXPECT_EQ(ink::Input::mousePosition(), ink::Vec3(5, 5, 0));
}

TEST_F(InputServiceTest, TouchAndItsSynthesisedMouseCountOnce) {
  // SDL reports a finger and, for the same touch, a mouse event with SDL_TOUCH_MOUSEID.
  input.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7), mapping);
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 360, 320, SDL_TOUCH_MOUSEID), mapping);
  input.HandleEvent(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), mapping);  // a second finger
  engine.Frame();
  EXPECT_EQ(State(), "DH-");
  EXPECT_EQ(ink::Input::touchCount(), 2);
  // The first finger keeps the pointer: 0.5 * 720 = 360 and 1280 - 0.25 * 1280 = 960. The finger
  // at (0.9, 0.9) adds to touchCount without moving it.
  EXPECT_EQ(ink::Input::mousePosition(), ink::Vec3(360, 960, 0)) << "y flipped to the bottom-left origin";

  input.HandleEvent(Finger(SDL_FINGERUP, 0.9f, 0.9f, 8), mapping);  // not the primary finger
  engine.Frame();
  EXPECT_EQ(State(), "-H-");
  input.HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.25f, 7), mapping);
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 360, 320, SDL_TOUCH_MOUSEID), mapping);
  engine.Frame();
  EXPECT_EQ(State(), "--U");
  EXPECT_EQ(ink::Input::touchCount(), 0);
  engine.Frame();
  EXPECT_EQ(State(), "---") << "no second release from the synthesised mouse";

  // A touch made up from the mouse is dropped; the real mouse press counts.
  input.HandleEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID), mapping);
  // This is the same spot as the finger above (0.1 * 720 = 72, 0.1 * 1280 = 128), so the position
  // could not tell the two apart; the touch count of 0 does.
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 72, 128), mapping);
  engine.Frame();
  EXPECT_EQ(State(), "DH-");
  EXPECT_EQ(ink::Input::touchCount(), 0);
}

TEST_F(InputServiceTest, WindowPointsMapIntoTheLetterboxedView) {
  // A 1000 x 1000 point window at 2 pixels per point; the view is 1125 x 2000 pixels
  // centred with bars of 437 pixels left and right.
  ink::ViewMapping m;
  m.windowWidth = m.windowHeight = 1000;
  m.pixelsPerPointX = m.pixelsPerPointY = 2;
  m.viewX = 437;
  m.viewY = 0;
  m.viewHeight = 2000;
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 250), m);
  engine.Frame();
  // In pixels the click is at (1000, 500). Less the left bar, x is 1000 - 437 = 563; from the
  // bottom, y is 2000 - 500 = 1500.
  EXPECT_EQ(ink::Input::mousePosition(), ink::Vec3(563, 1500, 0));
}

TEST_F(InputServiceTest, KeysFromSdlAndPointerButtonsAsKeys) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  input.HandleEvent(e, mapping);
  // The event is reused with another key and no release between, so both keys are down at once.
  e.key.keysym.sym = SDLK_LSHIFT;
  input.HandleEvent(e, mapping);
  ink::Input::InjectPointer(PointerPhase::Down, {0, 0});
  engine.Frame();
  EXPECT_TRUE(ink::Input::GetKey(ink::KeyCode::A));
  EXPECT_TRUE(ink::Input::GetKeyDown(ink::KeyCode::A));
  EXPECT_TRUE(ink::Input::GetKey(ink::KeyCode::LeftShift));
  EXPECT_FALSE(ink::Input::GetKey(ink::KeyCode::D));
  EXPECT_TRUE(ink::Input::GetKey(ink::KeyCode::Mouse0));
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_a;
  input.HandleEvent(e, mapping);
  engine.Frame();
  EXPECT_FALSE(ink::Input::GetKey(ink::KeyCode::A));
  EXPECT_TRUE(ink::Input::GetKeyUp(ink::KeyCode::A));
  EXPECT_EQ(ink::KeyCodeFromName("LeftControl"), ink::KeyCode::LeftControl);
  // An unknown name yields None instead of an error, so callers have to check for it.
  EXPECT_EQ(ink::KeyCodeFromName("Nope"), ink::KeyCode::None);
  // A phone's back key is the desktop's Escape.
  EXPECT_EQ(ink::KeyCodeFromSdl(SDLK_AC_BACK), ink::KeyCode::Escape);
  EXPECT_EQ(ink::KeyCodeFromSdl(SDLK_ESCAPE), ink::KeyCode::Escape);
}

TEST_F(InputServiceTest, TracePlaysEachEventOnItsFrame) {
  ink::InputTrace trace;
  std::string error;
  // The events are not in time order: the release is listed first and still has to play last. A
  // failed parse ends the test here, as there would be nothing to play.
  ASSERT_TRUE(ink::InputTrace::Parse(R"({"events": [
      {"t": 0.05, "type": "up", "x": 30, "y": 0},
      {"t": 0.0, "type": "down", "x": 10, "y": 1280},
      {"t": 0.02, "type": "move", "x": 20, "y": 1000}]})",
                                     "trace", trace, error))
      << error;
  // The trace counts y from the top, and the height passed here flips it: 1280 becomes 0, 1000
  // becomes 280 and 0 becomes 1280.
  input.PlayTrace(trace, 1280);
  std::vector<std::string> states;
  std::vector<float> ys;
  for (int i = 0; i < 5; ++i) {
    engine.Frame(1.0 / 60);
    states.push_back(State());
    ys.push_back(ink::Input::mousePosition().y);
  }
  // Frames end at 1/60, 2/60, 3/60...: the move lands on frame 2, the release on frame 3.
  EXPECT_EQ(states, (std::vector<std::string>{"DH-", "-H-", "--U", "---", "---"}));
  EXPECT_EQ(ys, (std::vector<float>{0, 280, 1280, 1280, 1280}));
  EXPECT_FALSE(input.tracePlaying());
}

TEST(InputTrace, BrokenTracesAreRejectedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text breaks one rule, and message is a fragment the error must contain. The fifth has a
  // good first event, so the index in its error must be 1. In the last, 1e300 is valid JSON but
  // too large for a float.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"moves": []})", "expected {\"events\": [...]}"},
      {R"({"events": [{"t": 0, "type": "tap", "x": 1, "y": 1}]})", "events[0]: \"type\" must be"},
      {R"({"events": [{"t": 0, "type": "down", "x": 1}]})", "events[0]: \"y\" must be a number"},
      {R"({"events": [{"t": 0, "type": "down", "x": 1, "y": 1}, {"t": -1, "type": "up", "x": 1, "y": 1}]})",
       "events[1]: \"t\" is out of range"},
      {R"({"events": [{"t": 0, "type": "down", "x": 1e300, "y": 1}]})", "\"x\" is out of range"},
  };
  for (const Case& c : cases) {
    ink::InputTrace trace;
    std::string error;
    EXPECT_FALSE(ink::InputTrace::Parse(c.text, "t.json", trace, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Searching backwards from position 0 can match just at the start, so the error has to begin
    // with the name given to Parse.
    EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
  }
}

}  // namespace

namespace {

TEST(InputCapture, AnOverlayHidesPressesFromTheGameButLetsReleasesThrough) {
  ink::Engine engine;
  auto& input = engine.Service<ink::InputService>();
  input.SetPointerCaptured(true);
  ink::Input::InjectPointer(PointerPhase::Down, {100, 100});
  engine.Frame();
  EXPECT_EQ(State(), "---");
  EXPECT_TRUE(input.GetButtonDown(0)) << "the UI reads the service and still sees the press";
  // Capture ends before the release, so the game sees an up without a down before it and must cope
  // with that.
  input.SetPointerCaptured(false);
  ink::Input::InjectPointer(PointerPhase::Up, {100, 100});
  engine.Frame();
  EXPECT_EQ(State(), "--U");
}

}  // namespace
