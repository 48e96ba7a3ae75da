/*
 * Plays pointer events against a button and checks its clicks, pressed state and tint. Pointer
 * injects one event and runs a frame, so the checks after it see the result. The tint is read from
 * the image on the same object, and a listener added in the constructor counts the clicks.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using uitest::UIFixture;

class ButtonTest : public UIFixture {
 protected:
  ButtonTest() {
    image = Make("Play", {0, 0}, {1.2f, 1.2f})->gameObject()->AddComponent<ink::Image>();
    button = image->gameObject()->AddComponent<ink::Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  void Pointer(ink::PointerPhase phase, ink::Vec2 world) {
    ink::Input::InjectPointer(phase, ScreenOf(world));
    engine.Frame();
  }
  ink::Image* image = nullptr;
  ink::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, LooksPressedOnlyWhileHeldOverIt) {
  Pointer(ink::PointerPhase::Down, {0, 0});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->stateTint(), button->pressedColor);
  Pointer(ink::PointerPhase::Move, {3, 3});
  EXPECT_EQ(image->stateTint(), button->normalColor) << "dragged off, a release would not click";
  // No new press is sent: the hold survives being dragged off, so coming back over the button
  // restores the pressed look and the release clicks.
  Pointer(ink::PointerPhase::Move, {0.2f, 0});
  EXPECT_EQ(image->stateTint(), button->pressedColor);
  Pointer(ink::PointerPhase::Up, {0.2f, 0});
  EXPECT_EQ(image->stateTint(), button->normalColor);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->color, ink::Color::White()) << "the looks leave the image's own colour alone";
}

TEST_F(ButtonTest, NotInteractableItNeitherClicksNorLooksPressed) {
  button->interactable = false;
  Tap({0, 0});
  // Click() reports through its result whether it went through, and a refusal must not reach the
  // listener.
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(image->stateTint(), button->disabledColor);

  // Switched off while held: the release clicks nothing.
  button->interactable = true;
  Pointer(ink::PointerPhase::Down, {0, 0});
  EXPECT_TRUE(button->isPressed());
  button->interactable = false;
  Pointer(ink::PointerPhase::Up, {0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());

  // Inactive, it cannot be clicked from code either.
  button->interactable = true;
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(button->Click());
  button->gameObject()->SetActive(true);
  EXPECT_TRUE(button->Click());
  // The count is never reset, so this one click also confirms that the refused attempts added
  // nothing.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
