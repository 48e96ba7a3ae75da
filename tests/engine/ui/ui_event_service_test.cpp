/*
 * Sends pointer input to the UI event service and checks which object a tap or a raycast reaches.
 * Two small components record what arrives: one counts calls bound by method name, the other lists
 * the names of the objects hit. The tests lay out overlapping images and buttons, where hierarchy
 * and creation order decide what lies on top, then either ask Raycast directly or run a press, a
 * move and a release through engine frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event_service.h"
#include "ui_fixture.h"

namespace {

using uitest::UIFixture;

// Counts calls of the handler a button is bound to by name.
class Navigator : public ink::Component {
  INK_COMPONENT(Navigator)
 public:
  int plays = 0;
  void PlayClick() { ++plays; }
};
// Scenes and bindings refer to this type and its method as strings, so the registered names must
// match the ones used in the tests.
INK_REGISTER(Navigator)
void Navigator::Reflect(ink::TypeBuilder<Navigator>& t) { t.Method("PlayClick", &Navigator::PlayClick); }

// A panel that hears clicks anywhere on it and notes what was under the pointer.
class ClickNotes : public ink::Component, public ink::IPointerClickHandler {
  INK_COMPONENT(ClickNotes)
 public:
  std::vector<std::string> hits;
  void OnPointerClick(const ink::PointerEventData& e) override {
    // A null target is noted as an empty name, so the click still counts.
    ink::GameObject* g = e.pointerCurrentRaycast.get();
    hits.push_back(g ? g->name : "");
  }
};
INK_REGISTER(ClickNotes)
void ClickNotes::Reflect(ink::TypeBuilder<ClickNotes>&) {}

class UIEventServiceTest : public UIFixture {
 protected:
  // Spells out the default anchors and pivot only to reach the parent argument, which comes last.
  // With all of them at the middle, `at` is the offset from the parent's centre.
  ink::Image* MakeImage(const std::string& name, ink::Vec2 at, ink::Vec2 size, ink::GameObject* parent = nullptr) {
    return Make(name, at, size, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, parent)
        ->gameObject()
        ->AddComponent<ink::Image>();
  }
  ink::Button* MakeButton(const std::string& name, ink::Vec2 at, ink::GameObject* parent = nullptr) {
    return MakeImage(name, at, {1.2f, 1.2f}, parent)->gameObject()->AddComponent<ink::Button>();
  }
  ink::GameObject* Under(ink::Vec2 world) { return engine.Service<ink::UIEventService>().Raycast(world); }
  // The base class has built the engine before these initialisers run. They run in declaration
  // order, so the object must stay above its component.
  ink::GameObject* navigatorObject = engine.CreateObject("Navigator");
  Navigator* navigator = navigatorObject->AddComponent<Navigator>();
};

TEST_F(UIEventServiceTest, TheTopmostRaycastTargetIsFoundAndHiddenOrDisabledOnesAreSkipped) {
  ink::Image* panel = MakeImage("Panel", {0, 0}, {6, 6});
  ink::Button* back = MakeButton("Back", {0, 0}, panel->gameObject());
  ink::Button* front = MakeButton("Front", {0.5f, 0}, panel->gameObject());
  ink::Image* label = MakeImage("Label", {0, 0}, {0.5f, 0.5f}, front->gameObject());

  // Along x, Back covers -0.6 to 0.6, Front -0.1 to 1.1 and the label 0.25 to 0.75. The point
  // {0.4, 0.5} lies on both buttons but above the label, which ends at y = 0.25.
  EXPECT_EQ(Under({0.5f, 0}), label->gameObject()) << "a child lies over its parent";
  EXPECT_EQ(Under({0.4f, 0.5f}), front->gameObject()) << "a later sibling lies over an earlier one";
  EXPECT_EQ(Under({-0.4f, 0}), back->gameObject());
  EXPECT_EQ(Under({2.5f, 2.5f}), panel->gameObject()) << "a panel's background blocks too";
  EXPECT_EQ(Under({3.5f, 0}), nullptr);

  front->interactable = false;
  EXPECT_EQ(Under({0.4f, 0.5f}), back->gameObject()) << "a disabled button lets the pointer through";
  EXPECT_EQ(Under({0.5f, 0}), back->gameObject()) << "and so does the label on it";
  front->interactable = true;
  label->raycastTarget = false;
  EXPECT_EQ(Under({0.5f, 0}), front->gameObject());
  front->interactable = false;
  back->gameObject()->SetActive(false);
  EXPECT_EQ(Under({-0.4f, 0}), panel->gameObject());
  panel->SetEnabled(false);
  EXPECT_EQ(Under({2.5f, 2.5f}), nullptr);

  // A higher sorting order wins over the hierarchy.
  panel->SetEnabled(true);
  panel->sortingOrder = 1;
  EXPECT_EQ(Under({0.5f, 0}), panel->gameObject());
}

// A control popping in starts at a scale of 0: it must not catch taps meant elsewhere.
TEST_F(UIEventServiceTest, AControlScaledToNothingIsHitNowhere) {
  ink::Button* gear = MakeButton("Gear", {-2, 4});
  // Made after Gear, so it would win if it were wrongly hit there. A scale of 0 has no inverse,
  // and a careless mapping of a world point into local space could land inside the button from
  // anywhere, hence the probe far away at Gear.
  ink::Button* popping = MakeButton("Popping", {1, -3});
  for (ink::Vec3 scale : {ink::Vec3{0, 0, 1}, ink::Vec3{0, 1, 1}, ink::Vec3{1, 0, 1}}) {
    popping->transform().SetLocalScale(scale);
    EXPECT_EQ(Under({-2, 4}), gear->gameObject());
    EXPECT_EQ(Under({1, -3}), nullptr);
  }
  popping->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(Under({1, -3}), popping->gameObject()) << "a small one is hit again";
}

TEST_F(UIEventServiceTest, AClickBoundByNameCallsItsHandlerOnceAndDraggingOffCancels) {
  ASSERT_NE(ink::Resources::LoadFromText(R"({"name": "Home", "components": [{"type": "Canvas"}], "children": [
        {"name": "Navigator", "components": [{"type": "Navigator"}]},
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -2], "size": [1.2, 1.2]},
          {"type": "Image", "imageType": "Filled", "cornerRadius": 0.2},
          {"type": "Button", "onClick": [{"target": "Navigator", "method": "PlayClick"}]}]}]})",
                                         "Scenes/ClickTest"),
            nullptr);
  ink::GameObject* home = ink::Instantiate(ink::Resources::Load("Scenes/ClickTest"));
  // The fixture has an object named Navigator too, so counting on this one shows that the binding
  // found its target inside the instantiated scene.
  auto* homeNavigator = home->transform.Find("Navigator")->gameObject()->GetComponent<Navigator>();
  auto* play = home->transform.Find("Play")->gameObject()->GetComponent<ink::Button>();
  int listened = 0;
  play->onClick.AddListener([&] { ++listened; });

  Tap({0.3f, -2});
  EXPECT_EQ(homeNavigator->plays, 1);
  EXPECT_EQ(listened, 1);

  Tap({0, -2}, {0, 2});  // pressed on the button, released elsewhere
  Tap({0, 2}, {0, -2});  // pressed elsewhere, released on the button
  EXPECT_EQ(homeNavigator->plays, 1);

  play->onClick.RemoveAllListeners();
  Tap({0, -2});
  EXPECT_EQ(homeNavigator->plays, 2) << "the scene's binding outlives the run-time listeners";
  EXPECT_EQ(listened, 1);
}

TEST_F(UIEventServiceTest, ClicksBubbleToTheNearestHandlerWhichLearnsWhatWasHit) {
  // A dimmed background that closes when tapped outside its box.
  ink::Image* background = MakeImage("Background", {0, 0}, {7.2f, 12.8f});
  auto* notes = background->gameObject()->AddComponent<ClickNotes>();
  ink::Image* box = MakeImage("Box", {0, 0}, {4, 4}, background->gameObject());
  ink::Button* ok = MakeButton("Ok", {0, -1}, box->gameObject());

  // The first tap is outside the 4 x 4 box, the second inside it but off Ok. Box has no click
  // handler, so its click climbs to Background while the event still names Box. The third stops at
  // the button and adds no entry.
  Tap({0, 5});
  Tap({1.5f, 1.5f});
  Tap({0, -1});
  EXPECT_EQ(notes->hits, (std::vector<std::string>{"Background", "Box"})) << "the button took its own click";
  (void)ok;
}

TEST_F(UIEventServiceTest, ADisabledButtonWithARefusalTakesTheTapAndAnswersIt) {
  ink::Button* back = MakeButton("Back", {0, 0});
  // Lies over Back at the same place, so Back can be clicked only if the tap passes through.
  ink::Button* locked = MakeButton("Locked", {0, 0});
  int backClicks = 0, refusals = 0;
  back->onClick.AddListener([&] { ++backClicks; });
  locked->onClick.bindings.push_back({navigatorObject, "PlayClick", {}});
  locked->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(backClicks, 1) << "without a refusal the tap goes through";
  locked->onRefused.bindings.push_back({navigatorObject, "PlayClick", {}});
  locked->onRefused.AddListener([&] { ++refusals; });
  Tap({0, 0});
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(refusals, 1);
  // Both events bind the same method, so the count would be 2 here if the click had run as well.
  EXPECT_EQ(navigator->plays, 1) << "the refusal's binding ran, not the click";
  // A refused tap counts as the last click too.
  EXPECT_EQ(ink::UI::LastClicked(), locked->gameObject());
  locked->interactable = true;
  Tap({0, 0});
  EXPECT_EQ(refusals, 1) << "an interactable button clicks";
  EXPECT_EQ(navigator->plays, 2);
}

TEST_F(UIEventServiceTest, HandlersMayDestroyTheirButtonAndBrokenBindingsOnlyWarn) {
  ink::Button* once = MakeButton("Once", {0, 0});
  once->onClick.AddListener([&] { ink::Destroy(once->gameObject()); });
  // Navigator registers no such method. Together with the listener that destroys the button, one
  // tap meets both cases.
  once->onClick.bindings.push_back({navigatorObject, "NoSuchClick", {}});
  ink::LogCapture log;
  Tap({0, 0});
  EXPECT_TRUE(log.HasPart("NoSuchClick"));
  // Goes by position, since `once` no longer points to a live button.
  Tap({0, 0});
  EXPECT_EQ(Under({0, 0}), nullptr);
}

TEST_F(UIEventServiceTest, ObjectUnderPointerReadsTheCurrentPointer) {
  ink::Button* play = MakeButton("Play", {1, 1});
  ink::Input::InjectPointer(ink::PointerPhase::Move, ScreenOf({1, 1}));
  engine.Frame();
  EXPECT_EQ(ink::UI::ObjectUnderPointer(), play->gameObject());
  EXPECT_TRUE(ink::UI::IsPointerOverUI());
  // Still inside the 7.2 x 12.8 view but off the button: the bare canvas does not count as UI.
  ink::Input::InjectPointer(ink::PointerPhase::Move, ScreenOf({-3, -5}));
  engine.Frame();
  EXPECT_FALSE(ink::UI::IsPointerOverUI());
}

}  // namespace
