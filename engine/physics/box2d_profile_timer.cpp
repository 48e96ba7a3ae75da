// Box2D times every phase of every step, and every island it solves, for a profile
// (b2World::GetProfile) that nothing here reads. Each reading is a clock call; on the
// virtual machines the game is checked on, those calls were a tenth of a level check's
// time. These definitions take the place of the library's own (its calls to them go
// through the dynamic linker, so the program's definitions win), and cost nothing.
// The engine times Box2D's step itself where it needs to (PhysicsWorld's step seconds).
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
