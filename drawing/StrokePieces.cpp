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
  // With n = 10, a = 0 and b = 8 this copies vertices 1 to 9, then 10 to 18: two for each of the 9
  // spine points.
  out.assign(outline.begin() + (n - 1 - b), outline.begin() + (n - a));
  out.insert(out.end(), outline.begin() + (n + a), outline.begin() + (n + b + 1));
}

}  // namespace

template <class T>
std::vector<T*> StrokePieces::Pieces(ink::GameObject& drawn, int count, int& existing) {
  std::vector<T*> out;
  for (const auto& ref : pieces_)
    if (auto* c = dynamic_cast<T*>(ref.get())) out.push_back(c);
  existing = static_cast<int>(out.size());
  while (static_cast<int>(out.size()) < count) {
    T* c = drawn.AddComponent<T>();
    pieces_.push_back(c);
    out.push_back(c);
  }
  return out;
}

template <class T, class SliceFn>
void StrokePieces::Fill(ink::GameObject& drawn, T& tail, int spinePoints,
                        const std::shared_ptr<ink::PhysicsMaterial2D>& material, int firstChanged,
                        SliceFn slice) {
  // Ten points give (10 - 2) / 8 = 1 head piece over points 0 to 8 and a tail over 8 and 9;
  // sharing point 8 leaves no gap.
  const int head = HeadPieces(spinePoints);
  int existing = 0;
  auto pieces = Pieces<T>(drawn, head, existing);
  for (int k = 0; k < head; ++k) {
    T* piece = pieces[static_cast<size_t>(k)];
    if (piece->sharedMaterial != material) piece->sharedMaterial = material;
    // A piece just added has no points yet, so it is cut whatever firstChanged says. With 11
    // points and firstChanged 9, piece 0 ends at 8 and is skipped.
    if (k < existing && (k + 1) * kPointsPerPiece < firstChanged) continue;
    slice(k * kPointsPerPiece, (k + 1) * kPointsPerPiece, scratch_);
    if (piece->points() != scratch_) piece->SetPoints(scratch_);
  }
  slice(head * kPointsPerPiece, spinePoints - 1, scratch_);
  tail.SetPoints(scratch_);
  tail.sharedMaterial = material;
}

void StrokePieces::SetPolygon(ink::GameObject& drawn, ink::PolygonCollider2D& tail,
                              const std::vector<ink::Vec2>& outline,
                              const std::shared_ptr<ink::PhysicsMaterial2D>& material, int firstChanged) {
  const int n = static_cast<int>(outline.size() / 2);
  Fill(drawn, tail, n, material, firstChanged,
       [&](int a, int b, std::vector<ink::Vec2>& out) { Slice(outline, n, a, b, out); });
}

void StrokePieces::SetEdge(ink::GameObject& drawn, ink::EdgeCollider2D& tail, const std::vector<ink::Vec2>& spine,
                           const std::shared_ptr<ink::PhysicsMaterial2D>& material) {
  // Passing 0 as firstChanged turns off the skip, so Fill cuts each head piece again and compares
  // its points.
  Fill(drawn, tail, static_cast<int>(spine.size()), material, 0, [&](int a, int b, std::vector<ink::Vec2>& out) {
    out.assign(spine.begin() + a, spine.begin() + b + 1);
  });
}

void StrokePieces::Clear() {
  // Newest first: Box2D keeps a body's fixtures newest at the head of a list it
  // walks for each one destroyed, so oldest-first would make releasing a long
  // stroke grow with the square of its pieces.
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
    if (ink::Collider2D* c = it->get()) c->gameObject()->DestroyComponent(c);
  pieces_.clear();
}
