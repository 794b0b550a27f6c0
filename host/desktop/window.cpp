// The game in an SDL window.
//
// Index: display check and window size; services; the frame loop; runWindow.

#include "window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "ads/ad_simulator.h"
#include "engine/engine.h"
#include "engine/jni_registry.h"
#include "engine/sdl_assets.h"
#include "engine/sdl_renderer.h"
#include "engine/sdl_services.h"
#include "engine/settings_file.h"
#include "gate/window_gate.h"
#include "input.h"
#include "launch/game_launch.h"
#include "paths.h"

namespace desktop {

// ---- display check and window size ---------------------------------------------

bool displayLikely() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

const char* noDisplayMessage() {
    return "velmora: no display (no X or Wayland): run it under Xvfb with 'xvfb-run -a scripts/play', "
           "or without a window with 'velmora --headless --script FILE'";
}

SDL_Point fitPortrait(SDL_Rect usable) {
    int h = usable.h;
    int w = h * 3 / 4;
    if (w > usable.w) {
        w = usable.w;
        h = w * 4 / 3;
    }
    return SDL_Point{std::max(w, 1), std::max(h, 1)};
}

SDL_Point initialWindowSize(const Options& options, SDL_Rect usable, SDL_Point desktop) {
    // Made at the screen's size, a full-screen window covers it even where no
    // window manager acts on the full-screen request (a bare X server).
    if (options.fullscreen && desktop.x > 0 && desktop.y > 0) return desktop;
    if (options.windowWidth > 0 && options.windowHeight > 0)
        return {options.windowWidth, options.windowHeight};
    return fitPortrait(usable);
}

namespace {

// ---- services --------------------------------------------------------------------

// The game writes a debug line at every touch's end; a player's terminal
// shows only its notes, warnings and errors, a developer's (--verbose) all.
class StderrLogger : public engine::Logger {
public:
    explicit StderrLogger(bool verbose) : verbose_(verbose) {}
    void write(engine::LogLevel level, const std::string& tag, const std::string& text) override {
        if (level == engine::LogLevel::Debug && !verbose_) return;
        static const char kLetters[] = {'D', 'I', 'W', 'E'};
        std::fprintf(stderr, "%c/%s: %s\n", kLetters[static_cast<int>(level)], tag.c_str(), text.c_str());
    }

private:
    bool verbose_;
};

double realSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
}

// ---- the frame loop ----------------------------------------------------------------

class Window : public InputSink {
public:
    Window(const Options& options, engine::Application& app, adsim::AdSimulator& ads, gate::WindowGate* gate,
           SDL_Window* window, SDL_Renderer* renderer)
        : options_(options),
          app_(app),
          ads_(ads),
          gate_(gate),
          window_(window),
          renderer_(renderer),
          input_(*this) {}

    void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 p) override {
        engine::Director* director = engine::Director::getInstance();
        if (gate_ && gate_->host.takeTouch(phase, director->convertToGL(p))) return;
        director->queueTouch(phase, 0, p);
    }
    void backKey() override {
        if (gate_ && gate_->host.takeBackKey()) return;
        engine::Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    }
    void enteredBackground() override {
        if (gate_) {
            gate_->host.setBackground(true);
        } else {
            app_.enteredBackground();
        }
    }
    void willEnterForeground() override {
        if (gate_) {
            gate_->host.setBackground(false);
        } else {
            app_.willEnterForeground();
        }
    }
    void quit() override { running_ = false; }
    // The gate, when up, is over the ads and takes every touch itself.
    bool overlayTakesTouch() override {
        if (gate_ && gate_->host.gate().isOpen()) return false;
        return options_.ads && ads_.takeTouchBegan();
    }
    void overlayTouchEnded() override { ads_.touchEnded(); }

    void syncSizes() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
        input_.setSizes(ww, wh, dw, dh);
        if (engine::View* view = engine::Director::getInstance()->getOpenGLView())
            if (dw > 0 && dh > 0)
                view->setFrameSize(engine::Size(static_cast<float>(dw), static_cast<float>(dh)));
    }

    void run() {
        engine::Director* director = engine::Director::getInstance();
        double last = realSeconds();
        int drawn = 0;
        while (running_) {
            SDL_Event e;
            const bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
            // Hidden: nothing to draw, so sleep until something happens.
            if (minimised && SDL_WaitEventTimeout(&e, 100)) input_.handle(e);
            while (SDL_PollEvent(&e)) input_.handle(e);
            if (!running_) break;
            syncSizes();
            const double now = realSeconds();
            const double dt = std::min(now - last, 0.25);  // a long stall is not replayed at once
            last = now;
            if (minimised) continue;

            director->mainLoop(dt);  // draws the scene through the installed renderer
            if (gate_) gate_->host.afterFrame();
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            if (options_.ads) ads_.draw(renderer_, w, h);
            if (gate_) gate_->view.draw(renderer_, w, h, gate_->host.gate(), gate_->host.heldKey());
            SDL_RenderPresent(renderer_);
            if (options_.frames > 0 && ++drawn >= options_.frames) break;

            // Vsync paces most screens; the frame interval caps the rest (and
            // faster screens) at the game's 60 frames a second.
            const double spent = realSeconds() - now;
            const double interval = director->getAnimationInterval();
            if (spent < interval - 0.001) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }

private:
    const Options& options_;
    engine::Application& app_;
    adsim::AdSimulator& ads_;
    gate::WindowGate* gate_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    InputTranslator input_;
    bool running_ = true;
};

}  // namespace

// ---- runWindow ----------------------------------------------------------------------

namespace {

// ---- the window -----------------------------------------------------------------------

// A window as large as the screen allows (or as asked), the title bar
// counted; null, said why, when there is none.
SDL_Window* openWindow(const Options& options, std::ostream& err) {
    SDL_Rect usable{0, 0, 768, 1024};
    const bool haveBounds = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = desktop.h = 0;
    const SDL_Point size = initialWindowSize(options, usable, SDL_Point{desktop.w, desktop.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) {
        err << noDisplayMessage() << " (" << SDL_GetError() << ")\n";
        return nullptr;
    }
    // The title bar counts against the screen too: shrink until it all fits.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (options.windowWidth == 0 && !options.fullscreen && haveBounds &&
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom > 0) {
        const SDL_Point inner = fitPortrait(SDL_Rect{0, 0, usable.w - left - right, usable.h - top - bottom});
        SDL_SetWindowSize(window, inner.x, inner.y);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return window;
}

// The window's renderer, accelerated where it can be; null, said why.
SDL_Renderer* makeRenderer(SDL_Window* window, std::ostream& err) {
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, 0);
    if (!sdlRenderer) err << "velmora: cannot draw in the window: " << SDL_GetError() << "\n";
    return sdlRenderer;
}

// ---- the game in it ---------------------------------------------------------------------

// --settings, or the user's config folder's file (with a warning when there
// is none: the game then plays on the defaults).
std::string settingsPath(const Options& options) {
    if (!options.settings.empty()) return options.settings;
    std::string why;
    std::string path = defaultSettingsFile(why);
    if (path.empty()) engine::logTag(engine::LogLevel::Warning, "settings", "%s", why.c_str());
    return path;
}

// The game with its services, in the window until it is closed: the exit
// status.
int play(const Options& options, const std::string& assetDir, SDL_Window* window, SDL_Renderer* sdlRenderer,
         std::ostream& err) {
    StderrLogger logger(options.verbose);
    engine::installServices(engine::Services{nullptr, nullptr, nullptr, nullptr, &logger});
    engine::SdlAssetLoader loader({assetDir});
    engine::setAssetLoader(&loader);

    engine::SettingsFile settings(settingsPath(options));
    engine::sdl::SdlAudio audio(options.mute);
    engine::sdl::XdgUrlOpener urls;
    engine::JniRegistry jni;
    adsim::AdSimulator ads(realSeconds);
    ads.registerWith(jni, launch::adBindings());
    launch::placeRectangleBanner(ads);
    engine::installServices(engine::Services{&audio, &settings, &jni, &urls, &logger});
    engine::seedRandom(options.seed ? *options.seed : std::random_device{}());

    engine::sdl::SdlRenderer renderer(sdlRenderer);
    engine::Director* director = engine::Director::getInstance();
    director->setViewFactory([sdlRenderer](const std::string& name) {
        int w = 768, h = 1024;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        return std::make_unique<engine::View>(name,
                                              engine::Size(static_cast<float>(w), static_cast<float>(h)));
    });
    director->setRenderer(&renderer);

    int status = 0;
    engine::Application* app = launch::startGame();
    gate::SettingsLockStore<engine::SettingsFile> lock(settings);
    std::unique_ptr<gate::WindowGate> parental;
    if (app && !options.noGate) {
        parental = std::make_unique<gate::WindowGate>(*app, ads, urls, assetDir + "/" + launch::kGameFont,
                                                      realSeconds, &lock);
        engine::Services links;
        links.url = &parental->urls;
        engine::installServices(links);
    }
    if (!app) {
        err << "velmora: the game did not start\n";
        status = 2;
    } else {
        app->initContextAttributes();
        app->launchFinished();
        if (options.level > 0) launch::openLevel(options.level);
        Window loop(options, *app, ads, parental.get(), window, sdlRenderer);
        loop.syncSizes();
        loop.run();
    }
    // Scenes go before the services and textures they use.
    director->setRenderer(nullptr);
    engine::Director::reset();
    engine::resetServices();
    parental.reset();
    engine::setAssetLoader(nullptr);
    engine::clearAssetCache();
    return status;
}

}  // namespace

int runWindow(const Options& options, const std::string& assetDir, std::ostream& err) {
    if (!displayLikely() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << noDisplayMessage() << "\n";
        return 2;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int status = 2;
    if (SDL_Window* window = openWindow(options, err)) {
        if (SDL_Renderer* sdlRenderer = makeRenderer(window, err)) {
            status = play(options, assetDir, window, sdlRenderer, err);
            SDL_DestroyRenderer(sdlRenderer);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

}  // namespace desktop
