// First encounters: the first level that shows something the player has not met yet (a
// bomb, a spider, a black hole, a fan, a portal, ice, a no-draw zone, a mover, a line
// that fades) opens a card with its picture and one line on what it does. Each card
// shows once per player (the store's "tips_seen"); a tap dismisses it, the next new one
// follows, and drawing waits until the last is gone.
//
// Only levels the player opens through the screens ask for cards (UINavigation's level
// loading); sim, verify, --level and the editor's test play start levels directly and
// never meet one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/ui/pointer_events.h"

namespace ink {
class Image;
class Sprite;
class Text;
}  // namespace ink

class TipCard : public ink::Component, public ink::IPointerClickHandler {
  INK_COMPONENT(TipCard)

 public:
  ink::Ref<ink::GameObject> content;  // the card, popped in
  ink::Ref<ink::Image> picture;
  ink::Ref<ink::Text> line;
  // One picture for each tip, in the order of Tips().
  std::vector<std::shared_ptr<ink::Sprite>> pictures;

  struct Tip {
    const char* name;
    const char* line;
    bool (*foundIn)(const ink::GameObject& level);
  };
  // Every tip, in the order they are shown; a tip's bit in "tips_seen" is its place here.
  static const std::vector<Tip>& Tips();
  // The tips `level` calls for, seen or not, by their place in Tips().
  static std::vector<int> TipsFor(const ink::GameObject& level);

  // Opens the cards `level` calls for that the player has not seen; false when none.
  bool ShowFor(const ink::GameObject& level);
  // The card in front goes (it counts as seen); the next follows, or drawing may start.
  void Dismiss();
  void OnPointerClick(const ink::PointerEventData& event) override;

 private:
  void ShowNext();  // the first waiting card, taken off the queue
  void ShowCard(int tip);
  std::vector<int> waiting_;  // cards still to show after the one in front
};
