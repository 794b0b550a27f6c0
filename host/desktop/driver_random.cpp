/*
 * Hands the engine a seeded generator as its secure random source, or null to drop it.
 */
#include "driver_random.h"

#include <memory>
#include <random>

#include "engine/services.h"

namespace desktop {

void useSeededSecureRandom(std::uint32_t seed) {
    auto generator = std::make_shared<std::mt19937>(seed);
    // Copies of this lambda share one generator and so continue one sequence.
    engine::setSecureRandomSource([generator] { return static_cast<std::uint32_t>((*generator)()); });
}

void useSystemSecureRandom() { engine::setSecureRandomSource(nullptr); }

}  // namespace desktop
