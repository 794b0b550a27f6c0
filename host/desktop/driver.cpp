#include "driver.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "driver_random.h"
#include "engine/ad_simulator.h"
#include "engine/headless.h"
#include "game_launch.h"
#include "offscreen.h"
#include "scene_dump.h"
#include "script.h"

namespace desktop {
namespace {

using engine::headless::Harness;

struct Run {
    const Options& options;
    const std::string& scriptName;
    Harness& harness;
    OffscreenCanvas* canvas;
    std::ostream& trace;
    std::ostream& err;
    bool background = false;
    // The touch a 'cancel' cancels: down, until up, tap, drag or cancel.
    bool touching = false;
    engine::Vec2 touchAt{};

    std::string where(const ScriptCommand& c) const {
        return scriptName + ":" + std::to_string(c.line) + ": ";
    }

    bool resolve(const ScriptCommand& c, const ScriptPoint& p, engine::Vec2& out) const {
        if (!p.isNamed()) {
            out = p.at;
            return true;
        }
        if (!harness.find(p.name)) {
            err << where(c) << "no node named '" << p.name << "' in the running scene\n";
            return false;
        }
        out = harness.centreOf(p.name);
        return true;
    }

    void shot(const ScriptCommand& c) {
        if (!canvas) {
            err << where(c) << "'shot' needs --render; " << c.file << " not written\n";
            return;
        }
        canvas->draw(engine::Director::getInstance()->getRunningScene());
        std::string error;
        if (!canvas->savePng(c.file, error)) err << where(c) << error << "\n";
    }

    void dump(const ScriptCommand& c) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (c.file.empty()) {
            trace.flush();
            std::cout << dumpScene(scene, false) << "\n";
            std::cout.flush();
            return;
        }
        std::ofstream out(c.file);
        out << dumpScene(scene, true) << "\n";
        if (!out) err << where(c) << "cannot write '" << c.file << "'\n";
    }

    // False stops the run (exit status 2).
    bool execute(const ScriptCommand& c) {
        if (background && isInput(c.kind)) {
            err << where(c) << "'" << commandName(c.kind)
                << "' while the game is in the background, where a phone delivers no input; "
                   "'foreground' first\n";
            return false;
        }
        engine::Vec2 a, b;
        switch (c.kind) {
            case CommandKind::Wait:
                harness.advance(c.seconds);
                return true;
            case CommandKind::Tap:
                if (!resolve(c, c.from, a)) return false;
                harness.tap(a);
                touching = false;
                return true;
            case CommandKind::Down:
                if (!resolve(c, c.from, a)) return false;
                harness.touchDown(a);
                touching = true;
                touchAt = a;
                return true;
            case CommandKind::Move:
                if (!resolve(c, c.from, a)) return false;
                harness.touchMove(a);
                touchAt = a;
                return true;
            case CommandKind::Up:
                if (!resolve(c, c.from, a)) return false;
                harness.touchUp(a);
                touching = false;
                return true;
            case CommandKind::Drag:
                if (!resolve(c, c.from, a) || !resolve(c, c.to, b)) return false;
                harness.drag(a, b, c.seconds);
                touching = false;
                return true;
            case CommandKind::Cancel:
                // As when the window loses focus: only a touch in progress
                // is cancelled, where the finger last was.
                if (touching) harness.touchCancel(touchAt);
                touching = false;
                return true;
            case CommandKind::KeyBack:
                harness.backKey();
                return true;
            case CommandKind::Background:
                harness.background();
                background = true;
                return true;
            case CommandKind::Foreground:
                harness.foreground();
                background = false;
                return true;
            case CommandKind::Shot:
                shot(c);
                return true;
            case CommandKind::Dump:
                dump(c);
                return true;
        }
        return true;
    }
};

}  // namespace

int runDriver(const Options& options, const std::string& assetDir, const AppStarter& start,
              std::ostream& err) {
    // The whole script is checked before anything runs, then run line by
    // line from its text: a long script is never held as commands.
    std::string text, error;
    {
        std::istringstream check;
        if (readScript(options.script, text, error)) {
            check.str(text);
            forEachCommand(
                check, options.script, [](const ScriptCommand&) {}, error);
        }
        if (!error.empty()) {
            err << error << "\n";
            return 2;
        }
    }
    std::ofstream traceFile;
    if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::out | std::ios::trunc);
        if (!traceFile) {
            err << "cannot write the trace '" << options.trace << "'\n";
            return 2;
        }
    }
    std::ostream& trace = options.trace.empty() ? std::cout : traceFile;

    engine::headless::HarnessOptions ho;
    ho.seed = options.seed.value_or(1);
    ho.settingsFile = options.settings;
    ho.assetDir = assetDir;
    // The trace goes to its file as it happens; nothing piles up in memory.
    ho.keepRecords = false;
    // Without shots nothing is drawn: pictures are read for their size only.
    ho.decodePictures = options.render;
    if (options.windowWidth > 0) ho.frameSize = engine::Size(options.windowWidth, options.windowHeight);

    int status = 0;
    useSeededSecureRandom(ho.seed);
    {
        Harness harness(ho);
        harness.recorder().sink = [&trace](const engine::headless::TraceEvent& e) {
            trace << e.toJson() << "\n";
        };
        // The ad stand-ins answer as on the desktop, but draw nothing here and
        // take no taps: a script drives the game itself.
        engine::sdl::AdSimulator ads([&harness] { return harness.now(); });
        ads.registerWith(harness.jni(), adBindings());

        std::unique_ptr<OffscreenCanvas> canvas;
        if (options.render) {
            canvas = std::make_unique<OffscreenCanvas>(static_cast<int>(ho.frameSize.width),
                                                       static_cast<int>(ho.frameSize.height));
            if (!canvas->ok()) {
                err << canvas->error() << "; shots are not written\n";
                canvas.reset();
            }
        }

        engine::Application* app = start();
        if (!app) {
            err << "the game did not start\n";
            useSystemSecureRandom();
            return 2;
        }
        harness.launch(*app);

        Run run{options, options.script, harness, canvas.get(), trace, err};
        std::optional<CommandKind> last;
        std::istringstream lines(text);
        forEachCommand(
            lines, options.script,
            [&](const ScriptCommand& c) {
                if (status != 0) return;
                if (!run.execute(c)) status = 2;
                last = c.kind;
            },
            error);
        // Input queued by a last down, move, up or cancel still reaches the game.
        if (status == 0 && last &&
            (*last == CommandKind::Down || *last == CommandKind::Move || *last == CommandKind::Up ||
             *last == CommandKind::Cancel))
            harness.step(1);
        harness.recorder().sink = nullptr;
        canvas.reset();
        // The scenes go while the ad stand-ins are still there: an exit popup
        // still open puts the banners back as it leaves.
        engine::Director::reset();
    }
    useSystemSecureRandom();
    trace.flush();
    if (!trace) {
        err << "cannot write the trace '" << (options.trace.empty() ? "standard output" : options.trace)
            << "'\n";
        return 2;
    }
    return status;
}

}  // namespace desktop
