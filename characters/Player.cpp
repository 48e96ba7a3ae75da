/*
 * Runs the dog's side of a level, from putting on a skin to turning touches into a face, sounds
 * and a loss. OnCollisionEnter2D and GetHit set status and then call SetAnimation, which also
 * starts that face's effects, so calling it again repeats them. The hit face leads to
 * PlaySession::Lose through a delayed coroutine, while the worried face passes the dog to
 * LevelContext::HitFX.
 */
#include "characters/Player.h"

#include <random>

#include "audio/SoundController.h"
#include "characters/AimRandom.h"
#include "characters/DogSkins.h"
#include "audio/Vibration.h"
#include "engine/core/reflect.h"
#include "vocabulary/Data.h"
#include "vocabulary/PlaySession.h"
#include "vocabulary/LevelContext.h"
#include "vocabulary/Tag.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/store/prefs.h"
#include "vocabulary/Explosive.h"

INK_ENUM_NAMES(FaceStatus, "idle", "worried", "hit")
INK_REGISTER(Player)

void Player::Reflect(ink::TypeBuilder<Player>& t) {
  t.Field("lvController", &Player::lvController)
      .Field("randomTarget", &Player::randomTarget)
      .CopiedField("skins", &Player::skins)
      .Method("GetHit", &Player::GetHit);
}

namespace {

void VibrateIfOn() {
  if (ink::Prefs::GetInt(Data::IS_VIBRATE_ON, 0) > 0) Vibration::Vibrate(100);
}

}  // namespace

ink::Vec2 Player::RandomTarget() const {
  // Dead references are dropped before the draw, so each remaining point is equally likely.
  // Without any, the generator is not advanced.
  std::vector<ink::GameObject*> live;
  for (const auto& r : randomTarget)
    if (ink::GameObject* g = r.get()) live.push_back(g);
  if (live.empty()) return FirstTarget();
  std::uniform_int_distribution<size_t> pick(0, live.size() - 1);
  return live[pick(AimRandom())]->transform.position().xy();
}

ink::Vec2 Player::FirstTarget() const { return transform().position().xy(); }

// Takes the same path as a worried collision, but without the stage and repeat checks and without
// setting isLose.
void Player::GetHit() {
  status = FaceStatus::worried;
  SetAnimation();
}

void Player::Awake() {
  isLose = false;
  status = FaceStatus::idle;
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](Player& p) {
    if (auto* rb = p.GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  });
}

void Player::Start() {
  size_t index = static_cast<size_t>(DogSkins::Worn());
  // A skin with no template falls back to skin 0; the second check then catches an empty list or a
  // missing skin 0.
  if (index >= skins.size() || !skins[index]) index = 0;
  if (index >= skins.size() || !skins[index]) {
    ink::Log::Warning("Player \"" + gameObject()->name + "\" has no skin template; it stays undressed");
    return;
  }
  ink::GameObject* copy = ink::Instantiate(skins[index].get(), &transform());
  copy->transform.SetLocalScale({1, 1, 1});
  copy->transform.SetLocalPosition({0, 0, 0});
  animator = copy->GetComponentInChildren<ink::Animator>(true);
  // The animator exists only once the copy does, so the face is first shown here.
  SetAnimation();
}

void Player::SetAnimation() {
  ink::Animator* anim = animator.get();
  switch (status) {
    case FaceStatus::idle:
      if (anim) anim->Play(ANIM_IDLE);
      break;
    case FaceStatus::worried:
      VibrateIfOn();
      SoundController::PlaySoundEffect(&SoundController::DogHitEnemy);
      if (LevelContext* lc = lvController.get()) lc->HitFX(gameObject());
      if (anim) anim->Play(ANIM_CRY_1);
      break;
    case FaceStatus::hit:
      if (anim) anim->Play(ANIM_CRY_2);
      SoundController::PlaySoundEffect(&SoundController::DogHitEnemy);
      VibrateIfOn();
      StartCoroutine(IE_LoseLater());
      break;
  }
}

ink::Routine Player::IE_LoseLater() {
  co_await ink::WaitForSeconds(0.5);
  // The session is looked up after the wait, as it may have gone in the meantime.
  if (PlaySession* gm = PlaySession::Instance.get()) gm->Lose();
}

void Player::OnCollisionEnter2D(const ink::Collision2D& collision) {
  ink::GameObject* other = collision.gameObject();
  const std::int64_t frame = ink::Time::frameCount();
  // Both the toucher and the frame must match: two bees in one frame count separately, and the
  // same bee counts again in a later frame.
  if (other->id() == lastToucher_ && frame == lastTouchFrame_) return;
  lastToucher_ = other->id();
  lastTouchFrame_ = frame;

  PlaySession* gm = PlaySession::Instance.get();
  // Without a session the stage counts as idle, where isLose alone makes the dog ignore touches
  // after the first losing one.
  const GameStage stage = gm ? gm->gameStage : GameStage::idle;
  if (stage == GameStage::win || stage == GameStage::lose) return;
  if (stage == GameStage::idle && isLose) return;

  // The cause is reported before SetAnimation below starts the delayed loss.
  if (gm) {
    if (other->CompareTag(Tag::BEE)) gm->ReportLoss(LossCause::Bees);
    if (other->CompareTag(Tag::ENEMY)) gm->ReportLoss(LossCause::Saw);
    if (other->CompareTag(Tag::THORN)) gm->ReportLoss(LossCause::Spikes);
    if (other->CompareTag(Tag::SPIDER)) gm->ReportLoss(LossCause::Spider);
    if (IsExploding(other)) gm->ReportLoss(LossCause::Bomb);
  }
  if (other->CompareTag(Tag::BEE)) {
    status = FaceStatus::hit;
    // isLose keeps these two sounds to the first losing touch; the face is set either way.
    if (!isLose) {
      SoundController::PlaySoundEffect(&SoundController::BeeHit);
      SoundController::PlaySoundEffect(&SoundController::BeeHitDog);
      isLose = true;
    }
  }
  if (other->CompareTag(Tag::ENEMY) || other->CompareTag(Tag::THORN) || other->CompareTag(Tag::SPIDER) ||
      IsExploding(other)) {
    isLose = true;
    status = FaceStatus::worried;
  }
  // Runs for other touchers too: a wall leaves status alone, so the current face is played again.
  SetAnimation();
}
