#pragma once
// Sizes of the ad placeholders in design points (768 x 1024), scaled with the window.

namespace adsim {

constexpr float kBannerHeight = 90.0f;

}  // namespace adsim
