#include "launch/game_launch.h"

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "app/GameState.h"
#include "platform/JavaNames.h"
#include "platform/Promivo.h"
#include "scenes/menus/LevelRegistry.h"
#include "scenes/menus/LodingScreen.h"

namespace launch {

engine::Application* startGame() {
    velmoraMain();
    return currentShell();
}

int lastLevel() { return static_cast<int>(levelCount()); }

void openLevel(int whichLevel) {
    WhichLevel = levelTable()[whichLevel - 1].whichLevel;
    engine::Director::getInstance()->replaceScene(LodingScreen::createScene());
}

std::vector<adsim::AdSimulator::Binding> adBindings() {
    using Effect = adsim::AdSimulator::Effect;
    struct Row {
        const JavaMethod& method;
        Effect effect;
    };
    // The host activity's own banner is the same bottom strip on the desktop.
    const Row rows[] = {
        {java::kShowAd, Effect::ShowHostBanner},
        {java::kHideAd, Effect::HideHostBanner},
        {java::kDisplayInterstitial, Effect::Interstitial},
        {java::kBannerAdBottom, Effect::BannerBottom},
        {java::kHideBanner, Effect::HideBanner},
        {java::kShowRectangleBanner, Effect::ShowRectangle},
        {java::kRectangleBannerHide, Effect::HideRectangle},
        {java::kInterstitialAd, Effect::Interstitial},
        {java::kMoreApps, Effect::MoreApps},
        {java::kBannerAdTop, Effect::BannerTop},
        {java::kShowAlertAD, Effect::Alert},
        {java::kIconAdShow, Effect::IconShow},
        {java::kIsIconLoaded, Effect::IconLoaded},
        {java::kIsAlertLoaded, Effect::AlertLoaded},
        {java::kBannerHeight, Effect::BannerHeight},
        {java::kShowIconAd, Effect::IconRect},
    };
    std::vector<adsim::AdSimulator::Binding> out;
    for (const Row& r : rows)
        out.push_back({{r.method.classPath, r.method.name, r.method.signature}, r.effect});
    return out;
}

void placeRectangleBanner(adsim::AdSimulator& ads) {
    // The game asks for the rectangle banner at the centre only while its
    // exit popup is up, and the popup keeps its card and buttons in the lower
    // half (the question's card reaches up to 575 points from the top), so
    // the banner stands centred in the dimmed space above the card.
    constexpr float kCardTop = 575;
    using adsim::kRectangleHeight;
    using adsim::kRectangleWidth;
    ads.setRectanglePlace(
        rectangleBannerCentre,
        {(768 - kRectangleWidth) / 2, (kCardTop - kRectangleHeight) / 2, kRectangleWidth, kRectangleHeight});
}

}  // namespace launch
