#include "ads/ad_simulator.h"

#include <algorithm>

#include "engine/services.h"

namespace adsim {
namespace {

constexpr const char* kMark = "AD PLACEHOLDER";

// Sizes in design points (768 x 1024), scaled with the window.
constexpr float kBannerHeight = 90.0f;

}  // namespace

AdSimulator::AdSimulator(std::function<double()> now)
    : now_(std::move(now)),
      text_(engine::sdl::kDejaVuSans, "ads", "the ad placeholders", "drawing plain boxes") {
    bannerHeight_ = static_cast<int>(kBannerHeight);
}

AdSimulator::~AdSimulator() = default;

void AdSimulator::registerWith(engine::JniRegistry& jni, const std::vector<Binding>& bindings) {
    for (const Binding& b : bindings) {
        const Effect effect = b.effect;
        const AdMethod& m = b.method;
        if (m.signature == "()Ljava/lang/String;") {
            jni.registerString(m.classPath, m.name, m.signature, [this, effect]() -> std::string {
                switch (effect) {
                    case Effect::IconLoaded:
                        return "YES";
                    case Effect::AlertLoaded:
                        return "YES";
                    case Effect::BannerHeight:
                        return std::to_string(bannerHeight_);
                    default:
                        return "";
                }
            });
        } else {
            jni.registerVoid(m.classPath, m.name, m.signature,
                             [this, effect](const std::vector<std::int32_t>& args) { apply(effect, args); });
        }
    }
}

void AdSimulator::apply(Effect effect, const std::vector<std::int32_t>& args) {
    switch (effect) {
        case Effect::ShowHostBanner:
            hostBanner_ = true;
            break;
        case Effect::HideHostBanner:
            hostBanner_ = false;
            break;
        case Effect::BannerBottom:
            bottomBanner_ = true;
            topBanner_ = false;
            break;
        case Effect::BannerTop:
            topBanner_ = true;
            bottomBanner_ = false;
            break;
        case Effect::HideBanner:
            bottomBanner_ = topBanner_ = hostBanner_ = false;
            break;
        case Effect::ShowRectangle:
            rectangle_ = true;
            rectanglePosition_ = args.empty() ? 0 : args[0];
            break;
        case Effect::HideRectangle:
            rectangle_ = false;
            break;
        case Effect::Interstitial:
            interstitial_ = true;
            break;
        case Effect::MoreApps:
            if (exitGuard_) {
                exitGuard_([this] { showNotice("more apps"); });
            } else {
                showNotice("more apps");
            }
            break;
        case Effect::Alert:
        case Effect::IconShow:
            showNotice(effect == Effect::Alert ? "alert ad" : "icon ad");
            break;
        case Effect::IconRect:
            if (args.size() == 4) icon_ = SDL_Rect{args[0], args[1], args[2], args[3]};
            break;
        case Effect::IconLoaded:
        case Effect::AlertLoaded:
        case Effect::BannerHeight:
            break;
    }
}

bool AdSimulator::notice() const { return noticeUntil_ >= 0 && now_() < noticeUntil_; }

bool AdSimulator::takeTouchBegan() {
    touchTaken_ = interstitial_;
    return touchTaken_;
}

void AdSimulator::touchEnded() {
    if (!touchTaken_) return;
    touchTaken_ = false;
    interstitial_ = false;
}

void AdSimulator::showNotice(const char* text) {
    noticeText_ = text;
    noticeUntil_ = now_() + kNoticeSeconds;
}

void AdSimulator::text(SDL_Renderer* renderer, const std::string& s, int size, int cx, int cy, int maxWidth) {
    text_.draw(renderer, s, size, cx, cy, maxWidth, SDL_Color{20, 20, 20, 255});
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
    const int size = std::clamp(r.h / 4, 8, 48);
    const int cx = r.x + r.w / 2;
    const int room = r.w - 12;  // inside the border, with a little air
    if (detail.empty()) {
        text(renderer, title, size, cx, r.y + r.h / 2, room);
    } else {
        text(renderer, title, size, cx, r.y + r.h / 2 - size * 2 / 3, room);
        text(renderer, detail, size * 3 / 4, cx, r.y + r.h / 2 + size * 2 / 3, room);
    }
}

SDL_Rect AdSimulator::rectangleBox(int w, int h) const {
    const float sx = static_cast<float>(w) / 768.0f, sy = static_cast<float>(h) / 1024.0f;
    const auto place = rectanglePlaces_.find(rectanglePosition_);
    if (place != rectanglePlaces_.end()) {
        const DesignBox& b = place->second;
        return SDL_Rect{static_cast<int>(b.x * sx), static_cast<int>(b.y * sy), static_cast<int>(b.w * sx),
                        static_cast<int>(b.h * sy)};
    }
    const int bannerH = static_cast<int>(kBannerHeight * sy);
    const int rw = static_cast<int>(kRectangleWidth * sx), rh = static_cast<int>(kRectangleHeight * sy);
    int y = (h - rh) / 2;
    if (rectanglePosition_ == 0) y = bannerH;
    if (rectanglePosition_ == 2) y = h - bannerH - rh;
    return SDL_Rect{(w - rw) / 2, y, rw, rh};
}

void AdSimulator::draw(SDL_Renderer* renderer, int w, int h) {
    const float sx = static_cast<float>(w) / 768.0f, sy = static_cast<float>(h) / 1024.0f;
    const int bannerH = static_cast<int>(kBannerHeight * sy);
    bannerHeight_ = bannerH;
    const SDL_Color bannerFill{255, 214, 64, 235};
    if (bottomBanner())
        box(renderer, SDL_Rect{0, h - bannerH, w, bannerH}, bannerFill, kMark, "bottom banner");
    if (topBanner_) box(renderer, SDL_Rect{0, 0, w, bannerH}, bannerFill, kMark, "top banner");
    if (rectangle_)
        box(renderer, rectangleBox(w, h), SDL_Color{140, 210, 255, 235}, kMark, "rectangle banner");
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
