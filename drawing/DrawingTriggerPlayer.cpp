/*
 * Registers a component type with an empty field list.
 */
#include "drawing/DrawingTriggerPlayer.h"

#include "engine/core/reflect.h"

INK_REGISTER(DrawingTriggerPlayer)

void DrawingTriggerPlayer::Reflect(ink::TypeBuilder<DrawingTriggerPlayer>&) {}
