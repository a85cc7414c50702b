#pragma once

// The C run-time generator (rand) from which the modules' random draws are seeded.

namespace modframework {

// Seeds rand() with the clock's seconds modulo 32767: each call at another second starts
// another sequence, and a run with the clock stopped repeats its draws.
void SeedRuntimeRandom();

} // namespace modframework
