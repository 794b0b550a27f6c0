/*
 * Forwards ad requests to the host activity and plays a random praise sound. The flag changes only
 * when callVoid returns true.
 */
#include "app/CommonClass.h"

#include "app/GameState.h"
#include "engine/services.h"
#include "platform/JavaCall.h"

bool CommonClass::isAdShowing = true;

void CommonClass::showAd() {
    if (java::callVoid(AppActivityClassName, java::kShowAd.name, java::kShowAd.signature)) isAdShowing = true;
}

void CommonClass::hideAd() {
    if (java::callVoid(AppActivityClassName, java::kHideAd.name, java::kHideAd.signature))
        isAdShowing = false;
}

void CommonClass::FullAd() {
    java::callVoid(AppActivityClassName, java::kDisplayInterstitial.name,
                   java::kDisplayInterstitial.signature);
}

void CommonClass::PlayVocal() {
    // The remainder is 0 to 5, so it must match the array's size; 13 gives 1, fantastic.mp3.
    const char* file = kPraiseSounds[engine::secureRandom32() % 6];
    engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
