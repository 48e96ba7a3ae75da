// Colliders: the shapes of a body. A collider hangs on the nearest Rigidbody2D up its
// hierarchy, or on a static body of its own when there is none. Its fields are plain
// data; the physics world rebuilds the shapes before the next step when they, the
// object's scale or its place under the body change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/component_type.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_material2d.h"

namespace ink {

class PhysicsWorld;
class Rigidbody2D;
namespace physics {
struct ColliderRecord;
class WorldCallbacks;
}

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;  // reports enters and exits instead of colliding
  Vec2 offset;             // local shift of the shape
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;  // null: friction 0.4, no bounce

  // The body this collider belongs to, or null when it stands on its own static body.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside this collider's shapes.
  bool OverlapPoint(Vec2 worldPoint) const;

  // Appends the shapes, mapped into the body's frame.
  virtual void BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const = 0;
  // The parameters the shapes depend on besides the mapping; a change rebuilds them.
  virtual void ShapeKey(std::vector<float>& out) const = 0;
  // For shapes too long to compare every step: a number that changes whenever what
  // ShapeKey reports does. 0: the key itself has to be compared.
  virtual std::uint64_t shapeRevision() const { return 0; }

  void Awake() override;

 protected:
  // Registers the fields every collider has.
  template <class T>
  static void ReflectCollider(TypeBuilder<T>& t) {
    t.Field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger))
        .Field("offset", static_cast<Vec2 T::*>(&Collider2D::offset))
        .Field("sharedMaterial", static_cast<std::shared_ptr<PhysicsMaterial2D> T::*>(&Collider2D::sharedMaterial));
  }

 private:
  friend class PhysicsWorld;
  friend class physics::WorldCallbacks;
  PhysicsWorld* world_ = nullptr;
  physics::ColliderRecord* record_ = nullptr;
};

class BoxCollider2D : public Collider2D {
  INK_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  void BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const override;
  void ShapeKey(std::vector<float>& out) const override;
};

class CircleCollider2D : public Collider2D {
  INK_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  void BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const override;
  void ShapeKey(std::vector<float>& out) const override;
};

enum class CapsuleDirection2D : std::int32_t { Vertical = 0, Horizontal = 1 };

// A box with round ends: `size` is the whole extent; the ends' diameter is the
// narrower side.
class CapsuleCollider2D : public Collider2D {
  INK_COMPONENT(CapsuleCollider2D)
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  void BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const override;
  void ShapeKey(std::vector<float>& out) const override;
};

// A fresh number for a shape that has just changed, never handed out twice.
std::uint64_t NextShapeRevision();

// Any simple outline, concave allowed; split into convex pieces of at most 8 vertices.
class PolygonCollider2D : public Collider2D {
  INK_COMPONENT(PolygonCollider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }  // local outline, either winding
  void SetPoints(std::vector<Vec2> outline) {
    points_ = std::move(outline);
    revision_ = NextShapeRevision();
  }
  void BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const override;
  void ShapeKey(std::vector<float>& out) const override;
  std::uint64_t shapeRevision() const override { return revision_; }

 private:
  // Written directly only by loading and copying, on components not yet in a world.
  std::vector<Vec2> points_;
  std::uint64_t revision_ = NextShapeRevision();
};

// An open polyline of two-sided segments.
class EdgeCollider2D : public Collider2D {
  INK_COMPONENT(EdgeCollider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }  // local
  void SetPoints(std::vector<Vec2> polyline) {
    points_ = std::move(polyline);
    revision_ = NextShapeRevision();
  }
  void BuildShapes(const physics::ShapeMapping& toBody, physics::ShapeList& out) const override;
  void ShapeKey(std::vector<float>& out) const override;
  std::uint64_t shapeRevision() const override { return revision_; }

 private:
  // Written directly only by loading and copying, on components not yet in a world.
  std::vector<Vec2> points_;
  std::uint64_t revision_ = NextShapeRevision();
};

}  // namespace ink

INK_ENUM_NAMES(ink::CapsuleDirection2D, "Vertical", "Horizontal")
