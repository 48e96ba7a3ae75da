/*
 * Ties one level's parts together. On waking it hooks the drawing controller, places the side
 * borders, adds two helper components where they are missing and prepares the hint. The end of the
 * stroke then starts the hives, frees the dogs and is passed on through OnDrawComplete. Losses
 * travel the other way: an explosion effect plays for half a second before GameManager is told to
 * end the level. References are fetched and tested at each use, so a level may leave some of its
 * parts unset.
 */
#include "flow/LevelController.h"

#include <algorithm>

#include "characters/BeeSpawnerController.h"
#include "characters/Player.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "flow/GameManager.h"
#include "flow/HintOutline.h"
#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "hazards/MotionCues.h"
#include "hazards/SoilBelow.h"

INK_REGISTER(LevelController)
void LevelController::Reflect(ink::TypeBuilder<LevelController>& t) {
  // The registered names need not match the members: "LineLenghLimit" fills inkLimit.
  t.OncePerTemplate()
      .Field("countOfBeePerBeehive", &LevelController::countOfBeePerBeehive)
      .Field("isPlayerFreezeAfterDraw", &LevelController::isPlayerFreezeAfterDraw)
      .Field("LineLenghLimit", &LevelController::inkLimit)
      .Field("beeSpawnLst", &LevelController::beeSpawnLst)
      .CopiedField("ExplosionFX", &LevelController::ExplosionFX)
      .CopiedField("borderLeft", &LevelController::borderLeft)
      .CopiedField("borderRight", &LevelController::borderRight)
      .Field("hint", &LevelController::hint)
      .Field("player", &LevelController::player)
      .Field("draw", &LevelController::draw)
      .Field("IsSpiderHit", static_cast<bool LevelController::*>(&LevelController::IsSpiderHit))
      .Method("ShowHint", &LevelController::ShowHint)
      .Method("HideHint", &LevelController::HideHint)
      .Method("DesTroyAll", &LevelController::DesTroyAll);
}

void LevelController::Awake() {
  IsSpiderHit = false;
  if (auto* d = draw.get()) {
    // The callback is kept by the drawing controller, so it holds a Ref and does nothing if this
    // controller is gone by then.
    ink::Ref<LevelController> self(this);
    d->SetCallbackDrawComplete([self] {
      if (auto* lc = self.get()) lc->OnStrokeComplete();
    });
  }
  PlaceBorders();
  // A level that already carries these components keeps its own instead of getting a second one.
  if (!GetComponent<MotionCues>()) gameObject()->AddComponent<MotionCues>();
  if (!GetComponent<SoilBelow>()) gameObject()->AddComponent<SoilBelow>();
  if (auto* h = hint.get()) OutlineHint(*h);
  // Only the first level shows its hint without a rewarded video.
  if (auto* h = hint.get()) h->SetActive(ink::Prefs::GetInt(Data::CURRENT_LEVEL, 0) == 0);
}

// The listeners run last, so they find drawing switched off and, when isPlayerFreezeAfterDraw is
// set, the dogs' bodies already dynamic. One list of dogs, taken at the start, serves both the
// hives and the release.
void LevelController::OnStrokeComplete() {
  const std::vector<Player*> dogs = GetAllPlayer();
  for (auto& hive : beeSpawnLst)
    if (auto* h = hive.get()) h->Spawn(countOfBeePerBeehive, dogs);
  if (auto* d = draw.get()) d->SetEnabled(false);
  if (isPlayerFreezeAfterDraw)
    for (Player* dog : dogs)
      if (auto* body = dog->GetComponent<ink::Rigidbody2D>()) body->bodyType = ink::RigidbodyType2D::Dynamic;
  if (!OnDrawComplete.empty()) OnDrawComplete.Invoke();
}

void LevelController::PlaceBorders() {
  ink::Camera* cam = ink::Camera::main();
  if (!cam) return;
  // The screen's far corner in world units. Its x is used for one border and its negative for the
  // other, which mirrors them about the level's own x = 0.
  const ink::Vec3 corner = cam->ScreenToWorldPoint(
      {static_cast<float>(ink::Screen::width()), static_cast<float>(ink::Screen::height()), 0});
  auto place = [this](const ink::Ref<ink::GameObject>& original, ink::Vec3 local) -> ink::GameObject* {
    auto* t = original.get();
    if (!t) return nullptr;
    ink::GameObject* copy = ink::Instantiate(t, &transform());
    copy->transform.SetLocalScale({1, 1, 1});
    copy->transform.SetLocalPosition(local);
    return copy;
  };
  // borderLeft goes to the positive x of the corner and borderRight to the negative one, so code
  // that needs a side must go by position and not by name.
  borderCopies_[0] = place(borderLeft, {corner.x, corner.y, 0});
  borderCopies_[1] = place(borderRight, {-corner.x, corner.y, 0});
}

// Read from the borders where they stand now: the level is scaled and moved after its
// controller wakes.
SideLimits LevelController::DrawableSpan() const {
  SideLimits span;
  const float middle = transform().position().x;
  for (const auto& ref : borderCopies_) {
    ink::GameObject* border = ref.get();
    if (!border) continue;
    // The face towards the middle of the level: the box's nearer side, or the object's
    // own position without a box.
    float face = border->transform.position().x;
    // TransformPoint brings in the border's position and scale. An unscaled border at x = 5 with a
    // box 1 wide and no offset has sides at 4.5 and 5.5; with the middle at 0, the face is 4.5.
    if (auto* box = border->GetComponent<ink::BoxCollider2D>()) {
      const float a = border->transform.TransformPoint({box->offset.x - box->size.x / 2, 0, 0}).x;
      const float b = border->transform.TransformPoint({box->offset.x + box->size.x / 2, 0, 0}).x;
      face = face > middle ? std::min(a, b) : std::max(a, b);
    }
    // The side is chosen by where the face stands, and min and max can only narrow the span. A
    // side without a border keeps the limit SideLimits starts with.
    if (face > middle)
      span.right = std::min(span.right, face);
    else
      span.left = std::max(span.left, face);
  }
  return span;
}

std::vector<ink::GameObject*> LevelController::Dogs() const {
  std::vector<ink::GameObject*> dogs;
  for (Player* p : GetAllPlayer()) dogs.push_back(p->gameObject());
  return dogs;
}

void LevelController::StopDraw() {
  if (auto* d = draw.get()) d->StopDraw();
}

void LevelController::StopSpawnBee() {
  for (auto& hive : beeSpawnLst)
    if (auto* h = hive.get()) h->StopAllCoroutines();
}

void LevelController::ShowHint() {
  if (auto* h = hint.get()) h->SetActive(true);
}

void LevelController::HideHint() {
  if (auto* h = hint.get()) h->SetActive(false);
}

void LevelController::HitFX(ink::GameObject* hitObj) {
  StartCoroutine(IE_FadeFX(ink::Ref<ink::GameObject>(hitObj)));
}

ink::GameObject* LevelController::CopyEffect(ink::Vec3 worldPosition, float scale) {
  auto* fx = ExplosionFX.get();
  if (!fx) return nullptr;
  ink::GameObject* copy = ink::Instantiate(fx, &transform());
  copy->transform.SetPosition(worldPosition);
  copy->transform.SetLocalScale({scale, scale, scale});
  return copy;
}

// Swaps the object for an explosion at 0.8 scale, then reports the loss half a second later. An
// object already gone ends the routine before Lose is reached.
ink::Routine LevelController::IE_FadeFX(ink::Ref<ink::GameObject> hitObj) {
  auto* target = hitObj.get();
  if (!target) co_return;
  ink::Ref<ink::GameObject> fx(CopyEffect(target->transform.position(), 0.8f));
  target->SetActive(false);
  co_await ink::WaitForSeconds(0.5);
  if (auto* gm = GameManager::Instance.get()) gm->Lose();
  ink::Destroy(fx.get());
}

// The cause is reported before the fades start, since their calls to Lose come only after the
// wait. Each dog has its own fade, so a level with three dogs calls Lose three times; with none,
// no Lose comes from here.
void LevelController::DesTroyAll() {
  if (auto* gm = GameManager::Instance.get()) gm->ReportLoss(LossCause::Bomb);
  for (Player* dog : GetAllPlayer()) StartCoroutine(IE_FadeFX(ink::Ref<ink::GameObject>(dog->gameObject())));
  if (auto* gm = GameManager::Instance.get()) gm->RemoveAllBee();
  for (auto& hive : beeSpawnLst)
    if (auto* h = hive.get()) h->StopSpawn();
  StartCoroutine(IE_BigExplosion());
}

ink::Routine LevelController::IE_BigExplosion() {
  // The large blast is centred on the world's origin, not on the bomb or the level.
  ink::Ref<ink::GameObject> fx(CopyEffect({0, 0, 0}, 3.0f));
  co_await ink::WaitForSeconds(0.5);
  ink::Destroy(fx.get());
}

// Not capped: 4 units of a limit of 10 give 0.4, and 12 would give 1.2. A limit of zero or less
// gives 0 instead of a division by zero.
float LevelController::lengthProcess() const {
  auto* d = draw.get();
  return d && inkLimit > 0 ? d->lineLength / inkLimit : 0.0f;
}

// Skips references that are unset or gone, so callers need no null test. The pointers are raw: use
// them at once and do not keep them across a wait.
std::vector<Player*> LevelController::GetAllPlayer() const {
  std::vector<Player*> dogs;
  for (auto& p : player)
    if (auto* dog = p.get()) dogs.push_back(dog);
  return dogs;
}
