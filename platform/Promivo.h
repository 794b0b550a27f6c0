#pragma once
// The game's face of the advertising SDK, whose work is on the Java side
// (kPromivoBridgeClass). Every operation is one static Java call; when the
// class or method cannot be found the operation does nothing.

#include "platform/JavaNames.h"

// Where the rectangle banner sits; passed to Java as its integer value. The
// game always asks for 1.
enum rectangleBannerPostion : int {
    rectangleBannerTop = 0,
    rectangleBannerCentre = 1,
    rectangleBannerBottom = 2,
};

class Promivo {
public:
    Promivo() = delete;

    static void showBannerAdsBottom();                                 // "bannerAdBottom"
    static void hideBannerAds();                                       // "hideBanner"
    static void showRectangleBanner(rectangleBannerPostion position);  // "showRectangleBanner" (I)V
    static void hideRectangleBanner();                                 // "rectangleBannerHide"
    static void showInterstitialAds();                                 // "interstitialAd"
    static void showMoreApps();                                        // "moreApps"

    // Offered by the SDK; nothing in the game calls these.
    static void showBannerAdsTop();  // "bannerAdTop"
    static void ShowAlertAD();       // "ShowAlertAD"
    static void ShowIconAD();        // "IconAdShow"
    // True when Java answers "YES"; false otherwise or when not found.
    static bool isIconADLoaded();   // "isIconLoaded"
    static bool isAlertADLoaded();  // "isAlertLoaded"
    // Java's text read as a decimal integer (leading digits; 0 when there are
    // none or the method is not found).
    static int getBannerHeight();  // "bannerHeight"
    // The design-space rectangle (bottom-left x, y, width, height) in whole
    // screen pixels, origin top-left: "showIconAd" (IIII)V.
    static void showIconAd(float x, float y, float width, float height);
    // "showIconAd" with an empty rectangle at the pixel origin.
    static void hideIconAd();
};
