// What a drawn screen costs next to the least that plain SDL can do for the
// same picture, and how fast a whole scripted play runs as a process.
//
// ScreenFrame/<screen>: one frame of the screen drawn by the software
// renderer at 768 x 1024, timed side by side with its anchor in the same
// iteration, so a busy machine slows both alike. The anchor is plain SDL
// drawing as many pixels as the screen covers (the area of every drawn
// picture, cut to the canvas) as full-screen blended 1:1 copies of a
// full-screen picture, the last one partial. "ratio" is frame / anchor;
// quote the median of repetitions (--benchmark_repetitions=N
// --benchmark_report_aggregates_only=true).
//
// A new level adds its row to kScreens: how a play reaches the screen.
//
// Level1PlayProcess: wall time of `velmora --headless --script` playing the
// level-1 golden script (tests/golden/plays/level1.txt) from process start
// to exit; "x_real_time" is the virtual time it plays over its wall time.
//
// BurstsProcess: two such processes side by side, one whose script makes
// 4,000 completion bursts in the party room and one that makes 16,000;
// "ratio" is the second's wall time over the first's (4 is linear).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "offscreen.h"

extern char** environ;

namespace {

using engine::headless::Harness;
using Clock = std::chrono::steady_clock;

constexpr int kCanvasW = 768, kCanvasH = 1024;

// ---- the screens ------------------------------------------------------------

void toLevelSelection(Harness& h) {
    h.tap(h.centreOf("playButton"));
    h.advance(1.5);
}

// The level button, then its pulse and the loading screen's 5 s.
void openLevel(Harness& h, const char* button) {
    toLevelSelection(h);
    h.tap(h.centreOf(button));
    h.advance(8.0);
}

// The kitchen's soup from its tile to the fourth plate of vegetables, which
// is caught as it tips into the pan: each prop dragged onto the drop zone
// once the one before has done its work.
void toKitchenMidSoup(Harness& h) {
    openLevel(h, "levelButtons[1]");
    h.tap(h.centreOf("pageDownArrow"));
    h.advance(0.5);
    h.tap(h.centreOf("dishTiles[4]"));
    h.advance(1.2);
    h.tap(h.centreOf("burnerKnobs[0]"));
    h.advance(1.0);
    // Water, flour, oil, the spatula, three plates; then the seconds each
    // takes until the next prop has come.
    const struct {
        const char* prop;
        double takes;
    } props[] = {{"kitchenItems[2]", 3.0}, {"kitchenItems[3]", 2.5}, {"kitchenItems[4]", 3.0},
                 {"kitchenItems[5]", 7.0}, {"kitchenItems[6]", 3.5}, {"kitchenItems[7]", 3.5},
                 {"kitchenItems[8]", 3.5}, {"kitchenItems[9]", 0.3}};
    for (const auto& p : props) {
        h.drag(h.centreOf(p.prop), h.centreOf("targetMarker"), 0.5);
        h.advance(p.takes);
    }
}

// The bath with its tub filling: the tap turned on, the water running.
void toBathFilling(Harness& h) {
    openLevel(h, "levelButtons[4]");
    h.tap(h.centreOf("tapKnob"));
    h.advance(0.8);
}

struct ScreenRow {
    const char* name;
    void (*reach)(Harness&);
    const char* shows = nullptr;  // a node the play must have put on show, or the row is skipped
};

// clang-format off
const ScreenRow kScreens[] = {
    {"Title",          [](Harness&) {}},
    {"LevelSelection", toLevelSelection},
    {"Level1MidPlay",  [](Harness& h) {
                           openLevel(h, "levelButtons[0]");
                           h.drag(h.centreOf("toolCells[1]"), {355, 543}, 0.5);
                           h.advance(3.8);  // the completion burst is under way
                       }},
    {"KitchenMidSoup", toKitchenMidSoup, "panVeg[9]"},  // the third plate's last piece
    {"RoomDecoration", [](Harness& h) { openLevel(h, "levelButtons[2]"); }},
    {"Newborn",        [](Harness& h) { openLevel(h, "levelButtons[3]"); }},
    {"BathFilling",    toBathFilling, "bathWater"},
    {"BabyCare",       [](Harness& h) { openLevel(h, "levelButtons[5]"); }},
    {"Feeding",        [](Harness& h) { openLevel(h, "levelButtons[6]"); }},
    {"Dressup",        [](Harness& h) { openLevel(h, "levelButtons[7]"); }},
};
// clang-format on

// ---- the pixels a screen covers ---------------------------------------------

double clippedArea(const engine::Affine& world, engine::Rect local) {
    const engine::Rect r = world.applyToRect(local);
    // Design space is the canvas here, y flipped (which leaves areas alone).
    const double x0 = std::max(0.0f, r.getMinX()), x1 = std::min<float>(kCanvasW, r.getMaxX());
    const double y0 = std::max(0.0f, r.getMinY()), y1 = std::min<float>(kCanvasH, r.getMaxY());
    return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0.0;
}

// As the renderer walks: invisible nodes hide their children, nothing of
// opacity 0 is drawn.
double coveredPixels(engine::Node* node, float opacity) {
    if (!node->isVisible()) return 0;
    const float own = opacity * static_cast<float>(node->getOpacity()) / 255.0f;
    const float forChildren = node->isCascadeOpacityEnabled() ? own : 1.0f;
    double area = 0;
    if (own > 0) {
        const engine::Size s = node->getContentSize();
        const engine::Rect content(0, 0, s.width, s.height);
        if (dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::Label*>(node)) {
            area += clippedArea(node->getNodeToWorldTransform(), content);
        } else if (auto* bar = dynamic_cast<engine::ProgressTimer*>(node)) {
            area += clippedArea(node->getNodeToWorldTransform(), bar->getRevealedRect());
        } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(node)) {
            const engine::Affine world = node->getNodeToWorldTransform();
            const auto& all = ps->getParticles();
            for (std::size_t i = 0; i < ps->getParticleCount() && i < all.size(); ++i) {
                const engine::Particle& p = all[i];
                const engine::Vec2 c = p.pos + (p.startPos - ps->getPosition());
                area += clippedArea(world, engine::Rect(c.x - p.size / 2, c.y - p.size / 2, p.size, p.size));
            }
        }
    }
    for (engine::Node* child : node->getSortedChildren()) area += coveredPixels(child, forChildren);
    return area;
}

// ---- the anchor: full-screen blended 1:1 copies -----------------------------

class Anchor {
public:
    Anchor(SDL_Renderer* renderer, double pixels) : renderer_(renderer) {
        std::vector<Uint32> picture(static_cast<std::size_t>(kCanvasW) * kCanvasH);
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u);
        texture_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kCanvasW, kCanvasH);
        SDL_UpdateTexture(texture_, nullptr, picture.data(), kCanvasW * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        const double screens = pixels / (static_cast<double>(kCanvasW) * kCanvasH);
        full_ = static_cast<int>(screens);
        lastRows_ = static_cast<int>((screens - full_) * kCanvasH);
    }
    ~Anchor() { SDL_DestroyTexture(texture_); }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < full_; ++i) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        if (lastRows_ > 0) {
            const SDL_Rect part{0, 0, kCanvasW, lastRows_};
            SDL_RenderCopy(renderer_, texture_, &part, &part);
        }
        SDL_RenderPresent(renderer_);
    }
    double screens() const { return full_ + static_cast<double>(lastRows_) / kCanvasH; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int full_ = 0;
    int lastRows_ = 0;
};

void ScreenFrame(benchmark::State& state, const ScreenRow* row) {
    desktop::DrawingHarness drawing;
    Harness& h = drawing.harness;
    velmoraMain();
    h.launch(*currentShell());
    h.advance(1.0);
    row->reach(h);
    if (row->shows) {
        engine::Node* n = h.find(row->shows);
        if (!n || !n->isVisible()) {
            state.SkipWithError((std::string("the play did not show ") + row->shows).c_str());
            return;
        }
    }
    desktop::OffscreenCanvas canvas(kCanvasW, kCanvasH);
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SDL_Renderer* sdl = canvas.renderer()->sdl();
    Anchor anchor(sdl, coveredPixels(scene, 1.0f));
    canvas.draw(scene);  // textures made once, as in the window
    anchor.draw();

    Clock::duration frame{}, plain{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        canvas.draw(scene);
        const Clock::time_point t1 = Clock::now();
        anchor.draw();
        const Clock::time_point t2 = Clock::now();
        frame += t1 - t0;
        plain += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double frameMs = std::chrono::duration<double, std::milli>(frame).count() / n;
    const double anchorMs = std::chrono::duration<double, std::milli>(plain).count() / n;
    state.counters["frame_ms"] = frameMs;
    state.counters["anchor_ms"] = anchorMs;
    state.counters["ratio"] = anchorMs > 0 ? frameMs / anchorMs : 0;
    state.counters["overdraw"] = anchor.screens();
}

// ---- a whole play as a process ----------------------------------------------

double lastTraceTime(const std::string& trace) {
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const std::size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::atof(last.c_str() + at + 4);
}

// A scratch file for one process's trace or settings, removed with the object.
struct ScratchFile {
    explicit ScratchFile(const std::string& what)
        : path((std::filesystem::temp_directory_path() /
                ("velmora-bench-" + what + "-" + std::to_string(::getpid())))
                   .string()) {}
    ~ScratchFile() { std::filesystem::remove(path); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::string path;
};

// Plays `script` as `velmora --headless` from process start to exit, its
// standard error dropped, on a fresh settings file. Returns the wall time,
// or nothing when the process could not start or did not exit with 0.
std::optional<Clock::duration> playProcess(const std::string& script, const std::string& trace,
                                           const std::string& settings) {
    std::vector<std::string> args = {VELMORA_EXE, "--headless", "--script", script,       "--seed",
                                     "1",         "--trace",    trace,      "--settings", settings};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::filesystem::remove(settings);
    const Clock::time_point t0 = Clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, VELMORA_EXE, &quiet, nullptr, argv.data(), environ) == 0;
    int status = 0;
    if (started) waitpid(pid, &status, 0);
    const Clock::duration wall = Clock::now() - t0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return wall;
}

void Level1PlayProcess(benchmark::State& state) {
    const ScratchFile trace("play.jsonl"), settings("play.settings");
    Clock::duration wall{};
    for (auto _ : state) {
        const std::optional<Clock::duration> run =
            playProcess(VELMORA_LEVEL1_SCRIPT, trace.path, settings.path);
        if (!run) {
            state.SkipWithError("the level-1 script failed");
            break;
        }
        wall += *run;
    }
    const double played = lastTraceTime(trace.path);
    const double seconds =
        std::chrono::duration<double>(wall).count() / static_cast<double>(state.iterations());
    state.counters["virtual_s"] = played;
    state.counters["x_real_time"] = seconds > 0 ? played / seconds : 0;
}

// ---- bursts as a process ----------------------------------------------------

// The party room with its cakes on show, then `count` cake tiles tapped in
// turn, five apart, each tap a completion burst that stays in the scene: the
// next tap of a tile comes once its pulse is over.
std::string burstScript(int count) {
    std::string s =
        "wait 1\ntap @playButton\nwait 1.5\ntap @levelButtons[2]\nwait 5.6\n"
        "tap @categoryButtons[2]\nwait 1.1\n";
    for (int i = 0; i < count; ++i) s += "tap @cakeTiles[" + std::to_string(i % 5 + 1) + "]\nwait 0.1\n";
    return s;
}

int countLines(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Both processes run in each iteration, so a busy machine slows both alike.
void BurstsProcess(benchmark::State& state) {
    constexpr int kFew = 4000, kMany = 16000;
    const ScratchFile fewScript("bursts-4000.txt"), manyScript("bursts-16000.txt");
    const ScratchFile trace("bursts.jsonl"), settings("bursts.settings");
    std::ofstream(fewScript.path) << burstScript(kFew);
    std::ofstream(manyScript.path) << burstScript(kMany);
    double fewMs = 0, manyMs = 0;
    for (auto _ : state) {
        const std::optional<Clock::duration> few = playProcess(fewScript.path, trace.path, settings.path);
        const int fewBursts = countLines(trace.path, "\"event\":\"particles\"");
        const std::optional<Clock::duration> many = playProcess(manyScript.path, trace.path, settings.path);
        const int manyBursts = countLines(trace.path, "\"event\":\"particles\"");
        if (!few || !many) {
            state.SkipWithError("a burst script failed");
            break;
        }
        if (fewBursts != kFew || manyBursts != kMany) {
            state.SkipWithError(("the scripts made " + std::to_string(fewBursts) + " and " +
                                 std::to_string(manyBursts) + " bursts")
                                    .c_str());
            break;
        }
        fewMs += std::chrono::duration<double, std::milli>(*few).count();
        manyMs += std::chrono::duration<double, std::milli>(*many).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_4000"] = fewMs / n;
    state.counters["ms_16000"] = manyMs / n;
    state.counters["ratio"] = fewMs > 0 ? manyMs / fewMs : 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const ScreenRow& row : kScreens)
        benchmark::RegisterBenchmark((std::string("ScreenFrame/") + row.name).c_str(), ScreenFrame, &row)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Level1PlayProcess", Level1PlayProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(20);
    benchmark::RegisterBenchmark("BurstsProcess", BurstsProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
