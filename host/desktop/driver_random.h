#pragma once
// The driver's trace must be the same for the same script and seed, but the
// game draws its praise voice from the system's cryptographic source, which
// no seed reaches. While a script runs, the engine's secure source is
// replaced by a generator seeded from --seed; the window never does this.

#include <cstdint>

namespace desktop {

// From now on the game's cryptographic draws come from mt19937(seed).
void useSeededSecureRandom(std::uint32_t seed);
// Back to the system's source.
void useSystemSecureRandom();

}  // namespace desktop
