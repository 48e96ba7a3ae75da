#include "hazards/SpikeController.h"

INK_REGISTER(SpikeController)

void SpikeController::Reflect(ink::TypeBuilder<SpikeController>& t) { ReflectFields(t); }
