/*
 * Registers the spike type and its one field, lvController.
 */
#include "hazards/SpikeController.h"

#include "engine/core/reflect.h"

INK_REGISTER(SpikeController)

void SpikeController::Reflect(ink::TypeBuilder<SpikeController>& t) { ReflectFields(t); }
