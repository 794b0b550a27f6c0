// The game in a browser page (emscripten): the page's animation frames drive
// the engine's frames; the canvas, which the page scales to the window at
// 3:4, is the game's 768 x 1024 design space stretched over it. The same
// game, engine, SDL renderer, sound, ad placeholders and parental gate as
// the desktop window; settings in the page's storage, links in a new tab.
//
// Index: the gate; the page's game (input, frames, statistics); the page's
// calls; main.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/ad_simulator.h"
#include "engine/engine.h"
#include "engine/jni_registry.h"
#include "engine/sdl_assets.h"
#include "engine/sdl_renderer.h"
#include "engine/sdl_services.h"
#include "gate/window_gate.h"
#include "launch/game_launch.h"
#include "page_audio.h"
#include "page_level_files.h"
#include "page_options.h"
#include "page_pictures.h"
#include "web_input.h"
#include "web_services.h"

namespace web {
namespace {

constexpr const char* kAssetDir = "/assets";
constexpr const char* kLevelFileList = "/page/level_files.txt";  // written by stage_assets.cmake
constexpr double kStep = 1.0 / 60.0;
constexpr int kUndrawnAFrame = 60;  // fast-forward's steps an animation frame, but the drawn one
constexpr std::size_t kTimedFrames = 600;

double realSeconds() { return emscripten_get_now() / 1000.0; }

// The page hides its loading bar and notes the time; then, the title on
// screen, it has the page kept for play without a network (shell.html).
// clang-format off
EM_JS(void, firstFrameDrawn, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
    if (Module.keepForOffline) Module.keepForOffline();
});
// clang-format on

// ---- the page's game ---------------------------------------------------------------

class PageGame : public InputSink {
public:
    PageGame(const PageOptions& options, SDL_Window* window, SDL_Renderer* renderer)
        : options_(options),
          window_(window),
          sdl_(renderer),
          loader_({kAssetDir}, &takeDecodedPicture),
          settings_(kSettingsKey),
          lock_(settings_),
          audio_([mute = options.mute] { return std::make_unique<engine::sdl::SdlAudio>(mute); }),
          ads_(realSeconds),
          renderer_(renderer),
          input_(*this),
          stopAt_(options.stopAt) {}

    // Installs the services and launches the game. False when it did not start.
    bool start() {
        engine::setAssetLoader(&loader_);
        installLevelFiles();
        ads_.registerWith(jni_, launch::adBindings());
        launch::placeRectangleBanner(ads_);
        engine::installServices(engine::Services{&audio_, &settings_, &jni_, &tabs_, nullptr});
        engine::seedRandom(options_.seed ? *options_.seed : std::random_device{}());

        engine::Director* director = engine::Director::getInstance();
        SDL_Renderer* sdl = sdl_;
        director->setViewFactory([sdl](const std::string& name) {
            int w = 768, h = 1024;
            SDL_GetRendererOutputSize(sdl, &w, &h);
            return std::make_unique<engine::View>(name,
                                                  engine::Size(static_cast<float>(w), static_cast<float>(h)));
        });
        director->setRenderer(&renderer_);

        app_ = launch::startGame();
        if (!app_) return false;
        gate_ = std::make_unique<gate::WindowGate>(
            *app_, ads_, tabs_, std::string(kAssetDir) + "/" + launch::kGameFont, realSeconds, &lock_);
        engine::Services links;
        links.url = &gate_->urls;
        engine::installServices(links);
        app_->initContextAttributes();
        app_->launchFinished();
        if (options_.level > 0) launch::openLevel(options_.level);
        syncSizes();
        last_ = realSeconds();
        return true;
    }

    // ---- input ---------------------------------------------------------------------

    void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 p) override {
        engine::Director* director = engine::Director::getInstance();
        if (gate_->host.takeTouch(phase, director->convertToGL(p))) return;
        director->queueTouch(phase, 0, p);
    }
    void backKey() override {
        audio_.open();
        if (gate_->host.takeBackKey()) return;
        engine::Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    }
    void enteredBackground() override { gate_->host.setBackground(true); }
    void willEnterForeground() override {
        gate_->host.setBackground(false);
        last_ = realSeconds();  // the hidden time is not replayed
    }
    // Asked first at every touch's start. The first touch or key opens the
    // sound, before the game hears of it, so the tap's own sound plays.
    // The gate, when up, is over the ads and takes every touch itself.
    bool overlayTakesTouch() override {
        audio_.open();
        if (gate_->host.gate().isOpen()) return false;
        return options_.ads && ads_.takeTouchBegan();
    }
    void overlayTouchEnded() override { ads_.touchEnded(); }

    PageInput& input() { return input_; }
    PageLevelFiles* levelFiles() { return levelFiles_.get(); }

    // ---- frames ----------------------------------------------------------------------

    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.handle(e);
        syncSizes();
        const double now = realSeconds();
        engine::Director* director = engine::Director::getInstance();
        double dt = kStep;
        if (options_.fixedClock) {
            if (stopAt_ >= 0 && steps_ >= stopAt_) return;  // held: the last picture stays
            if (options_.fastForward && stopAt_ >= 0 && steps_ > 0)
                makeUndrawn(std::min(stopAt_ - steps_ - 1, kUndrawnAFrame));
        } else {
            // Faster screens than the game's 60 frames a second skip frames;
            // never the first, which comes however soon after the launch.
            if (steps_ > 0 && now - last_ < director->getAnimationInterval() - 0.002) return;
            dt = std::min(now - last_, 0.25);  // a long stall is not replayed at once
        }
        last_ = now;

        director->mainLoop(dt);  // draws the scene through the installed renderer
        gate_->host.afterFrame();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        if (options_.ads) ads_.draw(sdl_, w, h);
        gate_->view.draw(sdl_, w, h, gate_->host.gate(), gate_->host.heldKey());
        SDL_RenderPresent(sdl_);
        ++steps_;

        frameMs_[timed_ % kTimedFrames] = (realSeconds() - now) * 1000.0;
        ++timed_;
        if (steps_ == 1) firstFrameDrawn();
    }

    // `n` steps of the fixed clock without a picture, as the driver steps.
    void makeUndrawn(int n) {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(nullptr);
        for (int i = 0; i < n; ++i) {
            director->mainLoop(kStep);
            gate_->host.afterFrame();
            ++steps_;
        }
        director->setRenderer(&renderer_);
    }

    bool started() const { return app_ != nullptr; }
    int steps() const { return steps_; }
    void stopAt(int step) { stopAt_ = step; }

    // The work of the last `n` drawn frames (at most kTimedFrames), in
    // milliseconds, oldest first.
    const double* lastFrameTimes(int n) {
        const std::size_t count =
            std::min<std::size_t>({static_cast<std::size_t>(std::max(n, 0)), timed_, kTimedFrames});
        for (std::size_t i = 0; i < count; ++i) ordered_[i] = frameMs_[(timed_ - count + i) % kTimedFrames];
        return ordered_.data();
    }

private:
    // Each level's files come while its loading screen shows.
    void installLevelFiles() {
        std::ifstream list(kLevelFileList);
        if (!list)
            engine::logTag(engine::LogLevel::Warning, "page",
                           "no list of the levels' files (%s): levels start with what the page has",
                           kLevelFileList);
        levelFiles_ = std::make_unique<PageLevelFiles>(list, &fetchLevelFiles);
        setLevelFiles(levelFiles_.get());
    }

    void syncSizes() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdl_, &dw, &dh);
        input_.setSizes(ww, wh, dw, dh);
        if (engine::View* view = engine::Director::getInstance()->getOpenGLView())
            if (dw > 0 && dh > 0)
                view->setFrameSize(engine::Size(static_cast<float>(dw), static_cast<float>(dh)));
    }

    PageOptions options_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    PagePictureLoader loader_;
    BrowserSettings settings_;
    gate::SettingsLockStore<BrowserSettings> lock_;  // the gate's lock outlasts a reload
    DeferredAudio audio_;
    TabUrlOpener tabs_;
    engine::JniRegistry jni_;
    adsim::AdSimulator ads_;
    engine::sdl::SdlRenderer renderer_;
    std::unique_ptr<PageLevelFiles> levelFiles_;
    PageInput input_;
    engine::Application* app_ = nullptr;
    std::unique_ptr<gate::WindowGate> gate_;
    double last_ = 0;
    int steps_ = 0, stopAt_ = -1;
    std::array<double, kTimedFrames> frameMs_{}, ordered_{};
    std::size_t timed_ = 0;
};

PageGame* game = nullptr;  // the page's one game, alive as long as the page

void frame() { game->frame(); }

// The tab hidden and shown: straight from the browser's event, since a
// hidden page gets no animation frames in which to read it.
int watchVisibility(void*, SDL_Event* e) {
    if (game && e->type == SDL_WINDOWEVENT) {
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN) game->input().setHidden(true);
        if (e->window.event == SDL_WINDOWEVENT_SHOWN) game->input().setHidden(false);
    }
    return 1;
}

}  // namespace
}  // namespace web

// ---- the page's calls ------------------------------------------------------------------

extern "C" {

// The page's back gesture (its history's back), as the back key.
EMSCRIPTEN_KEEPALIVE void velmora_back_key() {
    if (web::game && web::game->started()) web::game->backKey();
}

// Steps of the game so far (with --fixed-clock, 1/60 s each).
EMSCRIPTEN_KEEPALIVE int velmora_steps() { return web::game ? web::game->steps() : 0; }

// With --fixed-clock: hold the game once it has made `step` steps (-1: never).
EMSCRIPTEN_KEEPALIVE void velmora_stop_at(int step) {
    if (web::game) web::game->stopAt(step);
}

// The end of fetching level `level`'s files (web_services.cpp): all there
// (`ok`), or `why` names the one that did not come.
EMSCRIPTEN_KEEPALIVE void velmora_level_files_came(int level, int ok, const char* why) {
    if (web::game && web::game->started() && web::game->levelFiles())
        web::game->levelFiles()->arrived(level, ok != 0, why ? why : "");
}

// The title's pictures are decoded (title_pictures.js): the game starts, and
// the page's animation frames drive it from the next on.
EMSCRIPTEN_KEEPALIVE void velmora_start() {
    if (!web::game || web::game->started()) return;
    if (!web::game->start()) {
        engine::logTag(engine::LogLevel::Error, "page", "the game did not start");
        return;
    }
    SDL_AddEventWatch(web::watchVisibility, nullptr);
    emscripten_set_main_loop(web::frame, 0, 0);
}

// The address of the last `n` frames' times in milliseconds, oldest first.
EMSCRIPTEN_KEEPALIVE const double* velmora_frame_times(int n) {
    return web::game ? web::game->lastFrameTimes(n) : nullptr;
}
}

// ---- main ------------------------------------------------------------------------------

int main(int argc, char** argv) {
    static web::ConsoleLogger logger;
    engine::installServices(engine::Services{nullptr, nullptr, nullptr, nullptr, &logger});
    std::vector<std::string> problems;
    const web::PageOptions options = web::parsePageOptions(argc, argv, launch::lastLevel(), problems);
    for (const std::string& p : problems) engine::logTag(engine::LogLevel::Warning, "page", "%s", p.c_str());

    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logTag(engine::LogLevel::Error, "page", "cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    // The page sizes the canvas (3:4, fitted to the window); SDL follows it.
    SDL_Window* window = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 768,
                                          1024, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) {
        engine::logTag(engine::LogLevel::Info, "page", "no WebGL (%s): drawing with the software renderer",
                       SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        engine::logTag(engine::LogLevel::Error, "page", "cannot draw in the page: %s", SDL_GetError());
        return 1;
    }

    web::game = new web::PageGame(options, window, renderer);
    // Making the renderer waited on the browser for its WebGL context: the
    // browser decoded the title's pictures meanwhile, or is still at it,
    // and the game starts once they are there.
    web::whenTitlePicturesSettled();
    return 0;
}
