/*
 * Shows simulated ads as interface objects in the running engine: two full-screen cards and a
 * banner strip under one root, built when first needed. Showing a card points its close button at
 * the given service, activates the card and captures the pointer; HideFullScreen reverses this for
 * both cards. The close actions and the countdown hold a plain pointer to the service, so it must
 * stay alive while its card is up.
 */
#include "engine/services/ad_panels.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/input/input_service.h"
#include "engine/services/simulated_ad_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ink::services {

// Only label is reflected; service is a run-time pointer that AdPanels sets and clears.
INK_REGISTER(AdCountdown)
void AdCountdown::Reflect(TypeBuilder<AdCountdown>& t) { t.Field("label", &AdCountdown::label); }

void AdCountdown::Update() {
  Text* text = label.get();
  if (!service || !text) return;
  if (service->rewardEarned()) {
    text->text = "Reward earned";
  } else {
    // Rounded up, so 4.2 seconds left reads "5 s" and the count does not show 0 while part of a
    // second remains.
    text->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(service->RewardSecondsLeft()))) + " s";
  }
}

namespace {

constexpr int kBannerOrder = 32000;  // over every screen of the game
// The cards use 32100 to 32103 and the banner 32000 and 32001, so a full-screen ad covers the
// banner too.
constexpr int kFullScreenOrder = 32100;

// Along an axis where the two anchors differ, the size adds to the span between them: Card fills
// its parent with anchors {0, 0} and {1, 1} and a size of {0, 0}.
struct Box {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{1, 1};
};

GameObject* Place(const std::string& name, GameObject* parent, const Box& box) {
  GameObject* g = Engine::Current().CreateObject(name);
  g->transform.SetParent(&parent->transform, false);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(box.anchorMin, box.anchorMax);
  rt->SetPivot(box.pivot);
  rt->SetSize(box.size);
  rt->SetAnchoredPosition(box.position);
  return g;
}

Image* Fill(GameObject* g, Color color, int order, float cornerRadius = 0) {
  auto* image = g->AddComponent<Image>();
  image->color = color;
  image->sortingOrder = order;
  image->cornerRadius = cornerRadius;
  return image;
}

Text* Label(GameObject* parent, const std::string& text, Vec2 position, float fontSize, Color color, int order) {
  // The box is 1.6 times the font size high: a size of 0.5 gives 0.8.
  GameObject* g = Place("Label", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {6.4f, fontSize * 1.6f}});
  auto* label = g->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->sortingOrder = order;
  // The close button's "X" lies over the button; as a raycast target it would stand between the
  // pointer and the button.
  label->raycastTarget = false;
  return label;
}

// A full-screen card with a title and a close button at the top right.
GameObject* Card(GameObject* root, const std::string& name, const std::string& title, Color background,
                 Ref<GameObject>& close) {
  GameObject* card = Place(name, root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Fill(card, background, kFullScreenOrder);
  Label(card, title, {0, 2.2f}, 0.48f, Color::White(), kFullScreenOrder + 1);
  Label(card, "simulated ad - no network", {0, 1.5f}, 0.26f, {0.8f, 0.84f, 0.95f, 1}, kFullScreenOrder + 1);
  GameObject* button = Place("Close", card, {{1, 1}, {1, 1}, {1, 1}, {-0.3f, -0.3f}, {0.9f, 0.9f}});
  // A radius of 0.45 is half the button's side of 0.9, which makes it a circle.
  Fill(button, {0.95f, 0.95f, 0.97f, 1}, kFullScreenOrder + 2, 0.45f);
  button->AddComponent<Button>();
  Label(button, "X", {0, 0}, 0.46f, {0.15f, 0.15f, 0.2f, 1}, kFullScreenOrder + 3);
  close = button;
  card->SetActive(false);
  return card;
}

// The cards are reused, so the earlier listener is removed first; otherwise a second showing would
// run the close action twice, once for the service of the first. Without a button, nothing
// happens.
void ListenOnce(const Ref<GameObject>& button, std::function<void()> action) {
  if (auto* b = button ? button->GetComponent<Button>() : nullptr) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(action));
  }
}

}  // namespace

AdPanels::~AdPanels() {
  // The engine may already be gone when the panels are destroyed, and root_ is empty if no ad was
  // ever shown.
  if (Engine::HasCurrent())
    if (GameObject* root = root_.get()) Engine::Current().Destroy(root);
}

void AdPanels::Build() {
  if (root_) return;
  Engine& engine = Engine::Current();
  GameObject* root = engine.CreateObject("SimulatedAds");
  auto* rt = root->AddComponent<RectTransform>();
  rt->SetSize({7.2f, 12.8f});
  root->AddComponent<Canvas>();
  // Marking the root is enough, since the panels hang under it.
  engine.KeepAcrossLoads(root);
  root_ = root;

  interstitial_ = Card(root, "Interstitial", "Simulated interstitial", {0.09f, 0.12f, 0.24f, 1}, interstitialClose_);
  rewardedVideo_ = Card(root, "RewardedVideo", "Simulated rewarded video", {0.2f, 0.09f, 0.24f, 1}, rewardedClose_);
  // Starts empty; ShowRewardedVideo fills it before the card appears.
  Text* countdownLabel = Label(rewardedVideo_.get(), "", {0, -0.4f}, 0.56f, {1, 0.85f, 0.3f, 1}, kFullScreenOrder + 1);
  countdown_ = rewardedVideo_->AddComponent<AdCountdown>();
  countdown_->label = countdownLabel;

  // Anchored to both bottom corners, so it spans the parent's width with a size of 0 in x.
  GameObject* strip = Place("Banner", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}});
  Fill(strip, {0.98f, 0.82f, 0.25f, 1}, kBannerOrder);
  Label(strip, "Simulated banner", {0, 0}, 0.34f, {0.2f, 0.15f, 0.05f, 1}, kBannerOrder + 1);
  strip->SetActive(false);
  banner_ = strip;
}

void AdPanels::ShowInterstitial(SimulatedAdMediation& service) {
  Build();
  SimulatedAdMediation* s = &service;
  ListenOnce(interstitialClose_, [s] { s->CloseInterstitial(); });
  interstitial_->SetActive(true);
  Engine::Current().Service<InputService>().SetPointerCaptured(true);
}

void AdPanels::ShowRewardedVideo(SimulatedAdMediation& service) {
  Build();
  SimulatedAdMediation* s = &service;
  ListenOnce(rewardedClose_, [s] { s->CloseRewardedVideo(); });
  countdown_->service = s;
  // Run once by hand, after service is set, so the card does not open with an empty text or the
  // one left from the last video.
  countdown_->Update();
  rewardedVideo_->SetActive(true);
  Engine::Current().Service<InputService>().SetPointerCaptured(true);
}

// Both cards are tried because the caller does not say which is up, and the null checks let this
// run before Build. Clearing service stops the countdown from reading it.
void AdPanels::HideFullScreen() {
  if (GameObject* g = interstitial_.get()) g->SetActive(false);
  if (GameObject* g = rewardedVideo_.get()) g->SetActive(false);
  if (AdCountdown* c = countdown_.get()) c->service = nullptr;
  Engine::Current().Service<InputService>().SetPointerCaptured(false);
}

void AdPanels::SetBannerVisible(bool visible) {
  // Hiding a banner that was never made should not build the panels.
  if (!visible && !root_) return;
  Build();
  banner_->SetActive(visible);
}

}  // namespace ink::services
