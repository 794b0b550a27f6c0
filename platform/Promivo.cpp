/*
 * Passes the game's ad calls to static Java methods of the ad SDK's bridge class. The void calls
 * drop callVoid's result, so a method that is not found goes unnoticed by the game. The questions
 * get text back and turn it into a bool or an int, with false or 0 when the method is not found.
 */
#include "platform/Promivo.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "platform/JavaCall.h"

void Promivo::showBannerAdsBottom() { java::callVoid(java::kBannerAdBottom); }
void Promivo::hideBannerAds() { java::callVoid(java::kHideBanner); }
// The enumerator's number is what Java receives, so renumbering the enum changes the position
// asked for.
void Promivo::showRectangleBanner(rectangleBannerPostion position) {
    java::callVoid(java::kShowRectangleBanner, {static_cast<std::int32_t>(position)});
}
void Promivo::hideRectangleBanner() { java::callVoid(java::kRectangleBannerHide); }
void Promivo::showInterstitialAds() { java::callVoid(java::kInterstitialAd); }
void Promivo::showMoreApps() { java::callVoid(java::kMoreApps); }
void Promivo::showBannerAdsTop() { java::callVoid(java::kBannerAdTop); }
void Promivo::ShowAlertAD() { java::callVoid(java::kShowAlertAD); }
void Promivo::ShowIconAD() { java::callVoid(java::kIconAdShow); }

namespace {

// The match is exact: "yes" or an empty answer counts as no.
bool answersYes(const JavaMethod& m) {
    std::string text;
    return java::callString(m, text) && text == "YES";
}

}  // namespace

bool Promivo::isIconADLoaded() { return answersYes(java::kIsIconLoaded); }
bool Promivo::isAlertADLoaded() { return answersYes(java::kIsAlertLoaded); }

int Promivo::getBannerHeight() {
    std::string text;
    if (!java::callString(java::kBannerHeight, text)) return 0;
    // A height the SDK cannot express as an int is no height at all.
    errno = 0;
    // Text that starts with no number gives 0, and "50px" gives 50.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}

void Promivo::showIconAd(float x, float y, float width, float height) {
    // Used as they stand while there is no view.
    float scaleX = 1, scaleY = 1, frameHeight = 1024;
    if (const engine::View* view = engine::Director::getInstance()->getOpenGLView()) {
        scaleX = view->getScaleX();
        scaleY = view->getScaleY();
        frameHeight = view->getFrameSize().height;
    }
    // Screen pixels count from the top: the rectangle's top edge becomes its y.
    auto px = [](float v) { return static_cast<std::int32_t>(std::lround(v)); };
    // With scale 2 and a frame 2048 high, y 100 and height 50 give a top edge at 2048 - 150 * 2 =
    // 1748.
    java::callVoid(java::kShowIconAd, {px(x * scaleX), px(frameHeight - (y + height) * scaleY),
                                       px(width * scaleX), px(height * scaleY)});
}

// Calls Java directly, since showIconAd() would turn a y of 0 into the frame's height.
void Promivo::hideIconAd() { java::callVoid(java::kShowIconAd, {0, 0, 0, 0}); }
