/*
 * Checks the UI tweens on position, fill, colour and alpha: they must be under way at the
 * midpoint, end exactly on their targets and stop when killed. Each test starts tweens on objects
 * from the fixture and advances the engine by frames, with a few to spare past the duration so
 * that rounding cannot leave a tween unfinished.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace {

using uitest::ExpectNear;
using uitest::UIFixture;

using UITweensTest = UIFixture;

TEST_F(UITweensTest, EachTweenLandsExactlyOnItsEndValue) {
  ink::RectTransform* ouch = Make("Ouch", {-1, 5}, {1, 0.5f});
  auto* image = ouch->gameObject()->AddComponent<ink::Image>();
  image->type = ink::ImageType::Filled;
  image->SetFillAmount(0.002f);
  ink::GameObject* labelObject = Make("Label", {0, 0}, {2, 1})->gameObject();
  auto* label = labelObject->AddComponent<ink::Text>();

  bool done = false;
  ink::DOAnchorPos(*ouch, {-1, 2.5f}, 0.5f).OnComplete([&] { done = true; });
  ink::DOFillAmount(*image, 1, 0.5f);
  ink::DOColor(*image, {0.5f, 0.5f, 0.5f, 1}, 0.5f);
  ink::DOFade(*label, 0, 0.5f);
  // At 60 frames a second this is 0.25 s, half of the duration. The 16 frames that follow bring it
  // to about 0.52 s, just past the end.
  engine.RunFrames(15);
  EXPECT_FALSE(done);
  EXPECT_GT(ouch->anchoredPosition().y, 2.5f);
  EXPECT_LT(image->fillAmount(), 1);
  engine.RunFrames(16);
  EXPECT_TRUE(done);
  ExpectNear(ouch->anchoredPosition(), {-1, 2.5f});
  ExpectNear(ouch->transform().position().xy(), {-1, 2.5f}, "the world position follows");
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_EQ(image->color, (ink::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(label->color.a, 0);
  EXPECT_FLOAT_EQ(label->color.r, 1) << "a fade touches only the alpha";

  // Both tweens run on one component at once, so each must write its own axis and leave the other
  // alone.
  ink::DOAnchorPosX(*ouch, 3, 0.1f);
  ink::DOAnchorPosY(*ouch, -2, 0.1f);
  engine.RunFrames(8);
  ExpectNear(ouch->anchoredPosition(), {3, -2});
}

TEST_F(UITweensTest, AShakeStaysNearAndReturnsAndKillingTheComponentEndsItsTweens) {
  ink::RectTransform* child = Make("Icon", {0.2f, 0.1f}, {1, 1});
  ink::DOShakeAnchorPos(*child, 0.3f, 0.15f, 50, 90, false, true);
  float furthest = 0;
  for (int i = 0; i < 20; ++i) {
    engine.Frame();
    ink::Vec2 d = child->anchoredPosition() - ink::Vec2{0.2f, 0.1f};
    // The strength limits each axis separately, so the larger axis offset is kept, not the
    // distance.
    furthest = std::max({furthest, std::abs(d.x), std::abs(d.y)});
  }
  EXPECT_GT(furthest, 0);
  EXPECT_LE(furthest, 0.15f + 1e-4f);
  ExpectNear(child->anchoredPosition(), {0.2f, 0.1f});

  auto* image = child->gameObject()->AddComponent<ink::Image>();
  ink::DOAnchorPos(*child, {2, 2}, 1);
  ink::DOFillAmount(*image, 0, 1);
  // The kill is by component: the position tween goes and the fill tween on the same object stays.
  EXPECT_EQ(ink::DOKill(child), 1);
  EXPECT_EQ(ink::Tweens::CountFor(image), 1) << "each component owns its own tweens";
  engine.RunFrames(3);
  // The tween was killed before its first frame, and killing does not jump to the end value.
  ExpectNear(child->anchoredPosition(), {0.2f, 0.1f});
}

}  // namespace
