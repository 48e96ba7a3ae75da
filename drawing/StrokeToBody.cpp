// Finishing a released stroke: the closing outline, mass and centre of mass, the final
// layer and tag, the fall (or the fixed pose) and the draw-complete report.
#include "vocabulary/Tag.h"
#include "drawing/DrawingManager.h"
#include "drawing/FreezeMoving.h"
#include "drawing/StrokeGeometry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"

// `width` is really the spine's count minus 1, cut to an int. The midpoints go into `centerOfMass`
// as a running sum, so this must run before EndDrawing divides it by `centerOfMassCount`.
void DrawingManager::CalculatesPrevCenterOfMassAndMass(float width) {
  const int pointCount = static_cast<int>(width);
  stroke::AddSegmentMidpoints(newVertices, pointCount, massCenterPrecision, centerOfMass, centerOfMassCount);
  if (ink::Rigidbody2D* rb = pathRigidbody.get())
    rb->mass = stroke::AddPointCountMass(rb->mass, pointCount, static_cast<int>(newVertices.size()), dynamicMass);
}

void DrawingManager::EndDrawing() {
  FreezeMoving::freeze = false;
  ink::GameObject* obj = clone.get();
  if (canDraw && obj) {
    if (auto* c = TipCollider()) c->isTrigger = true;
    mouseHit = false;

    ink::GameObject* tip = mousePointer.get();
    const ink::Vec2 tipPos = tip ? tip->transform.position().xy() : newVertices.back();
    // The main collider takes the whole shape back from the pieces it was drawn in.
    pieces_.Clear();
    if (colliderType == ColliderTypeChoices::Edge_Collider) {
      // As at the last sample: the spine before the release point, once it had 3 points.
      if (auto* edge = pathEdgeCollider.get(); edge && newVertices.size() >= 3) edge->SetPoints(newVertices);
    }
    // Stored relative to the object. From here on the last entry is the release point, so the edge
    // collider above had to take the spine before this push.
    newVertices.push_back(tipPos - obj->transform.position().xy());
    if (colliderType == ColliderTypeChoices::Polygon_Collider) {
      newVertices2.clear();
      stroke::BuildOutlineRelease(newVertices, widthStart, widthEnd, colliderAngle, newVertices2);
      if (auto* poly = pathPolygonCollider.get()) {
        poly->SetPoints(newVertices2);
        poly->sharedMaterial = material;
      }
    }
    const int count = static_cast<int>(newVertices.size());
    CalculatesPrevCenterOfMassAndMass(static_cast<float>(count - 1));

    obj->layer = ink::Layers::NameToLayer("Drawing");
    obj->tag = Tag::DRAWING_OBJECT;

    if (ink::LineRenderer* lr = pathLineRenderer.get()) {
      // The line leaves out the release point: with 5 entries it gets positions 0 to 3.
      lr->SetPositionCount(count - 1);
      for (int i = 0; i < count - 1; ++i) {
        const ink::Vec2 p = newVertices[static_cast<size_t>(i)];
        lr->SetPosition(i, {p.x, p.y, 0});
      }
    }

    ink::Rigidbody2D* rb = pathRigidbody.get();
    // Scaling follows the point-count gain, so with dynamic mass it covers the sum: a mass of 1
    // plus 4 points, at a scale of 0.5, ends as 2.5.
    if (rb) rb->mass = stroke::ScaleMass(rb->mass, dynamicMass, massScale);
    // The sum becomes a mean here. With no midpoints the division is skipped, and the body's
    // centre of mass is left alone below.
    if (centerOfMassCount > 0) centerOfMass = centerOfMass / static_cast<float>(centerOfMassCount);
    const bool hasWidth = widthStart != 0 || widthEnd != 0;
    // Three entries mean two sampled points plus the release point; anything shorter, or with both
    // widths zero, is discarded below.
    const bool keep = count >= 3 && hasWidth;
    if (keep && rb && centerOfMassCount > 0) rb->SetCenterOfMass(centerOfMass);

    if (showMassCenter && massCenter) {
      ink::GameObject* marker = ink::Instantiate(massCenter.get(), transform().position(), 0.0f);
      marker->transform.SetParent(&obj->transform);
      // Set after SetParent, because the centre of mass is in the stroke's own space.
      marker->transform.SetLocalPosition({centerOfMass.x, centerOfMass.y, 0});
      massCenterClone = marker;
    }
    // Applies to a fixed stroke too: it turns Static only at the end, after OnDrawComplete has
    // run.
    if (rb) rb->bodyType = ink::RigidbodyType2D::Dynamic;
    posCount = 0;

    if (!keep) {
      --cloneNumber;
      ink::Destroy(obj);
    }
    // Runs for a discarded stroke as well.
    if (OnDrawComplete) OnDrawComplete();
  }

  // Reached even when the block above was skipped, so a stroke refused by `canDraw` does not block
  // the next one.
  canDraw = true;
  FreezeMoving::freeze = false;
  ink::GameObject* drawn = clone.get();
  if (fixedPosition) {
    if (ink::Rigidbody2D* rb = pathRigidbody.get()) rb->bodyType = ink::RigidbodyType2D::Static;
  } else if (drawn && !drawn->destroyed()) {
    drawn->AddComponent<FreezeMoving>();
  }
}
