#pragma once

// The C run-time library's random generator: state = state * 214013 + 2531011 (mod 2^32), each
// value bits 16 to 30 of the state, 0 to 32767. The same numbers on every machine, never the
// system's own rand(): the graphics engine's jitter starts it from 1 at every run, the modules
// seed their draws from it.

#include <cstdint>

namespace platform {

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

} // namespace platform
