#pragma once
// Static operations every scene shares: the host activity's own ad calls and
// the random praise voice played when a tool phase is done.

class CommonClass {
public:
    CommonClass() = delete;

    // Set after a successful showAd / hideAd host call; nothing reads it.
    static bool isAdShowing;

    // Host activity (AppActivityClassName) "showAd" / "hideAd" /
    // "displayInterstitial", "()V". When the method cannot be found nothing
    // happens and isAdShowing keeps its value.
    static void showAd();
    static void hideAd();
    static void FullAd();

    // One of the six praise lines, chosen by the system's cryptographic random
    // source, played once.
    static void PlayVocal();

    // The praise files by index.
    static constexpr const char* kPraiseSounds[6] = {
        "Good Job.mp3", "fantastic.mp3", "Nice.mp3", "Osm.mp3", "verry good.mp3", "well done.mp3",
    };
};
