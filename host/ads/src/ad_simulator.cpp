/*
 * Keeps the ad state that the game's Java calls change and the drawing reads. registerWith() ties
 * each method to a lambda: String methods are answered on the spot, the others go through apply(),
 * which sets flags, the icon's box or a timed notice. The lambdas hold `this`, so the simulator
 * must outlive any call made through the registry.
 */
#include "ads/ad_simulator.h"

#include "engine/services.h"
#include "placeholder_sizes.h"

namespace adsim {

AdSimulator::AdSimulator(std::function<double()> now) : now_(std::move(now)) {
    // A host that never draws keeps this unscaled height and answers BannerHeight with "90".
    bannerHeight_ = static_cast<int>(kBannerHeight);
}

AdSimulator::~AdSimulator() = default;

void AdSimulator::registerWith(engine::JniRegistry& jni, const std::vector<Binding>& bindings) {
    for (const Binding& b : bindings) {
        const Effect effect = b.effect;
        const AdMethod& m = b.method;
        // The signature, not the effect, picks the path: a String method only answers and changes
        // no state, even when its effect is one that apply() would act on.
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
            // The two edges exclude each other, but hostBanner_ is separate: with it set,
            // bottomBanner() stays true beside a top banner.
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
                // The guard may run this later or not at all; the notice's time starts when it
                // runs, and the simulator must still exist then.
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
            // With any other number of arguments the last box stays.
            if (args.size() == 4) icon_ = SDL_Rect{args[0], args[1], args[2], args[3]};
            break;
        case Effect::IconLoaded:
        case Effect::AlertLoaded:
        case Effect::BannerHeight:
            break;
    }
}

// The -1 start value means no notice yet. One shown at 10.0 s is up until just before 12.5 s.
bool AdSimulator::notice() const { return noticeUntil_ >= 0 && now_() < noticeUntil_; }

bool AdSimulator::takeTouchBegan() {
    // Set anew at each touch's start, so a touch that began before the interstitial came up does
    // not close it when it ends.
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

SDL_Rect AdSimulator::rectangleBox(int w, int h) const {
    const float sx = static_cast<float>(w) / 768.0f, sy = static_cast<float>(h) / 1024.0f;
    const auto place = rectanglePlaces_.find(rectanglePosition_);
    // A place set by the host wins, even for positions 0 and 2.
    if (place != rectanglePlaces_.end()) {
        const DesignBox& b = place->second;
        return SDL_Rect{static_cast<int>(b.x * sx), static_cast<int>(b.y * sy), static_cast<int>(b.w * sx),
                        static_cast<int>(b.h * sy)};
    }
    const int bannerH = static_cast<int>(kBannerHeight * sy);
    const int rw = static_cast<int>(kRectangleWidth * sx), rh = static_cast<int>(kRectangleHeight * sy);
    // In a 768 x 1024 window the box's top is at 90 for position 0, at 1024 - 90 - 375 = 559 for
    // 2, and at 324 for any other.
    int y = (h - rh) / 2;
    if (rectanglePosition_ == 0) y = bannerH;
    if (rectanglePosition_ == 2) y = h - bannerH - rh;
    return SDL_Rect{(w - rw) / 2, y, rw, rh};
}

}  // namespace adsim
