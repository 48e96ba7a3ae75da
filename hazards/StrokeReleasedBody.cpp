/*
 * Freezes the rigid body at Awake if asked to, and turns it dynamic on the stroke's completion,
 * looking the component up afresh.
 */
#include "hazards/StrokeReleasedBody.h"

#include "engine/physics/rigidbody2d.h"

void StrokeReleasedBody::Awake() {
  if (heldWhileDrawing_)
    if (auto* rb = GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Static;
  strokeDone_ = WhenStrokeDone(lvController.get(), this, [](StrokeReleasedBody& body) {
    if (auto* rb = body.GetComponent<ink::Rigidbody2D>()) rb->bodyType = ink::RigidbodyType2D::Dynamic;
  });
}
