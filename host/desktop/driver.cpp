#include "driver.h"

#include <fstream>
#include <iostream>
#include <memory>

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
        engine::Vec2 a, b;
        switch (c.kind) {
            case CommandKind::Wait:
                harness.advance(c.seconds);
                return true;
            case CommandKind::Tap:
                if (!resolve(c, c.from, a)) return false;
                harness.tap(a);
                return true;
            case CommandKind::Down:
                if (!resolve(c, c.from, a)) return false;
                harness.touchDown(a);
                return true;
            case CommandKind::Move:
                if (!resolve(c, c.from, a)) return false;
                harness.touchMove(a);
                return true;
            case CommandKind::Up:
                if (!resolve(c, c.from, a)) return false;
                harness.touchUp(a);
                return true;
            case CommandKind::Drag:
                if (!resolve(c, c.from, a) || !resolve(c, c.to, b)) return false;
                harness.drag(a, b, c.seconds);
                return true;
            case CommandKind::KeyBack:
                harness.backKey();
                return true;
            case CommandKind::Background:
                harness.background();
                return true;
            case CommandKind::Foreground:
                harness.foreground();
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
    std::vector<ScriptCommand> script;
    std::string error;
    if (!loadScript(options.script, script, error)) {
        err << error << "\n";
        return 2;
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
        for (const ScriptCommand& c : script) {
            if (!run.execute(c)) {
                status = 2;
                break;
            }
        }
        // Input queued by a last down, move or up still reaches the game.
        if (status == 0 && !script.empty()) {
            const CommandKind last = script.back().kind;
            if (last == CommandKind::Down || last == CommandKind::Move || last == CommandKind::Up)
                harness.step(1);
        }
        harness.recorder().sink = nullptr;
        canvas.reset();
        // The scenes go while the ad stand-ins are still there: an exit popup
        // still open puts the banners back as it leaves.
        engine::Director::reset();
    }
    useSystemSecureRandom();
    trace.flush();
    return status;
}

}  // namespace desktop
