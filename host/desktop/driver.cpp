#include "driver.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "ads/ad_simulator.h"
#include "driver_gate.h"
#include "driver_random.h"
#include "engine/headless.h"
#include "launch/game_launch.h"
#include "scene_dump.h"
#include "script.h"

namespace desktop {
namespace {

using engine::headless::Harness;

struct Run {
    const Options& options;
    const std::string& scriptName;
    Harness& harness;
    Shots* shots;  // null: no --render, or no canvas
    std::ostream& trace;
    std::ostream& err;
    DriverGate* parental = nullptr;  // null: --no-gate, or a script that answers no gate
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
        if (!shots) {
            err << where(c) << "'shot' needs --render; " << c.file << " not written\n";
            return;
        }
        std::string error;
        if (!shots->take(engine::Director::getInstance()->getRunningScene(),
                         parental ? &parental->host() : nullptr, c.file, error))
            err << where(c) << error << "\n";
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

    // Types the answer on the pad (what was typed before is erased) and
    // submits it, or presses the close button.
    bool answerGate(const ScriptCommand& c) {
        if (!parental || !parental->host().gate().isOpen()) {
            err << where(c) << "'gate " << c.answer << "' but no gate is up\n";
            return false;
        }
        gate::GateHost& host = parental->host();
        if (c.answer == "close") {
            host.press(gate::Key::Close);
            return true;
        }
        const int answer = host.gate().question().answer();
        const std::string digits = c.answer == "right"   ? std::to_string(answer)
                                   : c.answer == "wrong" ? std::to_string(answer + 1)
                                                         : c.answer;
        for (std::size_t i = 0; i < gate::kMaxDigits; ++i) host.press(gate::Key::Erase);
        for (char d : digits) host.press(gate::digitKey(d - '0'));
        host.press(gate::Key::Submit);
        return true;
    }

    void setBackground(bool hidden) {
        background = hidden;
        if (parental) {
            parental->host().setBackground(hidden);
        } else if (hidden) {
            harness.background();
        } else {
            harness.foreground();
        }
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
                setBackground(true);
                return true;
            case CommandKind::Foreground:
                setBackground(false);
                return true;
            case CommandKind::Gate:
                return answerGate(c);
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

// ---- checking ------------------------------------------------------------------------

// The whole script is checked before anything runs: `text` holds it and
// `firstGateLine` the line of its first 'gate' (0: none). False, with the
// error written, when it cannot run.
bool checkScript(const Options& options, std::string& text, int& firstGateLine, std::ostream& err) {
    std::string error;
    if (readScript(options.script, text, error)) {
        std::istringstream check(text);
        forEachCommand(
            check, options.script,
            [&firstGateLine](const ScriptCommand& c) {
                if (c.kind == CommandKind::Gate && firstGateLine == 0) firstGateLine = c.line;
            },
            error);
    }
    if (error.empty() && options.noGate && firstGateLine > 0)
        error = options.script + ":" + std::to_string(firstGateLine) +
                ": 'gate' with --no-gate, where no gate is shown";
    if (error.empty()) return true;
    err << error << "\n";
    return false;
}

// The trace's stream: --trace's file, opened anew, or standard output; null,
// with the error written, when the file cannot be written.
std::ostream* openTrace(const Options& options, std::ofstream& file, std::ostream& err) {
    if (options.trace.empty()) return &std::cout;
    file.open(options.trace, std::ios::out | std::ios::trunc);
    if (file) return &file;
    err << "cannot write the trace '" << options.trace << "'\n";
    return nullptr;
}

// ---- running ---------------------------------------------------------------------------

engine::headless::HarnessOptions harnessOptions(const Options& options, const std::string& assetDir,
                                                engine::AssetLoader* pictures) {
    engine::headless::HarnessOptions ho;
    ho.seed = options.seed.value_or(1);
    ho.settingsFile = options.settings;
    ho.assetDir = assetDir;
    // The trace goes to its file as it happens; nothing piles up in memory.
    ho.keepRecords = false;
    // Without shots nothing is drawn: the backend's own loader reads the
    // pictures for their size only.
    ho.loader = pictures;
    if (options.windowWidth > 0) ho.frameSize = engine::Size(options.windowWidth, options.windowHeight);
    return ho;
}

// Plays the checked script, line by line from its text (a long script is
// never held as commands). The exit status; none when the game did not start.
std::optional<int> play(const Options& options, const std::string& assetDir, const AppStarter& start,
                        const ShotsMaker& makeShots, const std::string& text, bool gateOn,
                        std::ostream& trace, std::ostream& err) {
    const std::unique_ptr<Shots> shots = options.render ? makeShots(assetDir) : nullptr;
    const engine::headless::HarnessOptions ho =
        harnessOptions(options, assetDir, shots ? shots->pictures() : nullptr);
    Harness harness(ho);
    harness.recorder().sink = [&trace](const engine::headless::TraceEvent& e) {
        trace << e.toJson() << "\n";
    };
    // The ad stand-ins answer as on the desktop, but draw nothing here and
    // take no taps: a script drives the game itself.
    adsim::AdSimulator ads([&harness] { return harness.now(); });
    ads.registerWith(harness.jni(), launch::adBindings());

    std::unique_ptr<DriverGate> parental;
    if (gateOn) parental = std::make_unique<DriverGate>(harness, ads, ho.seed, nullptr);
    Shots* drawing = shots && shots->open(ho.frameSize, parental != nullptr, err) ? shots.get() : nullptr;

    engine::Application* app = start();
    if (!app) {
        err << "the game did not start\n";
        return std::nullopt;
    }
    harness.launch(*app);
    if (options.level > 0) launch::openLevel(options.level);

    Run run{options, options.script, harness, drawing, trace, err, parental.get()};
    int status = 0;
    std::optional<CommandKind> last;
    std::istringstream lines(text);
    std::string error;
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
    if (parental) parental->reportUnanswered();
    harness.recorder().sink = nullptr;
    if (shots) shots->close();
    // The scenes go while the ad stand-ins are still there: an exit popup
    // still open puts the banners back as it leaves.
    engine::Director::reset();
    parental.reset();
    return status;
}

// ---- reporting -------------------------------------------------------------------------

// The run's status, or 2 when the trace could not be written in full.
int reportTrace(int status, std::ostream& trace, const Options& options, std::ostream& err) {
    trace.flush();
    if (trace) return status;
    err << "cannot write the trace '" << (options.trace.empty() ? "standard output" : options.trace) << "'\n";
    return 2;
}

}  // namespace

int runDriver(const Options& options, const std::string& assetDir, const AppStarter& start, std::ostream& err,
              const ShotsMaker& shots) {
    if (options.render && !shots) {
        err << "--render: this program draws no pictures\n";
        return 2;
    }
    std::string text;
    int firstGateLine = 0;
    if (!checkScript(options, text, firstGateLine, err)) return 2;
    std::ofstream traceFile;
    std::ostream* trace = openTrace(options, traceFile, err);
    if (!trace) return 2;
    // Only a script that answers the gate is shown one: every other script
    // plays as with --no-gate, as scripts did before there was a gate.
    const bool gateOn = firstGateLine > 0;
    useSeededSecureRandom(options.seed.value_or(1));
    const std::optional<int> status = play(options, assetDir, start, shots, text, gateOn, *trace, err);
    useSystemSecureRandom();
    if (!status) return 2;
    return reportTrace(*status, *trace, options, err);
}

}  // namespace desktop
