#pragma once
// Desktop stand-ins for the Java ad methods. Registered in a JniRegistry, they
// answer the game's calls exactly where the Android host activity and the ad
// SDK would, and keep what an ad network would have on screen: the bottom or
// top banner, the rectangle banner, a full-screen interstitial (closed by a
// tap), the icon ad and short notices (more apps, alert). The window draws
// that state over the game, each box plainly marked as a placeholder.
//
// The method names and class paths come from the caller (the game's own
// table of Java names), so the simulator knows nothing about the game. It is
// the hosts' (the window, the script driver, the page), beside them: the
// engine layer has no ad vocabulary.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/jni_registry.h"

namespace engine::sdl {
class TextPainter;
}

// The namespace is adsim: the hosts name their simulator `ads`.
namespace adsim {

// One Java method the stand-ins answer.
struct AdMethod {
    std::string classPath, name, signature;
};

class AdSimulator {
public:
    // What each Java method does on the desktop.
    enum class Effect {
        ShowHostBanner,
        HideHostBanner,
        BannerBottom,
        BannerTop,
        HideBanner,
        ShowRectangle,
        HideRectangle,
        Interstitial,
        MoreApps,
        Alert,
        IconShow,
        IconRect,
        IconLoaded,
        AlertLoaded,
        BannerHeight
    };
    struct Binding {
        AdMethod method;
        Effect effect;
    };

    // `now` gives seconds for the notices' lifetime (the window: real time).
    explicit AdSimulator(std::function<double()> now);
    ~AdSimulator();
    AdSimulator(const AdSimulator&) = delete;
    AdSimulator& operator=(const AdSimulator&) = delete;

    // Registers every binding's method in the registry.
    void registerWith(engine::JniRegistry& jni, const std::vector<Binding>& bindings);

    // What leaves the game (the more-apps page) is handed to `guard` instead
    // of being shown, to run if and when a grown-up lets the player go (the
    // parental gate). No guard: shown at once.
    using ExitGuard = std::function<void(std::function<void()> leave)>;
    void setExitGuard(ExitGuard guard) { exitGuard_ = std::move(guard); }

    // Where the host puts the rectangle banner for a position the game asks
    // for (the SDK leaves that to the host): a box of the 768 x 1024 design
    // space, from its top-left corner with y down as the window's pixels,
    // scaled with the window. A position with no place of its own stands at
    // the top (0, under the top banner's strip), the bottom (2, over the
    // bottom one) or, any other, the middle of the screen.
    struct DesignBox {
        float x = 0, y = 0, w = 0, h = 0;
    };
    void setRectanglePlace(int position, DesignBox box) { rectanglePlaces_[position] = box; }
    // The rectangle banner's box in a `w` x `h` window, where it stands for
    // the position last asked for.
    SDL_Rect rectangleBox(int w, int h) const;

    // ---- state ---------------------------------------------------------------
    bool bottomBanner() const { return bottomBanner_ || hostBanner_; }
    bool topBanner() const { return topBanner_; }
    bool rectangle() const { return rectangle_; }
    int rectanglePosition() const { return rectanglePosition_; }
    bool interstitial() const { return interstitial_; }
    bool notice() const;  // the more-apps or alert notice is still up
    const SDL_Rect& iconRect() const { return icon_; }
    // Banner height in pixels as the SDK reports it ("bannerHeight").
    int bannerHeightPixels() const { return bannerHeight_; }

    // ---- input ---------------------------------------------------------------
    // While an interstitial is up it takes the whole touch that closes it:
    // call on a touch's start; true means the game must not see this touch.
    bool takeTouchBegan();
    // The end of a touch that takeTouchBegan took; closes the interstitial.
    void touchEnded();

    // ---- drawing ---------------------------------------------------------------
    // Draws the boxes over whatever the renderer holds, sized for `w` x `h`
    // pixels. Text in DejaVu Sans when the font is there, plain boxes if not.
    // Apart from the state (velmora_ads_sdl), so a host that draws no
    // placeholder (the script driver) links no SDL.
    void draw(SDL_Renderer* renderer, int w, int h);

private:
    void apply(Effect effect, const std::vector<std::int32_t>& args);
    void showNotice(const char* text);
    void box(SDL_Renderer* renderer, const SDL_Rect& r, SDL_Color fill, const std::string& title,
             const std::string& detail);
    // Centred on (cx, cy), at most maxWidth pixels wide (smaller type if need be).
    void text(SDL_Renderer* renderer, const std::string& s, int size, int cx, int cy, int maxWidth);

    std::function<double()> now_;
    bool hostBanner_ = false, bottomBanner_ = false, topBanner_ = false, rectangle_ = false;
    int rectanglePosition_ = 0;
    bool interstitial_ = false, touchTaken_ = false;
    std::string noticeText_;
    double noticeUntil_ = -1;
    SDL_Rect icon_{0, 0, 0, 0};
    int bannerHeight_ = 0;
    ExitGuard exitGuard_;
    std::map<int, DesignBox> rectanglePlaces_;
    // Made by the first draw. Shared only for its deleter, which is taken
    // where it is made: the state's own code never reaches SDL_ttf.
    std::shared_ptr<engine::sdl::TextPainter> text_;
};

// How long the more-apps and alert notices stay up, in seconds.
constexpr double kNoticeSeconds = 2.5;
// The rectangle banner's size in design points: the SDK's 300 x 250 box at 1.5x.
constexpr float kRectangleWidth = 450.0f, kRectangleHeight = 375.0f;

}  // namespace adsim
