#pragma once
// Test fixture for the levels built on the choose panel (room decoration,
// dress-up): the level run straight from its factory on the headless
// backend, with Java stand-ins for the ad calls so they can be counted, and
// small helpers that play the level the way a child would: tap a category
// button, wait for the panel to come back, turn the page, tap a tile.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/headless.h"
#include "game_state_support.h"
#include "platform/JavaNames.h"

namespace choosetest {

constexpr double kSwitchTime = 1.0;  // the tile panel slides out and back
constexpr double kPulseTime = 0.4;
constexpr double kPageTurnTime = 0.2;
constexpr const char* kTap = "TapButton.mp3";
constexpr const char* kCelebration = "PhaseCompleteParticle.plist";
constexpr const char* kCompletion = "Tool_Completion_Particle.plist";

inline std::string indexed(const std::string& name, int i) { return name + "[" + std::to_string(i) + "]"; }

class ChooseLevel {
public:
    engine::headless::Harness h;
    using Factory = engine::Scene* (*)();

    explicit ChooseLevel(Factory factory) {
        gametest::resetGameState();
        h.jni().registerVoid(kPromivoBridgeClass, "interstitialAd", "()V",
                             [this](const std::vector<std::int32_t>&) { ++interstitials; });
        h.jni().registerVoid(kPromivoBridgeClass, "moreApps", "()V",
                             [this](const std::vector<std::int32_t>&) { ++moreApps; });
        h.runScene(factory());
    }
    ~ChooseLevel() { gametest::resetGameState(); }

    engine::Sprite* sprite(const std::string& name) const {
        auto* s = dynamic_cast<engine::Sprite*>(h.find(name));
        if (!s) ADD_FAILURE() << "no sprite named " << name;
        return s;
    }
    std::string picture(const std::string& name) const { return sprite(name)->getTextureFile(); }

    int count(const std::string& effect) {
        auto files = h.effectFiles();
        return static_cast<int>(std::count(files.begin(), files.end(), effect));
    }
    int taps() { return count(kTap); }
    int particles(const std::string& file) {
        int n = 0;
        for (const auto& e : h.recorder().ofKind("particles")) {
            if (e.get("file") == file) ++n;
        }
        return n;
    }
    int celebrations() { return particles(kCelebration); }
    int completions() { return particles(kCompletion); }

    // Taps a node and lets the answer (pulse, page turn) finish.
    void tapAndSettle(const std::string& name, double settle = kPulseTime) {
        h.tap(name);
        h.advance(settle);
    }
    void switchTo(int button) { tapAndSettle(indexed("categoryButtons", button), kSwitchTime); }
    void pageDown() { tapAndSettle("pageDownArrow"); }

    // Plays the way to an item: the button page, the category, the tile page,
    // then the tile. Knows the level's categories from `categories`.
    struct Category {
        int id;
        int buttonPage;
        const char* tiles;
    };
    std::vector<Category> categories;
    void apply(int id, int item) {
        const Category& c = categories.at(static_cast<std::size_t>(id - 1));
        if (c.buttonPage != buttonPage_) {
            tapAndSettle(c.buttonPage == 2 ? "buttonDownArrow" : "buttonUpArrow");
            buttonPage_ = c.buttonPage;
        }
        if (id != shown_) {
            switchTo(id);
            shown_ = id;
            page_ = 1;
        }
        const int page = item > 5 ? 2 : 1;
        if (page != page_) {
            tapAndSettle(page == 2 ? "pageDownArrow" : "pageUpArrow");
            page_ = page;
        }
        tapAndSettle(indexed(c.tiles, item));
    }

    int interstitials = 0;
    int moreApps = 0;

private:
    int shown_ = 1;
    int page_ = 1;
    int buttonPage_ = 1;
};

}  // namespace choosetest
