#pragma once
// What the two source files of level 6 share: the kit's names they use, the
// phase numbers beyond the buttons', and the pictures and values that both
// the phases and the touch handlers use.

#include <cstdint>

#include "engine/engine.h"
#include "scenes/framework/Actions.h"
#include "scenes/framework/Conventions.h"
#include "scenes/framework/PicturePattern.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/levels/Level6_BabyCare.h"

namespace level6 {

using namespace actions;
using engine::Vec2;
using L6 = Level6_BabyCare;
using conventions::kNotOffered;
using conventions::kOffered;
using scenekit::indexed;

// ---- phases and state kept on sprites ------------------------------------------
constexpr int kUsedDiaperPhase = L6::kDiaper;  // currentTool while the used diaper goes to the bin
constexpr int kOutfitPhase = 6;                // SetNextTool's last phase
constexpr int kSpotCount = L6::kSpots;
constexpr int kNoChoiceYet = 1;  // choiceMode before the first outfit button
constexpr std::uint8_t kFullOpacity = 255;
// The popup's opacity tells the halves of the diaper change apart.
constexpr std::uint8_t kSecondHalfMark = conventions::kSubStep1;
// A ring the cream has reached keeps this opacity, so it counts once.
constexpr std::uint8_t kRingReached = conventions::kSubStep1;

// ---- pictures and values --------------------------------------------------------
constexpr scenekit::PicturePattern<1> kDiaperFirstHalf{"L6_Dipper1_%d.png"};
constexpr scenekit::PicturePattern<1> kDiaperSecondHalf{"L6_Dipper2_%d.png"};
constexpr int kAllTabsOpen = 4;    // the first half's last picture: the dirty diaper open
constexpr int kDiaperLifted = 5;   // the first half's picture while the used diaper is carried
constexpr int kFreshDiaperOn = 1;  // the second half's first picture
constexpr float kUsedDiaperScale = 0.8f;
constexpr float kDimStretch = 1.5f;  // the dim layer's vertical scale, as the background's
constexpr engine::Vec2 kChoicePanelShown{669, 545};
constexpr engine::Vec2 kChoicePanelAway{1469, 545};

}  // namespace level6
