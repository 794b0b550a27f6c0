// The level kit on its own, with no level and no menu linked: a level built
// on it opens the overlays it is given (LevelOverlays), and only those.

#include <gtest/gtest.h>

#include <string>

#include "app/GameState.h"
#include "engine/headless.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/Conventions.h"
#include "scenes/framework/LevelOverlays.h"

namespace {

using engine::headless::Harness;

class KitLevel : public ActivityScene {
public:
    KitLevel() : ActivityScene("KitLevel") {}
    static engine::Scene* createScene() { return createSceneOf<KitLevel>(); }
    using ActivityScene::addUnderPopup;

protected:
    const char* backgroundFile() const override { return "L1_BG.jpg"; }
    void create_playarea() override {}
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        convertTouch(touch);
        return true;
    }
};

// A stand-in for a menu's overlay: a named layer.
template <const char* Name>
engine::Node* standIn() {
    auto* layer = engine::Layer::create();
    layer->setName(Name);
    return layer;
}
constexpr char kPopup[] = "StandInPopup";
constexpr char kDone[] = "StandInDone";

class OverlaysTest : public ::testing::Test {
protected:
    OverlaysTest() {
        isRectAdopen = false;
        isIphone5 = true;
        LevelOverlays overlays;
        overlays.exitPopup = &standIn<kPopup>;
        overlays.levelDone = &standIn<kDone>;
        overlays.isExitPopup = [](const engine::Node* n) { return n->getName() == kPopup; };
        installLevelOverlays(overlays);
        h.runScene(KitLevel::createScene());
        h.step(1);
    }
    ~OverlaysTest() override {
        installLevelOverlays({});
        isRectAdopen = false;
    }
    KitLevel& level() { return *static_cast<KitLevel*>(h.find("KitLevel")); }
    // The level's children by name, in drawing order.
    std::string drawn() {
        std::string out;
        for (engine::Node* n : level().getSortedChildren()) out += n->getName() + " ";
        return out;
    }

    Harness h;
};

TEST_F(OverlaysTest, TheBackKeyOpensTheInstalledPopupOnceAndSetsTheFlag) {
    h.advance(1.1);  // the back key answers after the level's first second
    h.backKey();
    h.step(1);
    ASSERT_NE(h.find(kPopup), nullptr);
    EXPECT_TRUE(isRectAdopen);
    EXPECT_EQ(h.find(kPopup)->getLocalZOrder(), conventions::kOverlayZ);
    h.backKey();
    h.step(1);
    int popups = 0;
    for (const auto& child : level().getChildren()) popups += child->getName() == kPopup;
    EXPECT_EQ(popups, 1);
}

TEST_F(OverlaysTest, TheLevelsEndAddsTheInstalledOverlayUnderAnOpenPopup) {
    level().LevelPage();
    level().finishLevel();
    h.step(1);
    ASSERT_NE(h.find(kDone), nullptr);
    const std::string order = drawn();
    EXPECT_LT(order.find(kDone), order.find(kPopup)) << order;
}

// A programmer's error: it says the fix where asserts are on, and leaves no
// flag set with no popup to clear it where they are not.
TEST_F(OverlaysTest, WithNothingInstalledNoPopupOpensAndTheFlagStaysClear) {
    installLevelOverlays({});
#ifdef NDEBUG
    level().LevelPage();
    EXPECT_FALSE(isRectAdopen);
#else
    EXPECT_DEATH(level().LevelPage(), "install the overlays first");
#endif
}

}  // namespace
