#include "driver_random.h"

#include <memory>
#include <random>

// The real engine::secureRandom32, under the name the linker gives it with
// --wrap=_ZN6engine14secureRandom32Ev.
extern "C" std::uint32_t __real__ZN6engine14secureRandom32Ev();  // NOLINT: linker-made name

namespace desktop {
namespace {

std::unique_ptr<std::mt19937>& seeded() {
    static std::unique_ptr<std::mt19937> engine;
    return engine;
}

}  // namespace

void useSeededSecureRandom(std::uint32_t seed) { seeded() = std::make_unique<std::mt19937>(seed); }
void useSystemSecureRandom() { seeded().reset(); }

}  // namespace desktop

extern "C" std::uint32_t __wrap__ZN6engine14secureRandom32Ev() {  // NOLINT: linker-made name
    if (auto& e = desktop::seeded()) return static_cast<std::uint32_t>((*e)());
    return __real__ZN6engine14secureRandom32Ev();
}
