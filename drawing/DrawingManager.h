// The drawing controller: while the finger is held it grows a stroke from a physical tip
// that chases the finger (a visible polyline plus, point by point, the collider the
// stroke will have); when the finger lifts the stroke becomes a falling body and the
// level is told that drawing is complete. One per level, on the object "DrawingManager".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/component_type.h"
#include "vocabulary/LevelContext.h"
#include "drawing/StrokePieces.h"
#include "engine/input/input.h"

namespace ink {
class LineRenderer;
class EdgeCollider2D;
class PolygonCollider2D;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class PhysicsMaterial2D;
}  // namespace ink

enum class ColliderTypeChoices : std::int32_t { Polygon_Collider = 0, Edge_Collider = 1 };
enum class overlapHandlingChoices : std::int32_t { Follow_The_Edge = 0, Cut_After_Collision = 1, None = 2 };

INK_ENUM_NAMES(ColliderTypeChoices, "Polygon_Collider", "Edge_Collider")
INK_ENUM_NAMES(overlapHandlingChoices, "Follow_The_Edge", "Cut_After_Collision", "None")

class DrawingManager : public ink::Component {
  INK_COMPONENT(DrawingManager)

 public:
  ink::Ref<ink::LineRenderer> pathLineRenderer;
  ink::Ref<ink::EdgeCollider2D> pathEdgeCollider;
  ink::Ref<ink::PolygonCollider2D> pathPolygonCollider;
  ink::Ref<ink::Rigidbody2D> pathRigidbody;
  ink::Color c1 = ink::Color::Clear();
  ink::Color c2 = ink::Color::Clear();
  int posCount = 0;  // index of the last point of the visible polyline
  float destroyCounter = 0;
  static int cloneNumber;  // names the next drawn object; reset when a controller starts
  float colliderAngle = 0;  // radians; scratch of the outline construction
  std::vector<ink::Vec2> newVertices;      // the spine: collider points of the stroke
  std::vector<ink::Vec2> newVertices2;     // polygon outline built from the spine
  std::vector<ink::Vec2> visibleVertices;  // visible points; keep growing after a cut
  ink::Ref<ink::GameObject> path;         // stroke template
  ink::Ref<ink::GameObject> massCenter;   // centre-of-mass marker template
  ink::Ref<ink::GameObject> mousePointer;  // the drawing tip
  ink::Ref<ink::GameObject> massCenterClone;
  ink::Ref<ink::GameObject> clone;  // the current drawn object
  ink::Vec2 centerOfMass{};
  int centerOfMassCount = 0;
  ink::Ref<ink::Collider2D> hit;       // point query at the tip (cut mode)
  ink::Ref<ink::Collider2D> mouseRay;  // point query at the finger
  std::uint32_t layerMask = 0;
  bool mouseHit = false;
  bool canDraw = true;
  ink::Color lineColor = ink::Color::Black();
  std::shared_ptr<ink::PhysicsMaterial2D> material;
  float widthStart = 0.15f;  // world units
  float widthEnd = 0.15f;
  float offsetX = 0;
  float offsetY = 0;
  float verticesDistance = 0.1f;
  bool fixedPosition = false;
  bool isPermanent = false;
  float lifeTime = 0;  // seconds
  ColliderTypeChoices colliderType = ColliderTypeChoices::Polygon_Collider;
  bool showMassCenter = false;
  int massCenterPrecision = 0;  // samples per world unit of segment
  bool dynamicMass = false;
  float massScale = 1;
  float gravityScale = 1;
  overlapHandlingChoices overlapHandling = overlapHandlingChoices::Follow_The_Edge;
  bool freezeWhileDrawing = false;
  std::string tagCantDraw;
  std::vector<std::string> tagsCantDraw;
  float lengthLimit = 0;  // ink budget, world units; 0 is unlimited
  float lineLength = 0;  // ink used by every stroke of this controller
  bool useCombinedClick = false;
  ink::KeyCode combinedKey = ink::KeyCode::None;
  ink::Ref<LevelContext> lvController;
  std::function<void()> OnDrawComplete;
  bool mouseCanMove = false;
  bool startDraw = false;
  ink::Vec3 collisionPoint{};
  bool isHitPlayer = false;

  void StopDraw() { canDraw = false; }
  // The tip met a dog at `pos`: the stroke stops there, and the player is told why
  // beside the dog.
  void SetCollisionPoint(ink::Vec3 pos, ink::GameObject* dog = nullptr);
  void SetCallbackDrawComplete(std::function<void()> callback);
  float LineLength() const { return lineLength; }
  void EndDraw() { EndDrawing(); }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // ----- stroke to body -----
  void EndDrawing();
  // Centre-of-mass sum and point-count mass; `width` carries the spine's count - 1.
  void CalculatesPrevCenterOfMassAndMass(float width);

 private:
  ink::Vec3 FingerWorldPoint() const;
  bool OnNoDrawTag() const;
  // Begins a stroke with the tip at `start` (world).
  void BeginStroke(ink::Vec2 start);
  // Where the stroke may lie: between the level's borders, kept a half width off them.
  SideLimits StrokeSpan() const;
  void StarPrefab();
  void ClearUnbuiltLine();
  void DrawVisibleLine();
  ink::CircleCollider2D* TipCollider() const;
  // The controller's colour and widths, on the template and on every stroke drawn from it.
  void StyleLine(ink::LineRenderer& lr) const;
  StrokePieces pieces_;  // the collider of the stroke being drawn
  ink::Vec2 lastTarget_{};  // the tip's target on the frame before, world
};
