/*
 * Registers the component with an empty Reflect, so it exposes no fields.
 */
#include "drawing/DrawingTriggerPlayer.h"

INK_REGISTER(DrawingTriggerPlayer)

void DrawingTriggerPlayer::Reflect(ink::TypeBuilder<DrawingTriggerPlayer>&) {}
