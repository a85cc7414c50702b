#pragma once

// The engine's own random sequence for jitter: the classic linear congruential generator of
// the C run-time library, values 0 to 32767, starting from seed 1 at every run.

#include <cstdint>

namespace lumira {

class RuntimeRandom {
public:
    static constexpr int kMax = 32767;

    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;
};

}  // namespace lumira
