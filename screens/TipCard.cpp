/*
 * Works out which kinds of hazard a level holds and opens a card for each kind the player has not
 * met. TipsFor runs the test of every entry in Tips(), ShowFor drops those whose bit is set in the
 * store, and the rest wait in waiting_. ShowNext moves the front one to ShowCard; Dismiss repeats
 * that until the queue is empty, then hides the card and gives drawing back. A tip is known
 * throughout by its place in the table, which picks its text, its picture and its stored bit.
 */
#include "screens/TipCard.h"

#include "engine/core/reflect.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "drawing/DrawingManager.h"
#include "flow/GameManager.h"
#include "hazards/BlackHoleController.h"
#include "hazards/BombController.h"
#include "hazards/FanController.h"
#include "hazards/ForbidController.h"
#include "hazards/IceTrigger.h"
#include "hazards/MoveFollowTargetX.h"
#include "hazards/Shuttle.h"
#include "hazards/SpiderController.h"
#include "hazards/Teleport.h"
#include "meta/ClickSound.h"
#include "meta/PopIn.h"
#include "vocabulary/Data.h"

INK_REGISTER(TipCard)
void TipCard::Reflect(ink::TypeBuilder<TipCard>& t) {
  t.Field("content", &TipCard::content)
      .Field("picture", &TipCard::picture)
      .Field("line", &TipCard::line)
      .Field("pictures", &TipCard::pictures)
      .Method("Dismiss", &TipCard::Dismiss);
}

namespace {
// A template so that each component type yields a plain function whose address fits Tip::foundIn.
template <class T>
bool Has(const ink::GameObject& level) {
  return !level.GetComponentsInChildren<T>(true).empty();
}

bool HasMover(const ink::GameObject& level) { return Has<Shuttle>(level) || Has<MoveFollowTargetX>(level); }

// One pen with a lifeTime above zero is enough; zero or less does not count as fading.
bool HasFadingLine(const ink::GameObject& level) {
  for (const DrawingManager* pen : level.GetComponentsInChildren<DrawingManager>(true))
    if (pen->lifeTime > 0) return true;
  return false;
}

void SetDrawing(bool canDraw) {
  if (auto* gm = GameManager::Instance.get()) gm->CanDraw = canDraw;
}
}  // namespace

// Places are kept in players' stores as bits, so a new tip goes at the end: inserting or
// reordering would make old bits stand for other tips. "fan" is at place 3 and owns bit value 8.
const std::vector<TipCard::Tip>& TipCard::Tips() {
  static const std::vector<Tip> tips = {
      {"bomb", "The bomb falls and blows up\nonce your line is drawn.\nShield the dog from the blast.",
       &Has<BombController>},
      {"spider", "The spider drops and hauls up\nwhat it catches first:\nthe dog or your line.",
       &Has<SpiderController>},
      {"black hole", "The black hole pulls\nthe dog in. Hold the dog\nback with your line.", &Has<BlackHoleController>},
      {"fan", "The fan blows your line away.\nLean it on the ground\nor a wall.", &Has<FanController>},
      {"portal", "What goes into a portal\ncomes out of the other one.\nBees too!", &Has<Teleport>},
      {"ice", "Ice breaks when a bee or\nthe dog touches it.\nYour line does not crack it.", &Has<IceTrigger>},
      {"no-draw", "You cannot draw\nin the red zone.", &Has<ForbidController>},
      {"mover", "Some things start to move\nonce your line is drawn.\nThink where they will go.", &HasMover},
      {"fading line", "Here your line fades away\nafter a few seconds. The dog\nmust be safe by then.",
       &HasFadingLine},
  };
  return tips;
}

std::vector<int> TipCard::TipsFor(const ink::GameObject& level) {
  std::vector<int> found;
  const auto& tips = Tips();
  for (int i = 0; i < static_cast<int>(tips.size()); ++i)
    if (tips[static_cast<size_t>(i)].foundIn(level)) found.push_back(i);
  return found;
}

// With a bomb and a fan in the level TipsFor gives 0 and 3; a stored 1 rules out the bomb and only
// 3 is queued. Clearing first drops cards left over from an earlier level.
bool TipCard::ShowFor(const ink::GameObject& level) {
  const int seen = ink::Prefs::GetInt(Data::TIPS_SEEN, 0);
  waiting_.clear();
  for (int tip : TipsFor(level))
    if (!(seen & (1 << tip))) waiting_.push_back(tip);
  if (waiting_.empty()) return false;
  ShowNext();
  return true;
}

// Needs a non-empty queue, which both callers check first.
void TipCard::ShowNext() {
  const int tip = waiting_.front();
  waiting_.erase(waiting_.begin());
  ShowCard(tip);
}

void TipCard::ShowCard(int tip) {
  // Seen once shown: a card closed by leaving the level does not come back.
  ink::Prefs::SetInt(Data::TIPS_SEEN, ink::Prefs::GetInt(Data::TIPS_SEEN, 0) | (1 << tip));
  if (auto* l = line.get()) l->text = Tips()[static_cast<size_t>(tip)].line;
  // With fewer pictures than tips, the card keeps the sprite it had.
  if (auto* p = picture.get(); p && tip < static_cast<int>(pictures.size())) p->sprite = pictures[static_cast<size_t>(tip)];
  SetDrawing(false);
  gameObject()->SetActive(true);
  if (auto* box = content.get()) PopIn(*box, 0.6f, 1.05f, 0.2f, 0.08f);
}

void TipCard::Dismiss() {
  // A call while the card is closed must neither click nor switch drawing on.
  if (!gameObject()->activeSelf()) return;
  PlayClickSound();
  // The card stays open and drawing stays off between two tips.
  if (!waiting_.empty()) return ShowNext();
  if (auto* box = content.get()) ink::DOKill(box);
  gameObject()->SetActive(false);
  SetDrawing(true);
}

void TipCard::OnPointerClick(const ink::PointerEventData&) { Dismiss(); }
