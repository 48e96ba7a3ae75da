/*
 * Turns a held finger into a stroke. Update reads the input: a press or a hold starts a stroke
 * through BeginStroke, which spawns its object in StarPrefab, and further held frames add points
 * in DrawVisibleLine. FixedUpdate steers the tip through its joint, so points are sampled where
 * physics has put the tip, not at the finger. startDraw marks a stroke in progress and canDraw
 * whether it may still grow. A release either passes the stroke to EndDrawing or empties its line.
 */
#include "drawing/DrawingManager.h"

#include <algorithm>
#include <utility>

#include "audio/SoundController.h"
#include "engine/core/reflect.h"
#include "vocabulary/EventDispatcher.h"
#include "vocabulary/EventDispatcherExtension.h"
#include "vocabulary/PlaySession.h"
#include "vocabulary/Refusal.h"
#include "vocabulary/LevelContext.h"
#include "vocabulary/Tag.h"
#include "drawing/BorderClip.h"
#include "drawing/FreezeMoving.h"
#include "drawing/StrokeGeometry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "vocabulary/Navigator.h"

INK_REGISTER(DrawingManager)

int DrawingManager::cloneNumber = 0;

// Fields are registered under strings that need not match the members: lengthLimit goes by
// "lenghLimit", so correcting that spelling would change the registered name. Running state such
// as posCount, lineLength and startDraw is not registered.
void DrawingManager::Reflect(ink::TypeBuilder<DrawingManager>& t) {
  t.OncePerTemplate()
      .Field("c1", &DrawingManager::c1)
      .Field("c2", &DrawingManager::c2)
      .Field("destroyCounter", &DrawingManager::destroyCounter)
      .CopiedField("path", &DrawingManager::path)
      .CopiedField("massCenter", &DrawingManager::massCenter)
      .Field("mousePointer", &DrawingManager::mousePointer)
      .Field("layerMask", &DrawingManager::layerMask)
      .Field("lineColor", &DrawingManager::lineColor)
      .Field("material", &DrawingManager::material)
      .Field("widthStart", &DrawingManager::widthStart)
      .Field("widthEnd", &DrawingManager::widthEnd)
      .Field("offsetX", &DrawingManager::offsetX)
      .Field("offsetY", &DrawingManager::offsetY)
      .Field("verticesDistance", &DrawingManager::verticesDistance)
      .Field("fixedPosition", &DrawingManager::fixedPosition)
      .Field("isPermanent", &DrawingManager::isPermanent)
      .Field("lifeTime", &DrawingManager::lifeTime)
      .Field("colliderType", &DrawingManager::colliderType)
      .Field("showMassCenter", &DrawingManager::showMassCenter)
      .Field("massCenterPrecision", &DrawingManager::massCenterPrecision)
      .Field("dynamicMass", &DrawingManager::dynamicMass)
      .Field("massScale", &DrawingManager::massScale)
      .Field("gravityScale", &DrawingManager::gravityScale)
      .Field("overlapHandling", &DrawingManager::overlapHandling)
      .Field("freezeWhileDrawing", &DrawingManager::freezeWhileDrawing)
      .Field("tagCantDraw", &DrawingManager::tagCantDraw)
      .Field("lenghLimit", &DrawingManager::lengthLimit)
      .Field("useCombinedClick", &DrawingManager::useCombinedClick)
      .Field("combinedKey", &DrawingManager::combinedKey)
      .Field("lvController", &DrawingManager::lvController)
      .Method("StopDraw", &DrawingManager::StopDraw)
      .Method("EndDraw", &DrawingManager::EndDraw);
}

namespace {

PlaySession* Game() { return PlaySession::Instance.get(); }

// Press, hold and release in Update all pass through this test; without a session it answers
// false.
bool GameAllowsDrawing() {
  PlaySession* gm = Game();
  return gm && gm->CanDraw;
}

// Takes depth relative to the camera: a tip at z 0 with the camera at z -10 gives 10. Without a
// main camera z is unchanged.
ink::Vec3 PolylinePoint(ink::Vec3 tip) {
  ink::Camera* cam = ink::Camera::main();
  return {tip.x, tip.y, tip.z - (cam ? cam->transform().position().z : 0.0f)};
}

}  // namespace

// isHitPlayer is tested before it is set, so a repeated contact moves collisionPoint but does not
// pass the test again.
void DrawingManager::SetCollisionPoint(ink::Vec3 pos, ink::GameObject* dog) {
  if (startDraw && canDraw && !isHitPlayer)
    EventDispatcher::Instance()->PostEvent(EventID::ActionRefused, Refusal{dog, kStrokeMetTheDog, false});
  collisionPoint = pos;
  isHitPlayer = true;
}

void DrawingManager::SetCallbackDrawComplete(std::function<void()> callback) {
  // An empty callback leaves the current one in place, so this cannot be used to clear it.
  if (callback) OnDrawComplete = std::move(callback);
}

ink::Vec3 DrawingManager::FingerWorldPoint() const {
  ink::Camera* cam = ink::Camera::main();
  ink::Vec3 screen = ink::Input::mousePosition();
  // Without a main camera the screen position comes back unconverted.
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// Judges what lies under the finger, not under the tip, so Update must refresh mouseRay before
// asking.
bool DrawingManager::OnNoDrawTag() const {
  ink::Collider2D* c = mouseRay.get();
  if (!c) return false;
  // An empty entry (an empty list, or a stray comma) stands for no tag at all.
  for (const auto& t : tagsCantDraw)
    if (!t.empty() && c->gameObject()->CompareTag(t)) return true;
  return false;
}

void DrawingManager::StyleLine(ink::LineRenderer& lr) const {
  lr.startColor = lr.endColor = lineColor;
  lr.startWidth = widthStart;
  lr.endWidth = widthEnd;
}

ink::CircleCollider2D* DrawingManager::TipCollider() const {
  ink::GameObject* tip = mousePointer.get();
  return tip ? tip->GetComponent<ink::CircleCollider2D>() : nullptr;
}

void DrawingManager::Start() {
  const int onDraw = ink::Layers::NameToLayer("OnDraw");
  // Objects on the OnDraw layer pass through one another. A negative index counts as a missing
  // layer, and the rule is skipped.
  if (onDraw >= 0) ink::Physics2D::IgnoreLayerCollision(onDraw, onDraw, true);
  // The tip passes the side borders instead of being pushed off them: a stroke is clipped
  // at a border, not bent along it.
  const int border = ink::Layers::NameToLayer("Border");
  if (onDraw >= 0 && border >= 0) ink::Physics2D::IgnoreLayerCollision(onDraw, border, true);
  cloneNumber = 0;
  startDraw = false;

  // Splits on commas without trimming: "Wall, Dog" gives "Wall" and " Dog" with its leading space,
  // which is then compared as it stands. Text without a comma becomes a single entry.
  tagsCantDraw.clear();
  size_t from = 0;
  for (;;) {
    size_t comma = tagCantDraw.find(',', from);
    tagsCantDraw.push_back(tagCantDraw.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }

  if (!path || !mousePointer)
    ink::Log::Warning("DrawingManager \"" + gameObject()->name + "\" has no stroke template or drawing tip: nothing can be drawn");
  if (ink::GameObject* p = path.get()) pathLineRenderer = p->GetComponent<ink::LineRenderer>();
  if (ink::LineRenderer* lr = pathLineRenderer.get()) {
    // Points are local to the drawn object, so the line follows the body when it moves.
    lr->useWorldSpace = false;
    StyleLine(*lr);
  }
  posCount = 0;
  isHitPlayer = false;
}

void DrawingManager::FixedUpdate() {
  if (!mouseCanMove) return;
  ink::GameObject* tip = mousePointer.get();
  if (!tip) return;
  // The joint pulls the tip instead of placing it, which leaves obstacles able to hold it back
  // from the finger.
  if (auto* joint = tip->GetComponent<ink::TargetJoint2D>()) {
    ink::Vec3 finger = FingerWorldPoint();
    joint->target = {finger.x + offsetX, finger.y + offsetY};
  }
}

void DrawingManager::Update() {
  ink::GameObject* tip = mousePointer.get();
  if (overlapHandling == overlapHandlingChoices::Cut_After_Collision && tip)
    hit = ink::Physics2D::OverlapPoint(tip->transform.position().xy(), layerMask);
  const ink::Vec3 finger = FingerWorldPoint();
  mouseRay = ink::Physics2D::OverlapPoint(finger.xy(), layerMask);
  const ink::Vec2 target{finger.x + offsetX, finger.y + offsetY};
  // Stored on every frame, pressed or not, and ahead of the early return below, so a stroke
  // entering from beyond a border knows where the finger came from.
  const ink::Vec2 previousTarget = std::exchange(lastTarget_, target);
  const SideLimits span = StrokeSpan();
  const bool outside = !stroke::Inside(span, target);
  const Navigator* nav = Navigator::Instance.get();
  const bool clearOfButtons = !nav || nav->IsOverButton(finger);

  if (ink::Input::GetMouseButtonDown(0) && GameAllowsDrawing()) {
    FreezeMoving::freeze = true;
    canDraw = true;
    if (!clearOfButtons) {
      canDraw = false;
      FreezeMoving::freeze = false;
      return;
    }
    SoundController::PlaySoundEffect(&SoundController::DrawSound);
    mouseCanMove = true;
    // A press refused here can still become a stroke: while the button stays down, the hold branch
    // below tries again on each frame.
    if (OnNoDrawTag() || outside) {
      canDraw = false;
      FreezeMoving::freeze = false;
      mouseCanMove = false;
    }
    if (canDraw) BeginStroke(target);
  }

  if (ink::Input::GetMouseButton(0) && (lengthLimit == 0 || lineLength < lengthLimit) && GameAllowsDrawing()) {
    const bool keyHeld = !useCombinedClick || ink::Input::GetKey(combinedKey);
    const bool onNoDraw = OnNoDrawTag();
    mouseCanMove = !onNoDraw;
    // A started stroke with canDraw false matches neither branch, so it stays stopped until
    // release instead of starting afresh. Letting go of the combined key only pauses growth.
    if (keyHeld && startDraw && canDraw) {
      // mouseHit latches: once the tip has met an obstacle the stroke stays cut, even after the
      // tip moves clear.
      if (hit) mouseHit = true;
      DrawVisibleLine();
    } else if (!startDraw) {
      // For example, with the right limit at 5, a finger moving from x 6 to x 4.5 starts the
      // stroke at x 5.
      canDraw = !onNoDraw && !outside;
      // Coming in from beyond a border, the stroke begins on the border.
      if (canDraw) BeginStroke(stroke::Inside(span, previousTarget) ? target : stroke::Crossing(span, target, previousTarget));
    }
  }

  if (ink::Input::GetMouseButtonUp(0) && GameAllowsDrawing()) {
    // Counts spine points, not visible ones: a stroke cut right after its first point can show a
    // long line and still have no body to build.
    if (newVertices.size() < 2) {
      if (startDraw) ClearUnbuiltLine();
      startDraw = false;
    } else {
      canDraw = true;
      EndDrawing();
    }
  }
}

SideLimits DrawingManager::StrokeSpan() const {
  const LevelContext* level = lvController.get();
  if (!level) return {};
  // A hair beyond the half width, so the finished body starts clear of the border.
  constexpr float kBorderGap = 0.02f;
  // The wider end decides the margin. With both widths 0.15 it is 0.075 + 0.02 = 0.095, so borders
  // at -5 and 5 leave -4.905 to 4.905.
  return stroke::Inset(level->DrawableSpan(), 0.5f * std::max(widthStart, widthEnd) + kBorderGap);
}

void DrawingManager::BeginStroke(ink::Vec2 start) {
  ink::GameObject* tip = mousePointer.get();
  // StarPrefab uses the tip and the template without checking them, so it relies on this test.
  if (!tip || !path) return;
  // Must come before StarPrefab, which takes the tip's position as the stroke's first point.
  tip->transform.SetPosition({start.x, start.y, FingerWorldPoint().z});
  // From rest: pulled towards a finger beyond a border before, the tip would hook the
  // stroke's first points.
  if (auto* body = tip->GetComponent<ink::Rigidbody2D>()) body->SetVelocity({0, 0});
  // A stroke starts uncut, also after a release too short to finish the last one; this
  // frame's tip query saw the tip where it rested before, not where it starts.
  mouseHit = false;
  hit = nullptr;
  // In this mode the tip is made solid, so obstacles deflect it and the stroke runs along their
  // edge.
  if (overlapHandling == overlapHandlingChoices::Follow_The_Edge)
    if (auto* c = TipCollider()) c->isTrigger = false;
  tip->transform.SetLocalScale({widthEnd, widthEnd, widthEnd});
  StarPrefab();
  centerOfMassCount = 0;
  centerOfMass = {};
  // Posted after StarPrefab, when clone already refers to the new object.
  EventDispatcherExtension::PostEvent(this, EventID::StartDraw);
  startDraw = true;
}

// A stroke released before its second spine point builds no body (cut at once against an
// obstacle, or a tap); its line would stay on screen as a ghost that never falls, so the
// line is emptied. The object stays the current drawn object and its ink stays spent.
void DrawingManager::ClearUnbuiltLine() {
  ink::GameObject* obj = clone.get();
  if (!obj || obj->tag == Tag::DRAWING_OBJECT) return;
  if (ink::LineRenderer* lr = pathLineRenderer.get()) lr->SetPositionCount(0);
}

// Spawns the object of a new stroke and resets the point lists, with the tip's position as their
// first entry. Called from BeginStroke, once the tip is in place.
void DrawingManager::StarPrefab() {
  ink::GameObject* tip = mousePointer.get();
  ink::GameObject* obj = ink::Instantiate(path.get(), tip->transform.position(), 0.0f);
  clone = obj;
  if (PlaySession* gm = Game()) gm->AddDrawObject(obj);
  // The number is used first and raised after, so the current object is always "Drawing" plus
  // cloneNumber - 1; DestroyPath finds the newest stroke by that name.
  obj->name = "Drawing" + std::to_string(cloneNumber);
  ++cloneNumber;

  pathLineRenderer = obj->GetComponent<ink::LineRenderer>();
  pathRigidbody = obj->GetComponent<ink::Rigidbody2D>();
  if (ink::Rigidbody2D* rb = pathRigidbody.get()) {
    // Kinematic keeps gravity from pulling the stroke down while it is still being drawn.
    rb->bodyType = ink::RigidbodyType2D::Kinematic;
    rb->gravityScale = gravityScale;
  }
  // With the object at the origin and unrotated, local points equal world points while drawing.
  obj->transform.SetPosition({0, 0, 0});
  obj->transform.SetRotation(0);
  if (ink::Rigidbody2D* rb = pathRigidbody.get()) rb->SetCenterOfMass({0, 0});

  ink::LineRenderer* lr = pathLineRenderer.get();
  if (lr) StyleLine(*lr);
  // pieces_ is one member reused by successive strokes, so it must let go of the last one before
  // it is given the new object's collider.
  pieces_.Detach();
  newVertices.clear();
  visibleVertices.clear();
  // The outline has to start empty: at the second spine point its size 0 differs from the expected
  // 2, which makes ExtendOutlineSampling build it in full.
  newVertices2.clear();
  const ink::Vec3 tipPos = tip->transform.position();
  if (lr) {
    lr->SetPositionCount(1);
    lr->SetPosition(0, PolylinePoint(tipPos));
  }
  const ink::Vec2 local = tipPos.xy() - obj->transform.position().xy();
  newVertices.push_back(local);
  visibleVertices.push_back(local);

  // The template may carry both collider kinds; the one not chosen is removed from the new object.
  if (colliderType == ColliderTypeChoices::Edge_Collider) {
    if (auto* poly = obj->GetComponent<ink::PolygonCollider2D>()) obj->DestroyComponent(poly);
    pathEdgeCollider = obj->GetComponent<ink::EdgeCollider2D>();
    if (auto* edge = pathEdgeCollider.get()) edge->SetPoints(newVertices);
  } else {
    if (auto* edge = obj->GetComponent<ink::EdgeCollider2D>()) obj->DestroyComponent(edge);
    pathPolygonCollider = obj->GetComponent<ink::PolygonCollider2D>();
    if (auto* poly = pathPolygonCollider.get()) {
      poly->SetPoints(newVertices2);
      poly->SetPoints(newVertices);
    }
  }
}

// Adds at most one point per call, so a fast tip leaves one long segment, not several short ones.
void DrawingManager::DrawVisibleLine() {
  ink::GameObject* tip = mousePointer.get();
  ink::GameObject* obj = clone.get();
  if (!tip || !obj || visibleVertices.empty()) return;
  // Brings back an index left from a longer stroke: 29 becomes 0 when the new stroke holds a
  // single point.
  if (posCount >= static_cast<int>(visibleVertices.size())) posCount = static_cast<int>(visibleVertices.size()) - 1;
  ink::Vec3 tipPos = tip->transform.position();
  const ink::Vec2 last = obj->transform.position().xy() + visibleVertices[static_cast<size_t>(posCount)];
  // A tip past a border ends the stroke on the border; that last piece is kept even when
  // shorter than the sampling distance.
  const SideLimits span = StrokeSpan();
  const bool leaving = !stroke::Inside(span, tipPos.xy());
  if (leaving) {
    // Set before the length test below, so the stroke ends even when its last piece is too short
    // to keep.
    canDraw = false;
    // With the limit at 4.905, a last point at x 4.85 and the tip at x 5.05, the final point lands
    // at x 4.905. That piece of 0.055 is kept, though it is under the usual 0.1.
    const ink::Vec2 edge = stroke::Crossing(span, last, tipPos.xy());
    tipPos = {edge.x, edge.y, tipPos.z};
  }
  const float d = ink::Distance(tipPos.xy(), last);
  constexpr float kShortestPiece = 0.01f;
  // Distance is measured from the last accepted point, so slow movement adds up over frames: at a
  // spacing of 0.1, a tip 0.06 away adds nothing, and one 0.12 away adds a point.
  if (d <= (leaving ? kShortestPiece : verticesDistance)) return;

  // The budget is checked before a piece is added, so the last one may overshoot: with a limit of
  // 5, a total of 4.95 plus 0.12 gives 5.07, and growth then stops.
  lineLength += d;
  if (PlaySession* gm = Game()) gm->SetProcessDrawing(lineLength);
  ++posCount;
  if (ink::LineRenderer* lr = pathLineRenderer.get()) {
    lr->SetPositionCount(posCount + 1);
    lr->SetPosition(posCount, PolylinePoint(tipPos));
  }
  const ink::Vec2 local = tipPos.xy() - obj->transform.position().xy();
  visibleVertices.push_back(local);

  // After a cut only the visible line grows; the spine, and with it the collider, stays as it was.
  if (!mouseHit) {
    newVertices.push_back(local);
    if (colliderType == ColliderTypeChoices::Edge_Collider) {
      if (auto* edge = pathEdgeCollider.get()) {
        if (newVertices.size() >= 3) pieces_.SetEdge(*obj, *edge, newVertices, material);
        edge->sharedMaterial = material;
      }
    } else {
      // Returns the first spine index whose outline pair was recomputed. With equal widths, a
      // tenth point grows the outline from 18 to 20 vertices and returns 8. Unequal widths rebuild
      // everything and return 0, since each point's width depends on the point count.
      const int changed = stroke::ExtendOutlineSampling(newVertices, widthStart, widthEnd, colliderAngle, newVertices2);
      if (auto* poly = pathPolygonCollider.get()) pieces_.SetPolygon(*obj, *poly, newVertices2, material, changed);
    }
  }

  // Checked after the point is stored, so the stroke includes the place of contact.
  if (isHitPlayer && ink::Distance(tipPos, collisionPoint) < 0.001f) canDraw = false;
}
