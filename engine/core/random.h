// The random source: uniform 32-bit draws; tests seed it for repeatable runs.
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next32();
    // Uniform float in [0, 1).
    float unit() { return (next32() >> 8) * (1.0f / 16777216.0f); }
    // Uniform float in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

private:
    uint64_t state_ = 0;
};

}  // namespace eng
