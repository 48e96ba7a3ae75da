/*
 * Switches its own body between Static and Dynamic to follow the shared freeze flag, when the
 * controller found by name asks for it.
 */
#include "drawing/FreezeMoving.h"

#include "drawing/DrawingManager.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/physics/rigidbody2d.h"

INK_REGISTER(FreezeMoving)

bool FreezeMoving::freeze = false;

void FreezeMoving::Reflect(ink::TypeBuilder<FreezeMoving>&) {}

void FreezeMoving::Start() {
  ownRigidbody = GetComponent<ink::Rigidbody2D>();
  drawingManager = ink::FindObject("DrawingManager");
}

void FreezeMoving::Update() {
  ink::GameObject* dmObject = drawingManager.get();
  DrawingManager* dm = dmObject ? dmObject->GetComponent<DrawingManager>() : nullptr;
  ink::Rigidbody2D* rb = ownRigidbody.get();
  if (!dm || !rb || !dm->freezeWhileDrawing) return;
  // Written on every frame, so a body type set elsewhere lasts only until the next Update.
  rb->bodyType = freeze ? ink::RigidbodyType2D::Static : ink::RigidbodyType2D::Dynamic;
}
