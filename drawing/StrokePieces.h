// The collider of a stroke while it is drawn, kept in pieces so that accepting a point
// rebuilds only the piece at the growing end. The head of the stroke lives in extra
// colliders on the drawn object, each covering a fixed run of spine points (re-set every
// point, which the physics world skips while their points are unchanged); the main
// collider covers the tail. At release the main collider takes the whole shape again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ink {
class Collider2D;
class EdgeCollider2D;
class PolygonCollider2D;
class PhysicsMaterial2D;
}  // namespace ink

class StrokePieces {
 public:
  static constexpr int kPointsPerPiece = 8;

  // `outline`: the full outline of a spine of outline.size() / 2 points (the
  // pairs mirrored about its middle, as the outline construction lays them out). Head
  // pieces that already exist and cover only spine points before `firstChanged` are
  // left as they are.
  void SetPolygon(ink::GameObject& drawn, ink::PolygonCollider2D& tail, const std::vector<ink::Vec2>& outline,
                  const std::shared_ptr<ink::PhysicsMaterial2D>& material, int firstChanged = 0);
  void SetEdge(ink::GameObject& drawn, ink::EdgeCollider2D& tail, const std::vector<ink::Vec2>& spine,
               const std::shared_ptr<ink::PhysicsMaterial2D>& material);
  // Removes the head pieces (at the end of the frame); the caller gives the main
  // collider the whole shape.
  void Clear();
  // Leaves the head pieces on their object and starts afresh: a stroke left unfinished
  // keeps its whole collider when the next one begins.
  void Detach() { pieces_.clear(); }

 private:
  // Makes sure `count` head pieces of type T exist on `drawn`.
  template <class T>
  std::vector<T*> Pieces(ink::GameObject& drawn, int count, int& existing);
  // Gives the head pieces and `tail` the points `slice` cuts for spine points [a, b].
  template <class T, class SliceFn>
  void Fill(ink::GameObject& drawn, T& tail, int spinePoints, const std::shared_ptr<ink::PhysicsMaterial2D>& material,
            int firstChanged, SliceFn slice);
  std::vector<ink::Ref<ink::Collider2D>> pieces_;
  std::vector<ink::Vec2> scratch_;
};
