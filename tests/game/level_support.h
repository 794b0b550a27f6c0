#pragma once
// Playing a level through the headless backend, for any level's tests: a
// player that looks at the running scene, steps the virtual clock, taps,
// waits for a tool to be offered and drags a tool until the level's probe
// meets its target marker; and the fixture a level's tests derive from,
// which runs the level straight from its factory on fresh globals.
//
// Index: names; LevelPlayer; LevelTest (the fixture); from the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/CommonClass.h"
#include "engine/headless.h"
#include "game_state_support.h"
#include "platform/JavaNames.h"

namespace leveltest {

using engine::Node;
using engine::Vec2;
using engine::headless::Harness;
using engine::headless::kFrame;

// ---- names -------------------------------------------------------------------
// A level's tests say `using namespace leveltest;` and have these, the
// player, the fixture and the built levels' names (built_levels.h).
constexpr double kTimeTol = 1e-4;  // times are compared this closely: well under a frame
constexpr const char* kTapSound = "TapButton.mp3";
constexpr const char* kCompletionBurst = "Tool_Completion_Particle.plist";
constexpr const char* kCelebrationBurst = "PhaseCompleteParticle.plist";

// A member array's node name: at("toolCells", 1) is "toolCells[1]".
inline std::string at(const std::string& array, int i) { return array + "[" + std::to_string(i) + "]"; }

// Whether `file` is one of the spoken praises CommonClass::PlayVocal picks from.
inline bool isPraise(const std::string& file) {
    return std::find_if(std::begin(CommonClass::kPraiseSounds), std::end(CommonClass::kPraiseSounds),
                        [&](const char* p) { return file == p; }) != std::end(CommonClass::kPraiseSounds);
}

// Which level, its layer's name in the scene graph, and its scene factory.
struct LevelInfo {
    int whichLevel;
    const char* className;
    engine::Scene* (*factory)();
};

// A drag that brings the level's touchProbe onto its targetMarker: the finger
// starts on `from` and heads, in `moves` frames, for the point that puts the
// probe (riding at `probeOffset` from the finger, in the layer's space) on
// the marker. `landed` is the level's own sign that the drop was taken.
struct ProbeDrag {
    std::string from;
    Vec2 probeOffset;
    std::function<bool()> landed;
    int moves = 8;
};

// ---- the player ----------------------------------------------------------------
// Works on any harness, whether the level was run from its factory or reached
// through the menus; `layerName` is the level layer's class name.
class LevelPlayer {
public:
    LevelPlayer(Harness& harness, std::string layerName) : h(harness), layerName_(std::move(layerName)) {}

    Harness& h;

    // ---- looking at the scene ---------------------------------------------
    // The node drawn last with that name; throws (failing the test) if none.
    Node& node(const std::string& name) const {
        Node* n = h.find(name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    bool has(const std::string& name) const { return h.find(name) != nullptr; }
    engine::Sprite& sprite(const std::string& name) const { return static_cast<engine::Sprite&>(node(name)); }
    engine::Label& label(const std::string& name) const { return static_cast<engine::Label&>(node(name)); }
    Node& layer() const { return node(layerName_); }
    // A point of the (squashed) level layer, where a finger must touch for it.
    Vec2 onScreen(Vec2 layerPoint) const { return layer().convertToWorldSpace(layerPoint); }

    // Whether any of the node can be seen: it and its parents are visible and
    // its box in design space has an area and overlaps the screen.
    bool inSight(const std::string& name) const {
        Node& n = node(name);
        for (Node* p = &n; p; p = p->getParent())
            if (!p->isVisible()) return false;
        const engine::Size size = n.getContentSize();
        const engine::Rect box = n.getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
        return !box.isEmpty() && box.intersectsRect({0, 0, 768, 1024});
    }

    // ---- records -------------------------------------------------------------
    std::vector<std::string> effects() const { return h.effectFiles(); }
    long count(const std::string& effect) const {
        const auto files = h.effectFiles();
        return std::count(files.begin(), files.end(), effect);
    }
    // Particle systems made from `file` so far.
    int particles(const std::string& file) const {
        int n = 0;
        for (const auto& e : h.recorder().ofKind("particles")) n += (e.get("file") == file);
        return n;
    }

    // ---- time ------------------------------------------------------------------
    void stepUntil(double t) {
        while (h.now() < t - 1e-6) h.step();
    }
    // Steps frame by frame until `done` holds; the time it first held, or -1.
    template <class Pred>
    double stepUntil(Pred done, double limit) {
        const double end = h.now() + limit;
        while (!done()) {
            if (h.now() > end) return -1;
            h.step();
        }
        return h.now();
    }
    // Until the icon (or button) is offered: at the opacity that answers a tap.
    double waitOffered(const std::string& icon, double limit = 20.0) {
        return stepUntil([&] { return node(icon).getOpacity() == 255; }, limit);
    }
    // Until a node of that name is in the running scene (an overlay, a popup).
    double waitFor(const std::string& name, double limit) {
        return stepUntil([&] { return has(name); }, limit);
    }
    // Frame by frame until `until`: the times the node turned visible, and
    // the times it turned invisible again (a blink's opening and closing).
    struct Showings {
        std::vector<double> shown;
        std::vector<double> hidden;
    };
    Showings watchShowings(const std::string& name, double until) {
        Node& n = node(name);
        Showings seen;
        bool was = n.isVisible();
        while (h.now() < until) {
            h.step();
            if (n.isVisible() == was) continue;
            was = n.isVisible();
            (was ? seen.shown : seen.hidden).push_back(h.now());
        }
        return seen;
    }

    // ---- playing ---------------------------------------------------------------
    // Down on the node's centre, a frame, up, a frame. Returns the time of the down.
    double tapNode(const std::string& name) {
        const Vec2 p = h.centreOf(name);
        h.touchDown(p);
        h.step();
        const double t = h.now();
        h.touchUp(p);
        h.step();
        return t;
    }
    // Plays `drag` and lets go at its aim. Returns the time of the frame the
    // level took the drop (-1: it never did). Checks on the way that the
    // probe rides at its offset from the finger.
    double dragProbe(const ProbeDrag& drag) {
        const Vec2 from = h.centreOf(drag.from);
        const Vec2 aim = onScreen(node("targetMarker").getPosition() - drag.probeOffset);
        h.touchDown(from);
        h.step();
        double hit = -1;
        for (int k = 1; k <= drag.moves && hit < 0; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(drag.moves);
            const Vec2 finger = from + (aim - from) * f;
            h.touchMove(finger);
            h.step();
            const Vec2 probe = node("touchProbe").getPosition() - layer().convertToNodeSpace(finger);
            EXPECT_NEAR(probe.x, drag.probeOffset.x, 0.01) << drag.from;
            EXPECT_NEAR(probe.y, drag.probeOffset.y, 0.01) << drag.from;
            if (drag.landed()) hit = h.now();
        }
        h.touchUp(aim);
        h.step();
        return hit;
    }

private:
    std::string layerName_;
};

// ---- the fixture -----------------------------------------------------------------
// Made before the player so the player can hold its harness: fresh globals
// first, then the harness.
struct LevelWorld {
    explicit LevelWorld(const engine::headless::HarnessOptions& options) : harness(options) {}
    gametest::GameStateGuard state;
    Harness harness;
};

// A level's tests: fresh globals, WhichLevel set as the loading screen
// leaves it, the level's scene run from its factory, and the interstitial
// and more-apps calls it makes counted. `options` set the harness up (the
// seed of the shared random engine, for a level that draws from it).
class LevelTest : public ::testing::Test, private LevelWorld, public LevelPlayer {
protected:
    explicit LevelTest(const LevelInfo& info, const engine::headless::HarnessOptions& options = {})
        : LevelWorld(options), LevelPlayer(harness, info.className) {
        WhichLevel = info.whichLevel;
        h.jni().registerVoid(java::kInterstitialAd.classPath, java::kInterstitialAd.name,
                             java::kInterstitialAd.signature,
                             [this](const std::vector<std::int32_t>&) { interstitials.push_back(h.now()); });
        h.jni().registerVoid(java::kMoreApps.classPath, java::kMoreApps.name, java::kMoreApps.signature,
                             [this](const std::vector<std::int32_t>&) { ++moreApps; });
        h.runScene(info.factory());
    }

    std::vector<double> interstitials;  // when each was requested
    int moreApps = 0;
};

// ---- from the menus ------------------------------------------------------------------
// The game on fresh globals, launched as the host launches it: the title
// screen is running.
struct LaunchedGame {
    LaunchedGame() { h.launch(shell); }
    gametest::GameStateGuard state;
    Harness h;
    ApplicationShell shell;
};

// From the title screen the play button, then level `whichLevel`'s button on
// level selection, and on until the level runs.
inline void openFromTheMenus(Harness& h, int whichLevel) {
    h.advance(1.0);  // the play button grows in
    h.tap("playButton");
    h.advance(1.0);
    h.tap(at("levelButtons", whichLevel - 1));
    h.advance(0.5 + 5.0 + 0.1);  // the button's wait, then the loading bar and its pause
}

}  // namespace leveltest
