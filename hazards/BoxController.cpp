#include "hazards/BoxController.h"

INK_REGISTER(BoxController)

void BoxController::Reflect(ink::TypeBuilder<BoxController>& t) { ReflectFields(t); }
