// The level kit's pieces that no built level uses yet, each played through
// the headless backend on a small level made for these tests: the drag
// kit's release variants, the heart bar, and the rub kit's wipe, rub sound
// and finger-rub throttles.
//
// Index: the test level; the drag kit; the heart bar; the wipe and the rub.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/headless.h"
#include "game_state_support.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/DragKit.h"
#include "scenes/framework/HeartBar.h"
#include "scenes/framework/RubKit.h"

using engine::Node;
using engine::Vec2;
using engine::headless::Harness;
using engine::headless::kFrame;

namespace {

constexpr double kTimeTol = 1e-4;
constexpr double kFlyBack = 0.5;    // a release: the tool home, the icon back
constexpr double kWipeEvery = 0.1;  // a wipe step at most this often
constexpr double kRubSoundEvery = 0.79;
constexpr char kRubSound[] = "towel RUB.mp3";

// ============================================================================
// The test level
// ============================================================================

// A panel icon that gives a tool to drag onto a marker; a dirt spot that
// the tool wipes while it moves over it, with the rub sound and a heart bar,
// as levels 4, 5 and 6 wipe faces, noses and drops; and a belly that a touch
// beginning on it rubs with the bare finger.
class KitTestLevel : public ActivityScene {
public:
    explicit KitTestLevel(int firstHeart) : ActivityScene("KitTestLevel"), firstHeart_(firstHeart) {}

    DragKit drag{*this};
    DragKit::Carry carry;      // what touching the icon picks; set by the test
    std::optional<Vec2> home;  // where a release flies it; none: the finger's first point
    HeartBar heartBar;
    int heartThreshold = 255;
    int fingerSteps = 0;
    engine::Sprite* icon = nullptr;
    engine::Sprite* tool = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* belly = nullptr;
    engine::Sprite* marker() const { return targetMarker; }
    engine::Sprite* hand() const { return handSprite; }

protected:
    const char* backgroundFile() const override { return "L6_bg.jpg"; }
    void createLevelSprites() override { drag.createTargetRing({500, 800}, 11, false); }
    void create_playarea() override {
        icon = addSprite("icon", "L6_Panel_btn2.png", this, {680, 150});
        tool = addSprite("tool", "L6_towel.png", this, {3840, 512}, 12);
        dirt = addSprite("dirt", "L6_nose_drt.png", this, {384, 700});
        belly = addSprite("belly", "L6_body_powder.png", this, {200, 400});
        heartBar.build(this, firstHeart_);
        drag.setTarget({500, 800});
        carry = {tool, icon, drag.targetRing};
        hintStart = {600, 150};
        PlayIndication(conventions::Hint::Down);
    }

    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        convertTouch(touch);
        fingerRub_ = belly->getBoundingBox().containsPoint(touchPos);
        if (icon->getBoundingBox().containsPoint(touchPos))
            drag.pick(carry, touchPos, home.value_or(touchPos));
        return true;
    }
    void onTouchMoved(engine::Touch* touch, engine::Event*) override {
        convertTouch(touch);
        if (fingerRub_) {
            if (belly->getBoundingBox().containsPoint(touchPos) &&
                rubkit::takeFingerRubStep(backgroundSprite))
                ++fingerSteps;
            return;
        }
        if (!drag.dragging()) return;
        if (drag.follow(touchPos, {0, 0})) drag.land();
        if (!DragKit::meets(tool, dirt)) return;
        rubkit::playRubSound(backgroundSprite);
        if (rubkit::wipeStep(dirt)) heartBar.fade(dirt->getOpacity(), heartThreshold);
    }
    void onTouchEnded(engine::Touch* touch, engine::Event*) override {
        convertTouch(touch);
        drag.release();
    }

private:
    int firstHeart_;
    bool fingerRub_ = false;
};

class LevelKitTest : public ::testing::Test {
protected:
    gametest::GameStateGuard globals;
    explicit LevelKitTest(int firstHeart = 0) {
        engine::Scene* scene = engine::Scene::create();
        level = new KitTestLevel(firstHeart);
        EXPECT_TRUE(level->init());
        level->autorelease();
        scene->addChild(level, 0);
        h.runScene(scene);
    }

    Vec2 onScreen(Vec2 layerPoint) const { return level->convertToWorldSpace(layerPoint); }
    std::vector<double> timesOf(const std::string& file) {
        std::vector<double> t;
        for (const auto& e : h.audio().effects())
            if (e.file == file) t.push_back(e.t);
        return t;
    }
    // Picks the tool from its icon (one frame).
    void pick() {
        h.touchDown(onScreen(level->icon->getPosition()));
        h.step();
    }
    // With the tool picked, a move every frame over the dirt, two points in
    // turn, until `done` holds or `limit` seconds have passed.
    template <class Pred>
    void rubDirtUntil(Pred done, double limit) {
        const Vec2 spot = level->dirt->getPosition();
        const double end = h.now() + limit;
        for (int k = 0; !done() && h.now() < end; ++k) {
            h.touchMove(onScreen(spot + Vec2(k % 2 ? 6.0f : -6.0f, 0)));
            h.step();
        }
    }

    Harness h;
    KitTestLevel* level = nullptr;
};

// ============================================================================
// The drag kit
// ============================================================================

TEST_F(LevelKitTest, AToolWithNoIconThatStaysOnShowCallsBackWhenItIsHome) {
    // A prop that lives on the table: it returns to its own place, not to
    // where the finger first touched it.
    const Vec2 home{300, 200};
    level->carry = {level->tool, nullptr, level->drag.targetRing, false};
    level->home = home;
    int backs = 0;
    level->drag.onBack = [&] { ++backs; };

    pick();
    ASSERT_TRUE(level->drag.dragging());
    EXPECT_NEAR(level->tool->getPositionX(), level->icon->getPositionX(), 0.01);
    EXPECT_NEAR(level->tool->getPositionY(), level->icon->getPositionY(), 0.01);
    EXPECT_TRUE(level->icon->isVisible());
    h.touchMove(onScreen({600, 300}));
    h.step();
    h.touchUp(onScreen({600, 300}));
    h.step();
    const double up = h.now();
    h.advance(kFlyBack - kFrame);
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(level->hand()->isVisible());
    h.step();
    EXPECT_NEAR(h.now(), up + kFlyBack, kTimeTol);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(level->tool->getPosition(), home);
    EXPECT_TRUE(level->tool->isVisible());
    EXPECT_TRUE(level->hand()->isVisible());
}

TEST_F(LevelKitTest, AReleaseRunsTheLevelsHooksAroundTheFlightAndStopsTheEffectsWhereAsked) {
    std::vector<std::string> order;
    level->drag.stopsEffects = true;
    level->drag.onRelease = [&] {
        order.push_back(h.recorder().ofKind("effects_stopped").empty() ? "release" : "release after stop");
        EXPECT_FALSE(level->drag.targetRing->isVisible());
    };
    level->drag.onBack = [&] {
        order.push_back(level->icon->isVisible() ? "back with the icon shown" : "back");
        EXPECT_FALSE(level->hand()->isVisible());  // the hint comes after
    };
    pick();
    EXPECT_TRUE(level->drag.targetRing->isVisible());
    h.touchUp(onScreen({600, 300}));
    h.step();
    EXPECT_EQ(order, std::vector<std::string>{"release after stop"});
    h.advance(kFlyBack);
    EXPECT_EQ(order, (std::vector<std::string>{"release after stop", "back with the icon shown"}));
    EXPECT_TRUE(level->hand()->isVisible());
    EXPECT_FALSE(level->tool->isVisible());
}

TEST_F(LevelKitTest, WithNoHintTypeTheHandStaysOffAfterARelease) {
    level->drag.hint.reset();
    pick();
    h.touchUp(onScreen({600, 300}));
    h.step();
    h.advance(kFlyBack + 0.5);
    EXPECT_FALSE(level->hand()->isVisible());
    EXPECT_TRUE(level->icon->isVisible());
    // Touch is on again all the same.
    pick();
    EXPECT_TRUE(level->drag.dragging());
}

TEST_F(LevelKitTest, AToolThatMeetsItsMarkerLandsAndALaterReleaseIsNothing) {
    pick();
    h.touchMove(onScreen(level->marker()->getPosition()));
    h.step();
    EXPECT_FALSE(level->drag.dragging());
    EXPECT_FALSE(level->drag.targetRing->isVisible());
    const Vec2 landed = level->tool->getPosition();
    h.touchUp(onScreen({600, 300}));
    h.step();
    h.advance(1.0);
    EXPECT_EQ(level->tool->getPosition(), landed);
    EXPECT_FALSE(level->icon->isVisible());
}

// ============================================================================
// The heart bar
// ============================================================================

class HeartBarNamingTest : public LevelKitTest, public ::testing::WithParamInterface<int> {
protected:
    HeartBarNamingTest() : LevelKitTest(GetParam()) {}
};

TEST_P(HeartBarNamingTest, TheBarWaitsOffScreenWithFifteenHiddenHeartsNamedFromTheLevelsFirstIndex) {
    const int first = GetParam();
    Node* bar = h.find("heartBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), level);
    EXPECT_EQ(bar->getPosition(), Vec2(-168, 535));
    EXPECT_EQ(bar->getLocalZOrder(), 0);
    for (int k = 0; k < HeartBar::kHearts; ++k) {
        Node* heart = h.find("hearts[" + std::to_string(first + k) + "]");
        ASSERT_NE(heart, nullptr) << k;
        EXPECT_EQ(heart->getParent(), bar);
        EXPECT_EQ(heart->getPosition(), Vec2(30, 23 + 24.0f * k)) << k;
        EXPECT_FALSE(heart->isVisible()) << k;
    }
    EXPECT_EQ(h.find("hearts[" + std::to_string(first - 1) + "]"), nullptr);
    EXPECT_EQ(h.find("hearts[" + std::to_string(first + HeartBar::kHearts) + "]"), nullptr);

    // Shown and hidden by the level's own numbers.
    level->heartBar.show(level->heartBar.lastIndex());
    EXPECT_TRUE(h.find("hearts[" + std::to_string(first + 14) + "]")->isVisible());
    EXPECT_TRUE(level->heartBar.isShown(first + 14));
    EXPECT_FALSE(level->heartBar.isShown(first));
    level->heartBar.hide(first + 14);
    EXPECT_EQ(level->heartBar.shownCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstIndex, HeartBarNamingTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "From" + std::to_string(p.param);
                         });

TEST_F(LevelKitTest, TheBarSlidesInInItsTimeAndOutInHalfASecondThenHidesItsHearts) {
    Node* bar = level->heartBar.bar();
    level->heartBar.slideIn(0.7f);
    h.advance(0.7 - kFrame);
    EXPECT_LT(bar->getPositionX(), 168);
    h.step();
    EXPECT_EQ(bar->getPosition(), Vec2(168, 535));

    for (int k = 0; k < 5; ++k) level->heartBar.show(k);
    level->heartBar.slideOut();
    h.advance(0.5 - kFrame);
    EXPECT_GT(bar->getPositionX(), -168);
    h.step();
    EXPECT_EQ(bar->getPosition(), Vec2(-168, 535));
    EXPECT_EQ(level->heartBar.shownCount(), 5);  // the hearts ride out with it
    level->heartBar.hideAll();
    EXPECT_EQ(level->heartBar.shownCount(), 0);
}

TEST_F(LevelKitTest, EachWipeStepShowsTheHeartsItsOpacityHasEarned) {
    // One heart for each 10 points the opacity has fallen below 255, from
    // the first step, up to 14; the fifteenth once the dirt is gone.
    struct Row {
        int opacity;
        int hearts;
    };
    const Row table[] = {{250, 1},  {245, 1},  {240, 2}, {200, 6}, {135, 12}, {130, 13},
                         {125, 13}, {120, 14}, {60, 14}, {5, 14},  {0, 15}};
    std::vector<std::pair<int, int>> seen;  // opacity -> hearts after each step
    pick();
    int last = level->dirt->getOpacity();
    rubDirtUntil(
        [&] {
            const int now = level->dirt->getOpacity();
            if (now != last) seen.emplace_back(now, level->heartBar.shownCount());
            last = now;
            return now == 0;
        },
        10.0);
    ASSERT_EQ(seen.size(), 51u) << "the dirt should go in 51 steps of 5";
    for (const Row& row : table) {
        const auto it =
            std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == row.opacity; });
        ASSERT_NE(it, seen.end()) << row.opacity;
        EXPECT_EQ(it->second, row.hearts) << "opacity " << row.opacity;
    }
    EXPECT_EQ(level->heartThreshold, 255 - 14 * 10);
}

TEST_F(LevelKitTest, TheLastHeartWaitsForTheLevelToSayTheSpriteIsGone) {
    int threshold = 255;
    level->heartBar.fade(100, threshold);
    EXPECT_EQ(level->heartBar.shownCount(), 14);
    level->heartBar.fade(0, threshold, false);  // another sprite still shows (level 5's two rows)
    EXPECT_EQ(level->heartBar.shownCount(), 14);
    level->heartBar.fade(0, threshold, true);
    EXPECT_EQ(level->heartBar.shownCount(), 15);

    // Gone, but the fourteenth not yet earned: no last heart.
    level->heartBar.hideAll();
    threshold = 255;
    level->heartBar.fade(250, threshold, true);
    EXPECT_EQ(level->heartBar.shownCount(), 1);
    EXPECT_FALSE(level->heartBar.isShown(level->heartBar.lastIndex()));
}

// ============================================================================
// The wipe and the rub
// ============================================================================

TEST_F(LevelKitTest, AWipeStepsAtMostOnceATenthOfASecondAndOnlyWhileTheToolMoves) {
    pick();
    std::vector<double> steps;
    int last = level->dirt->getOpacity();
    rubDirtUntil(
        [&] {
            if (level->dirt->getOpacity() != last) steps.push_back(h.now());
            last = level->dirt->getOpacity();
            return steps.size() == 8;
        },
        5.0);
    ASSERT_EQ(steps.size(), 8u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i] - steps[i - 1], kWipeEvery - kTimeTol) << i;
        EXPECT_LE(steps[i] - steps[i - 1], kWipeEvery + 2 * kFrame) << i;  // and no later than due
    }
    // Held still over the dirt: no move, no wipe.
    const int held = level->dirt->getOpacity();
    h.advance(1.0);
    EXPECT_EQ(level->dirt->getOpacity(), held);
}

TEST_F(LevelKitTest, AWipeLowersTheOpacityByFiveAsTheEnginesByteDoesAndStopsAtZero) {
    struct Row {
        int before;
        int after;
        bool step;
    };
    const Row table[] = {{255, 250, true}, {5, 0, true}, {3, 254, true}, {0, 0, false}};
    for (const Row& row : table) {
        SCOPED_TRACE("opacity " + std::to_string(row.before));
        level->dirt->stopAllActions();
        level->dirt->setOpacity(static_cast<std::uint8_t>(row.before));
        EXPECT_EQ(rubkit::wipeStep(level->dirt), row.step);
        EXPECT_EQ(level->dirt->getOpacity(), row.after);
        EXPECT_EQ(level->dirt->getNumberOfRunningActions(), row.step ? 1u : 0u);
        // A second step before the wait has run out is refused.
        EXPECT_FALSE(rubkit::wipeStep(level->dirt));
        EXPECT_EQ(level->dirt->getOpacity(), row.after);
    }
}

TEST_F(LevelKitTest, TheRubSoundStartsAtMostOnceEvery079SecondsWhileTheToolRubs) {
    pick();
    rubDirtUntil([] { return false; }, 3.0);
    const auto played = timesOf(kRubSound);
    ASSERT_EQ(played.size(), 4u);  // at 0, then each time the 0.79 s wait has run out
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_GE(played[i] - played[i - 1], kRubSoundEvery - kTimeTol) << i;
        EXPECT_LE(played[i] - played[i - 1], kRubSoundEvery + 2 * kFrame) << i;
    }
    for (const auto& e : h.audio().effects())
        if (e.file == kRubSound) {
            EXPECT_FALSE(e.loop);
        }

    // Away from the dirt the tool makes no sound.
    h.advance(1.0);
    const std::size_t before = timesOf(kRubSound).size();
    for (int k = 0; k < 60; ++k) {
        h.touchMove(onScreen({600 + k % 2 * 5.0f, 300}));
        h.step();
    }
    EXPECT_EQ(timesOf(kRubSound).size(), before);
}

TEST_F(LevelKitTest, AFingerRubTakesAStepOnlyOnceTheLastOnesWaitHasRunOut) {
    const Vec2 on = onScreen(level->belly->getPosition());
    h.touchDown(on);
    h.step();
    // Two moves in one frame: the second finds the first one's wait running.
    h.touchMove(on + Vec2(4, 0));
    h.touchMove(on + Vec2(-4, 0));
    h.step();
    EXPECT_EQ(level->fingerSteps, 1);
    // The 0.01 s wait runs out in the next frame's scheduler, after that
    // frame's move has been refused; so with a move every frame, a step
    // every other frame.
    for (int k = 0; k < 60; ++k) {
        h.touchMove(on + Vec2(k % 2 ? 4.0f : -4.0f, 0));
        h.step();
    }
    EXPECT_EQ(level->fingerSteps, 1 + 30);
    // Off the belly the finger rubs nothing.
    for (int k = 0; k < 10; ++k) {
        h.touchMove(onScreen({600, 900}));
        h.step();
    }
    EXPECT_EQ(level->fingerSteps, 31);
}

}  // namespace
