/*
 * Flies a bee in two stages, first by a tween and then by a physics joint. Init starts the tween
 * to the assembly point, and its completion raises the flags that let FixedUpdate set the joint's
 * target: a short step toward the dog while far off, aimPoint once close. Update and collisions
 * choose new aim points. Before Init has set targetDog and player, FixedUpdate and Update return
 * early.
 */
#include "characters/BeeMovement.h"

#include <cmath>

#include "audio/SoundController.h"
#include "characters/Player.h"
#include "characters/SwarmMath.h"
#include "engine/core/reflect.h"
#include "vocabulary/PlaySession.h"
#include "vocabulary/Tag.h"
#include "engine/core/engine.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "vocabulary/Explosive.h"

INK_REGISTER(BeeMovement)

void BeeMovement::Reflect(ink::TypeBuilder<BeeMovement>& t) {
  t.Field("moveSpeed", &BeeMovement::moveSpeed)
      .Field("animator", &BeeMovement::animator)
      .Field("mAnimationName", &BeeMovement::animationName);
}

void BeeMovement::Awake() { rig = GetComponent<ink::Rigidbody2D>(); }

void BeeMovement::Init(ink::GameObject* lookAt1, LevelContext*, ink::GameObject* lookAt2) {
  SoundController::PlaySoundEffect(&SoundController::BeeSound);
  if (ink::Animator* a = animator.get()) a->Play(animationName);
  assemblyPoint = lookAt1;
  targetJoint = GetComponent<ink::TargetJoint2D>();
  completeMoveCase = isForceToTarget = isCompleteMoveTween = false;
  targetDog = lookAt2;
  player = lookAt2 ? lookAt2->GetComponent<Player>() : nullptr;
  aimPoint = player ? ink::Vec3(player->FirstTarget()) : transform().position();
  aimPoint.z = 0;
  isHitSomething = false;
  timeAlive = 0;

  // The callback goes through a Ref and gives up when it no longer resolves, because the bee may
  // be removed before the tween ends.
  ink::Ref<BeeMovement> self = this;
  // Without an assembly point the tween ends where it starts, so the bee still gets its flags
  // after kFlightOut.
  const ink::Vec3 to = lookAt1 ? lookAt1->transform.position() : transform().position();
  ink::DOMove(transform(), to, kFlightOut).SetEase(ink::Ease::Linear).OnComplete([self] {
    BeeMovement* b = self.get();
    if (!b) return;
    b->completeMoveCase = false;
    b->isCompleteMoveTween = true;
    b->isForceToTarget = true;
    ink::DOKill(b->transform(), false);
  });
}

void BeeMovement::AimAtRandomPoint() {
  if (Player* p = player.get()) aimPoint = ink::Vec3(p->RandomTarget());
  aimPoint.z = 0;
}

void BeeMovement::FixedUpdate() {
  ink::Rigidbody2D* rb = rig.get();
  ink::GameObject* dog = targetDog.get();
  if (!rb || !dog) return;
  const float dt = ink::Time::fixedDeltaTime();
  rb->velocity = swarm::BoundSpeed(rb->velocity);

  ink::GameObject* look = isForceToTarget ? dog : assemblyPoint.get();
  // Turning the bee moves neither it nor the dog: both positions hold for the whole step.
  const ink::Vec3 selfPosition = transform().position();
  const ink::Vec3 dogPosition = dog->transform.position();
  const ink::Vec2 self = selfPosition.xy();
  if (look) {
    const ink::Vec3 lookPosition = look == dog ? dogPosition : look->transform.position();
    const ink::Vec2 u = (lookPosition.xy() - self).Normalized();
    // The added quarter turn chooses which end leads: the sprite's lower end faces the dog, its
    // upper end the assembly point. A dog straight to the right gives atan2 = 0, so wanted is 90.
    const float wanted = std::atan2(u.y, u.x) * ink::kRad2Deg + (isForceToTarget ? 90.0f : -90.0f);
    transform().SetRotation(ink::math::LerpAngle(transform().rotation(), wanted, dt * 10.0f));
  }

  const ink::Vec2 toDog = dogPosition.xy() - self;
  // completeMoveCase latches, so the velocity is zeroed on entering the circle and not on each
  // step inside it. The tween's completion clears it, so a bee that came close during the flight
  // is stopped once more.
  if (toDog.Length() < kCloseIn && !completeMoveCase) {
    rb->velocity = {0, 0};
    completeMoveCase = true;
  }

  ink::TargetJoint2D* joint = targetJoint.get();
  if (isCompleteMoveTween && joint) {
    if (completeMoveCase) {
      joint->target = aimPoint.xy();
    } else {
      // The target stays just ahead of the bee: with moveSpeed 5 and a 0.02 s step it lies 0.1
      // units away. Clamp01 limits the lead to one unit.
      const ink::Vec2 w = (dogPosition - selfPosition).Normalized().xy();
      joint->target = self + w * ink::math::Clamp01(dt * moveSpeed);
    }
  }
}

void BeeMovement::Update() {
  if (!player) return;
  if (!isHitSomething) {
    timeAlive += ink::Time::deltaTime();
    if (timeAlive > kFirstReaim) {
      AimAtRandomPoint();
      // Marks the timed re-aim as done and stops timeAlive from counting; collisions do not set
      // it.
      isHitSomething = true;
    }
  }
  if (ink::Distance(transform().position().xy(), aimPoint.xy()) < kArrive) AimAtRandomPoint();
}

void BeeMovement::OnCollisionEnter2D(const ink::Collision2D& collision) {
  ink::GameObject* other = collision.gameObject();
  if (other->CompareTag(Tag::DOG) || other->CompareTag(Tag::DRAWING_OBJECT) || other->CompareTag(Tag::WALL) ||
      other->CompareTag(Tag::THORN)) {
    // Stop the tween first: a bump during the flight out hands the bee to the joint at once, and a
    // later completion would clear completeMoveCase again.
    ink::DOKill(transform(), false);
    completeMoveCase = isCompleteMoveTween = isForceToTarget = true;
    AimAtRandomPoint();
  } else if (other->CompareTag(Tag::ENEMY) || IsExploding(other)) {
    if (PlaySession* gm = PlaySession::Instance.get()) gm->RemoveBee(gameObject());
  }
}
