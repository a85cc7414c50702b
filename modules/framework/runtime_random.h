#pragma once

// The C run-time library's generator, from which the modules' random draws are seeded: the
// same numbers on every machine, never the platform's own rand().

#include <cstdint>

namespace modframework {

// state = state * 214013 + 2531011 (mod 2^32); each value is bits 16 to 30 of the state, 0 to
// 32767. Seeding sets the state.
class RuntimeRandom {
public:
    static constexpr int kMax = 32767;
    explicit RuntimeRandom(std::uint32_t seed = 1) : state_(seed) {}
    void seed(std::uint32_t seed) { state_ = seed; }
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_;
};

// The module's run-time generator (state 1 when the module is loaded): its next value.
int RuntimeRand();

// Seeds it with the clock's seconds modulo 32767: each call at another second starts another
// sequence, and a run with the clock stopped repeats its draws.
void SeedRuntimeRandom();

} // namespace modframework
