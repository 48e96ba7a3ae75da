/*
 * Registers the box, with the fields its base class reflects.
 */
#include "hazards/BoxController.h"

#include "engine/core/reflect.h"

INK_REGISTER(BoxController)

void BoxController::Reflect(ink::TypeBuilder<BoxController>& t) { ReflectFields(t); }
