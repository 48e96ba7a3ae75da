#include "drawing/StrokePieces.h"

#include <algorithm>

#include "engine/physics/collider2d.h"

namespace {

// Head pieces for a spine of n points: each covers kPointsPerPiece segments, and the
// tail keeps at least one segment.
int HeadPieces(int n) { return n < 2 ? 0 : (n - 2) / StrokePieces::kPointsPerPiece; }

// The outline of spine points [a, b] cut from the full outline of n points: one side
// from b back to a, the other from a to b.
void Slice(const std::vector<ink::Vec2>& outline, int n, int a, int b, std::vector<ink::Vec2>& out) {
  out.assign(outline.begin() + (n - 1 - b), outline.begin() + (n - a));
  out.insert(out.end(), outline.begin() + (n + a), outline.begin() + (n + b + 1));
}

}  // namespace

template <class T>
std::vector<T*> StrokePieces::Pieces(ink::GameObject& drawn, int count) {
  std::vector<T*> out;
  for (const auto& ref : pieces_)
    if (auto* c = dynamic_cast<T*>(ref.get())) out.push_back(c);
  while (static_cast<int>(out.size()) < count) {
    T* c = drawn.AddComponent<T>();
    pieces_.push_back(c);
    out.push_back(c);
  }
  return out;
}

void StrokePieces::SetPolygon(ink::GameObject& drawn, ink::PolygonCollider2D& tail,
                              const std::vector<ink::Vec2>& outline,
                              const std::shared_ptr<ink::PhysicsMaterial2D>& material) {
  const int n = static_cast<int>(outline.size() / 2);
  const int head = HeadPieces(n);
  auto pieces = Pieces<ink::PolygonCollider2D>(drawn, head);
  for (int k = 0; k < head; ++k) {
    Slice(outline, n, k * kPointsPerPiece, (k + 1) * kPointsPerPiece, scratch_);
    if (pieces[static_cast<size_t>(k)]->points != scratch_) pieces[static_cast<size_t>(k)]->SetPoints(scratch_);
    pieces[static_cast<size_t>(k)]->sharedMaterial = material;
  }
  Slice(outline, n, head * kPointsPerPiece, n - 1, scratch_);
  tail.SetPoints(scratch_);
  tail.sharedMaterial = material;
}

void StrokePieces::SetEdge(ink::GameObject& drawn, ink::EdgeCollider2D& tail, const std::vector<ink::Vec2>& spine,
                           const std::shared_ptr<ink::PhysicsMaterial2D>& material) {
  const int n = static_cast<int>(spine.size());
  const int head = HeadPieces(n);
  auto pieces = Pieces<ink::EdgeCollider2D>(drawn, head);
  for (int k = 0; k < head; ++k) {
    auto from = spine.begin() + k * kPointsPerPiece;
    scratch_.assign(from, from + kPointsPerPiece + 1);
    if (pieces[static_cast<size_t>(k)]->points != scratch_) pieces[static_cast<size_t>(k)]->SetPoints(scratch_);
    pieces[static_cast<size_t>(k)]->sharedMaterial = material;
  }
  scratch_.assign(spine.begin() + head * kPointsPerPiece, spine.end());
  tail.SetPoints(scratch_);
  tail.sharedMaterial = material;
}

void StrokePieces::Clear() {
  for (const auto& ref : pieces_)
    if (ink::Collider2D* c = ref.get()) c->gameObject()->DestroyComponent(c);
  pieces_.clear();
}
