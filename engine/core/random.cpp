// The random source: a 32-bit permuted congruential generator on 64 bits of state.
#include "engine/core/random.h"

namespace eng {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

void Random::reseed(uint64_t seed) {
    state_ = 0;
    next32();
    state_ += seed;
    next32();
}

uint32_t Random::next32() {
    uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace eng
