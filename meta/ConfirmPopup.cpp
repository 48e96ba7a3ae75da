/*
 * Keeps one pending action between a question and its answer. Ask stores it and opens the box,
 * YesClick runs it, NoClick drops it, and both answers hide the popup through Close.
 */
#include "meta/ConfirmPopup.h"

#include <utility>

#include "engine/core/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "meta/ClickSound.h"
#include "meta/PopIn.h"

INK_REGISTER(ConfirmPopup)
void ConfirmPopup::Reflect(ink::TypeBuilder<ConfirmPopup>& t) {
  t.Field("content", &ConfirmPopup::content)
      .Field("titleTxt", &ConfirmPopup::titleTxt)
      .Field("messageTxt", &ConfirmPopup::messageTxt)
      .Field("yesTxt", &ConfirmPopup::yesTxt)
      .Method("YesClick", &ConfirmPopup::YesClick)
      .Method("NoClick", &ConfirmPopup::NoClick);
}

namespace {
void SetText(const ink::Ref<ink::Text>& label, const std::string& text) {
  if (auto* l = label.get()) l->text = text;
}
}  // namespace

void ConfirmPopup::Ask(const std::string& title, const std::string& message, const std::string& yes,
                       std::function<void()> onYes) {
  // A new question replaces the action of an unanswered one, which then never runs.
  onYes_ = std::move(onYes);
  SetText(titleTxt, title);
  SetText(messageTxt, message);
  SetText(yesTxt, yes);
  gameObject()->SetActive(true);
  if (auto* box = content.get()) PopIn(*box, 0.5f, 1.05f, 0.2f, 0.08f);
}

void ConfirmPopup::YesClick() {
  PlayClickSound();
  // Taken first: the step may ask again, and a second tap must not repeat it.
  auto onYes = std::exchange(onYes_, nullptr);
  // Closing comes before the action: the other way round, a question asked by the action would be
  // hidden at once.
  Close();
  if (onYes) onYes();
}

void ConfirmPopup::NoClick() {
  PlayClickSound();
  onYes_ = nullptr;
  Close();
}

void ConfirmPopup::OnPointerClick(const ink::PointerEventData& event) {
  // Only a tap whose topmost hit is the popup object itself counts as a no; one on a child is
  // ignored.
  if (event.pointerCurrentRaycast.get() == gameObject()) NoClick();
}

void ConfirmPopup::Close() {
  if (auto* box = content.get()) ink::DOKill(box);
  gameObject()->SetActive(false);
}
