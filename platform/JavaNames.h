#pragma once
// Names of the Java side the game calls through the JNI bridge: the two class
// paths and every static method with its signature. The game, the desktop ad
// stand-ins and the JVM test all read them from here, so the C++ calls and
// the Java classes cannot drift apart.

#include <cstddef>

// The host activity's static ad methods (com/velmora/game/AppActivity.java).
inline constexpr char kAppActivityClass[] = "com/velmora/game/AppActivity";
// The ad SDK's bridge class (com/velmora/ads/PromivoBridge.java).
inline constexpr char kPromivoBridgeClass[] = "com/velmora/ads/PromivoBridge";

inline constexpr char kVoidSignature[] = "()V";
inline constexpr char kIntSignature[] = "(I)V";
inline constexpr char kRectSignature[] = "(IIII)V";
inline constexpr char kStringSignature[] = "()Ljava/lang/String;";

struct JavaMethod {
    const char* classPath;
    const char* name;
    const char* signature;
    // True for the "()Ljava/lang/String;" methods, false for the void ones.
    bool returnsString;
};

namespace java {

// Host activity.
inline constexpr JavaMethod kShowAd{kAppActivityClass, "showAd", kVoidSignature, false};
inline constexpr JavaMethod kHideAd{kAppActivityClass, "hideAd", kVoidSignature, false};
inline constexpr JavaMethod kDisplayInterstitial{kAppActivityClass, "displayInterstitial", kVoidSignature,
                                                 false};

// Ad SDK bridge.
inline constexpr JavaMethod kBannerAdBottom{kPromivoBridgeClass, "bannerAdBottom", kVoidSignature, false};
inline constexpr JavaMethod kHideBanner{kPromivoBridgeClass, "hideBanner", kVoidSignature, false};
inline constexpr JavaMethod kShowRectangleBanner{kPromivoBridgeClass, "showRectangleBanner", kIntSignature,
                                                 false};
inline constexpr JavaMethod kRectangleBannerHide{kPromivoBridgeClass, "rectangleBannerHide", kVoidSignature,
                                                 false};
inline constexpr JavaMethod kInterstitialAd{kPromivoBridgeClass, "interstitialAd", kVoidSignature, false};
inline constexpr JavaMethod kMoreApps{kPromivoBridgeClass, "moreApps", kVoidSignature, false};
inline constexpr JavaMethod kBannerAdTop{kPromivoBridgeClass, "bannerAdTop", kVoidSignature, false};
inline constexpr JavaMethod kShowAlertAD{kPromivoBridgeClass, "ShowAlertAD", kVoidSignature, false};
inline constexpr JavaMethod kIconAdShow{kPromivoBridgeClass, "IconAdShow", kVoidSignature, false};
inline constexpr JavaMethod kIsIconLoaded{kPromivoBridgeClass, "isIconLoaded", kStringSignature, true};
inline constexpr JavaMethod kIsAlertLoaded{kPromivoBridgeClass, "isAlertLoaded", kStringSignature, true};
inline constexpr JavaMethod kBannerHeight{kPromivoBridgeClass, "bannerHeight", kStringSignature, true};
inline constexpr JavaMethod kShowIconAd{kPromivoBridgeClass, "showIconAd", kRectSignature, false};

// Every method above, host activity first.
inline constexpr JavaMethod kAllMethods[] = {
    kShowAd,
    kHideAd,
    kDisplayInterstitial,
    kBannerAdBottom,
    kHideBanner,
    kShowRectangleBanner,
    kRectangleBannerHide,
    kInterstitialAd,
    kMoreApps,
    kBannerAdTop,
    kShowAlertAD,
    kIconAdShow,
    kIsIconLoaded,
    kIsAlertLoaded,
    kBannerHeight,
    kShowIconAd,
};
inline constexpr std::size_t kMethodCount = sizeof(kAllMethods) / sizeof(kAllMethods[0]);

}  // namespace java
