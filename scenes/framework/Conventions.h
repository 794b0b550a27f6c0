#pragma once
// The values every level gives the same meaning to. Sprite attributes double
// as game state: an icon's opacity says whether its tool is offered, a tag
// marks the prop that may be picked now (or a tile on a hidden page), a
// second opacity step counts sub-steps. Levels name these instead of
// writing the bare numbers.

#include <cstdint>

namespace conventions {

// ---- opacities ---------------------------------------------------------------
constexpr std::uint8_t kOffered = 255;     // a tool icon, button or arrow that answers a tap
constexpr std::uint8_t kNotOffered = 150;  // used, not yet offered, or dim
// Sub-step counters kept in an opacity start at kOffered and count down.
constexpr std::uint8_t kSubStep1 = 254;
constexpr std::uint8_t kSubStep2 = 253;

// ---- tags --------------------------------------------------------------------
constexpr int kTagActive = 10;   // the prop that may be picked now; a rub that is done; a hidden page
constexpr int kTagInactive = 9;  // a prop that may not be picked; a page on show

// ---- z-orders on the level layer ---------------------------------------------
constexpr int kOverlayZ = 100;     // the exit popup and the level-complete overlay
constexpr int kCompletionZ = 15;   // the completion burst of SetToolPlist
constexpr int kCelebrationZ = 50;  // the celebration burst of the free-choice levels

// ---- the hand hint of PlayIndication ------------------------------------------
enum class Hint : int {
    Right = 1,  // nudges actions::kNudge points right and back
    Down = 2,   // nudges actions::kNudge points down and back
    Sweep = 3,  // glides from hintStart to hintEnd, then jumps back
};

// Opacity arithmetic is on the unsigned byte the engine keeps: rubbing lowers
// an opacity by kRubStep, wrapping modulo 256 as the byte does.
constexpr std::uint8_t kRubStep = 5;
constexpr std::uint8_t lowered(std::uint8_t opacity, std::uint8_t by = kRubStep) {
    return static_cast<std::uint8_t>(opacity - by);
}
constexpr std::uint8_t raised(std::uint8_t opacity, std::uint8_t by = kRubStep) {
    return static_cast<std::uint8_t>(opacity + by);
}

}  // namespace conventions
