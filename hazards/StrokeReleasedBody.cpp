#include "hazards/StrokeReleasedBody.h"

#include "engine/physics/rigidbody2d.h"

void StrokeReleasedBody::Awake() {
  if (mHeldWhileDrawing)
    if (auto* rb = GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Static;
  mStrokeDone = WhenStrokeDone(lvController.get(), this, [](StrokeReleasedBody& body) {
    if (auto* rb = body.GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  });
}
