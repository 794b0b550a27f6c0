/*
 * Paints the simulator's current state as captioned boxes over the finished frame. draw() reads
 * the flags set by the game's Java calls and hands each visible box to box(), which fills and
 * borders it and captions it through text(). Later boxes cover earlier ones, so the interstitial
 * comes last. Besides painting, draw() stores the scaled banner height that the game is then told.
 */
#include "ads/ad_simulator.h"

#include <algorithm>

#include "engine/sdl_text.h"
#include "placeholder_sizes.h"

// What the simulator draws: the placeholders, with SDL and SDL_ttf. Apart
// from the simulator's state, so a host that draws none links neither.

namespace adsim {
namespace {

constexpr const char* kMark = "AD PLACEHOLDER";

}  // namespace

void AdSimulator::text(SDL_Renderer* renderer, const std::string& s, int size, int cx, int cy, int maxWidth) {
    if (!text_)
        text_ = std::make_shared<engine::sdl::TextPainter>(engine::sdl::kDejaVuSans, "ads",
                                                           "the ad placeholders", "drawing plain boxes");
    text_->draw(renderer, s, size, cx, cy, maxWidth, SDL_Color{20, 20, 20, 255});
}

void AdSimulator::box(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color fill, const std::string& title,
                      const std::string& detail) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(renderer, &r);
    // A striped border, so the box reads as a placeholder even without text.
    SDL_SetRenderDrawColor(renderer, 20, 20, 20, 255);
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect edge{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
        SDL_RenderDrawRect(renderer, &edge);
    }
    // The type follows the box's height within 8 to 48: a 90 pixel banner gives 22, a 1024 pixel
    // interstitial 256, cut to 48.
    const int size = std::clamp(r.h / 4, 8, 48);
    const int cx = r.x + r.w / 2;
    const int room = r.w - 12;  // inside the border, with a little air
    if (detail.empty()) {
        text(renderer, title, size, cx, r.y + r.h / 2, room);
    } else {
        // The two lines stand two thirds of the type size off the centre: at size 22, 14 pixels up
        // and 14 down, the detail in size 16.
        text(renderer, title, size, cx, r.y + r.h / 2 - size * 2 / 3, room);
        text(renderer, detail, size * 3 / 4, cx, r.y + r.h / 2 + size * 2 / 3, room);
    }
}

void AdSimulator::draw(SDL_Renderer* renderer, int w, int h) {
    const float sx = static_cast<float>(w) / 768.0f, sy = static_cast<float>(h) / 1024.0f;
    const int bannerH = static_cast<int>(kBannerHeight * sy);
    // Kept for the BannerHeight answer: 90 in a window 1024 high, 45 in one 512 high.
    bannerHeight_ = bannerH;
    const SDL_Color bannerFill{255, 214, 64, 235};
    if (bottomBanner())
        box(renderer, SDL_Rect{0, h - bannerH, w, bannerH}, bannerFill, kMark, "bottom banner");
    if (topBanner_) box(renderer, SDL_Rect{0, 0, w, bannerH}, bannerFill, kMark, "top banner");
    if (rectangle_)
        box(renderer, rectangleBox(w, h), SDL_Color{140, 210, 255, 235}, kMark, "rectangle banner");
    // The icon's box is used as the game gave it, in window pixels and unscaled; the initial empty
    // one draws nothing.
    if (icon_.w > 0 && icon_.h > 0) box(renderer, icon_, SDL_Color{200, 255, 200, 235}, "AD", "");
    if (notice()) {
        const int nw = static_cast<int>(520 * sx), nh = static_cast<int>(120 * sy);
        box(renderer, SDL_Rect{(w - nw) / 2, h / 6, nw, nh}, SDL_Color{255, 180, 220, 240}, kMark,
            noticeText_);
    }
    if (interstitial_) {
        box(renderer, SDL_Rect{0, 0, w, h}, SDL_Color{250, 250, 250, 250}, kMark, "interstitial");
        text(renderer, "tap anywhere to close", std::clamp(h / 40, 8, 36), w / 2, h * 3 / 4, w - 12);
    }
}

}  // namespace adsim
