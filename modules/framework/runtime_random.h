#pragma once

// The modules' random draws are seeded from the C run-time library's generator: the same
// numbers on every machine, never the system's own rand().

#include "platform/runtime_random.h"

namespace modframework {

// The C run-time library's generator; seeding sets its state.
using RuntimeRandom = platform::RuntimeRandom;

// The module's run-time generator (state 1 when the module is loaded): its next value.
int RuntimeRand();

// Seeds it with the clock's seconds modulo 32767: each call at another second starts another
// sequence, and a run with the clock stopped repeats its draws.
void SeedRuntimeRandom();

} // namespace modframework
