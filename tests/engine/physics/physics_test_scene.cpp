/*
 * Registers Recorder in one source file, as several tests include its header.
 */
#include "physics_test_scene.h"

#include "engine/core/reflect.h"

namespace physics_test {

INK_REGISTER(Recorder)
void Recorder::Reflect(ink::TypeBuilder<Recorder>&) {}

}  // namespace physics_test
