#pragma once
// What the kitchen's source files share: the kit's names they use, and the
// timings and places more than one dish uses. Included only by Level2*.cpp,
// each of which says `using namespace level2;`.

#include <cstdint>
#include <string>

#include "scenes/framework/Actions.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/levels/Level2.h"

namespace level2 {

using namespace actions;
using namespace layout;
using conventions::Hint;
using conventions::kTagActive;
using conventions::kTagInactive;
using engine::Vec2;
using scenekit::indexed;

// Whether `s` is the prop offered now (tag 10) and its box holds `p`.
inline bool activeAt(const engine::Sprite* s, Vec2 p) {
    return s->getTag() == kTagActive && s->getBoundingBox().containsPoint(p);
}

// ---- shared timings (seconds) and places ----------------------------------------------------
constexpr float kSlide = 0.5f;      // a prop, the panel, a dish coming or going
constexpr float kStartHint = 0.6f;  // a dish's start to its first offer
constexpr float kHintRotation = -130;
constexpr float kSwitchHintRotation = -200;  // the hand over a lid or a switch
constexpr Vec2 kPanelShown{671, 613};
constexpr Vec2 kPanelAway{1471, 613};
constexpr Vec2 kRingHome{217, 450};     // y - T: where the ring waits
constexpr Vec2 kMouthRing{330, 730};    // y - T: the sandwich's and the fruit's ring
constexpr Vec2 kMouthTarget{320, 730};  // y - T: the mouth; the drink's ring stands on it
constexpr const char* kEatingSound = "sound_eating.mp3";
constexpr const char* kPourSound = "water_poured.mp3";
constexpr const char* kLipClosed = "mom_lip1.png";
constexpr const char* kLipOpen = "mom_lip3.png";

}  // namespace level2
