// The level skeleton every level shares, through a tiny level of the test's
// own, and the exit popup it opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scenes/framework/ActivityScene.h"
#include "scenes/menus/Exitpopup.h"
#include "scenes/menus/LevelDone.h"
#include "scenes/menus/LevelScreen.h"
#include "shell_test_support.h"

using engine::Vec2;
using engine::headless::Harness;

namespace {

constexpr double kEps = 1e-3;
// The two hint points lie 200 apart on both axes, which keeps the expected points of the
// travelling hand round: half way is (400, 500), a quarter is (350, 450).
constexpr Vec2 kHintStart{300, 400};
constexpr Vec2 kHintEnd{500, 600};
constexpr Vec2 kCompletion{200, 300};

// A level with only the skeleton: its touch-began is the usual guard, menu
// and more-apps buttons, and counts what it saw.
class TestLevel : public ActivityScene {
public:
    // Static because createScene takes no arguments: it has to be set before the level is created,
    // and it outlives the level.
    static bool withMarkers;
    static engine::Scene* createScene() { return createSceneOf<TestLevel>(); }
    TestLevel() : ActivityScene("TestLevel") {}

    int seen = 0;     // touches handled unguarded
    int guarded = 0;  // touches ignored while the popup was open

    using ActivityScene::backgroundSprite;
    using ActivityScene::completionPos;
    using ActivityScene::handSprite;
    using ActivityScene::hintEnd;
    using ActivityScene::hintRotation;
    using ActivityScene::hintStart;
    using ActivityScene::keyListener;
    using ActivityScene::menuButton;
    using ActivityScene::moreAppsButton;
    using ActivityScene::playEffect;
    using ActivityScene::tallOffset;
    using ActivityScene::targetMarker;
    using ActivityScene::touchListener;
    using ActivityScene::touchPos;
    using ActivityScene::touchProbe;
    using ActivityScene::touchWorld;

protected:
    const char* backgroundFile() const override { return "LevelscreenBg.png"; }
    bool hasDragMarkers() const override { return withMarkers; }
    void create_playarea() override {
        // PlayIndication reads these three when it is called, not at creation, so a test may
        // change them later and play the hint again.
        hintStart = kHintStart;
        hintEnd = kHintEnd;
        hintRotation = 30;
        completionPos = kCompletion;
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        // Comes first because the button handlers take no position and have to work from the one
        // stored here.
        convertTouch(touch);
        if (touchGuarded()) {
            ++guarded;
            // A guarded touch is still claimed; the two counters tell a touch that was ignored
            // from one that never arrived.
            return true;
        }
        ++seen;
        // The more-apps button is asked only when the menu button did not take the touch, so one
        // touch cannot set off both.
        if (!handleMenuButton()) handleMoreAppsButton();
        return true;
    }
};
bool TestLevel::withMarkers = true;

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::resetGameState();
        TestLevel::withMarkers = true;
        shelltest::registerJavaStandIns(h.jni());
    }
    // Opens a fresh level whether or not a scene is running, so tests can call it in a loop. The
    // result is null, with a failure noted, when no level is found.
    TestLevel* open() {
        if (!h.scene()) {
            h.runScene(TestLevel::createScene());
        } else {
            engine::Director::getInstance()->replaceScene(TestLevel::createScene());
            // The replacement waits for the next frame; without this step the search below would
            // still see the old scene.
            h.step();
        }
        auto* level = dynamic_cast<TestLevel*>(h.find("TestLevel"));
        EXPECT_NE(level, nullptr);
        return level;
    }
    int calls(const JavaMethod& m) { return shelltest::callCount(h.jni(), m); }
    // Counts over everything recorded so far, so tests with earlier taps take the count before and
    // compare against it.
    int effects(const std::string& file) {
        int n = 0;
        for (const std::string& f : h.effectFiles()) n += (f == file);
        return n;
    }
    std::vector<engine::Node*> popups() { return h.findAll("Exitpopup"); }
    // The level's children in drawing order, as touches reach them from the end.
    int drawIndex(const engine::Node* n) {
        // A node that is not among the children gives the list's size, one more than
        // lastDrawIndex, so it cannot pass for the topmost child.
        const auto& drawn = n->getParent()->getSortedChildren();
        return static_cast<int>(std::find(drawn.begin(), drawn.end(), n) - drawn.begin());
    }
    int lastDrawIndex(const engine::Node* parent) {
        return static_cast<int>(parent->getSortedChildren().size()) - 1;
    }
    // The popup open over a level whose back key is live.
    TestLevel* openWithPopup() {
        TestLevel* level = open();
        // The back key is dead for the level's first second; a press before that would open
        // nothing.
        h.advance(1.0);
        h.backKey();
        EXPECT_EQ(popups().size(), 1u);
        EXPECT_TRUE(isRectAdopen);
        return level;
    }
    // The banner calls made since `from`, in order.
    std::vector<std::string> bannerCallsSince(std::size_t from) {
        // Other calls, such as showAd from a scene being created, are left out, so the lists can
        // be compared exactly.
        std::vector<std::string> names;
        const auto& all = h.jni().calls();
        for (std::size_t i = from; i < all.size(); ++i) {
            const std::string& n = all[i].name;
            if (n == java::kBannerAdBottom.name || n == java::kRectangleBannerHide.name ||
                n == java::kHideBanner.name || n == java::kShowRectangleBanner.name)
                names.push_back(n);
        }
        return names;
    }
    Harness h;
};

// What closing the popup must call, in this order, to undo hideBanner and showRectangleBanner.
const std::vector<std::string> kBannersBack = {"bannerAdBottom", "rectangleBannerHide"};

// ---- frame ------------------------------------------------------------------------------

TEST_F(FrameworkTest, TallScreenSquashesTheLayerAndMovesTheButtons) {
    struct Case {
        bool tall;
        float layerY, backgroundY;
        Vec2 menu, moreApps;
        int offset;
    };
    // The flag is set before each level opens because the layout is made at creation. Running the
    // tall case first also shows that nothing of it lingers in the normal one.
    const Case cases[] = {{true, 0.85f, 1.5f, {60, 1040}, {710, 1040}, 80},
                          {false, 1.0f, 1.0f, {65, 970}, {715, 970}, 0}};
    for (const Case& c : cases) {
        isIphone5 = c.tall;
        TestLevel* level = open();
        ASSERT_NE(level, nullptr);
        EXPECT_FLOAT_EQ(level->getScaleY(), c.layerY) << c.tall;
        EXPECT_FLOAT_EQ(level->backgroundSprite->getScaleY(), c.backgroundY) << c.tall;
        EXPECT_EQ(level->backgroundSprite->getPosition(), Vec2(384, 512)) << c.tall;
        EXPECT_EQ(level->menuButton->getPosition(), c.menu) << c.tall;
        EXPECT_EQ(level->moreAppsButton->getPosition(), c.moreApps) << c.tall;
        EXPECT_EQ(level->tallOffset, c.offset) << c.tall;
    }
}

// The centre of the screen is (384, 512), so x 2000 is far outside it. The marker lies below the
// level's ordinary children and the hand above them.
TEST_F(FrameworkTest, DragMarkersAndHandStartOffScreen) {
    TestLevel* level = open();
    ASSERT_NE(level->targetMarker, nullptr);
    EXPECT_EQ(level->targetMarker->getPosition(), Vec2(2000, 1000));
    EXPECT_EQ(level->targetMarker->getLocalZOrder(), -10);
    EXPECT_EQ(level->touchProbe->getPosition(), Vec2(2000, 1000));
    EXPECT_FALSE(level->touchProbe->isVisible());
    EXPECT_EQ(level->handSprite->getPosition(), Vec2(2000, 1000));
    EXPECT_EQ(level->handSprite->getLocalZOrder(), 10);
}

TEST_F(FrameworkTest, LevelsWithoutMarkersHaveNoHandHint) {
    TestLevel::withMarkers = false;
    TestLevel* level = open();
    EXPECT_EQ(level->targetMarker, nullptr);
    EXPECT_EQ(level->touchProbe, nullptr);
    EXPECT_EQ(level->handSprite, nullptr);
    level->PlayIndication(1);  // harmless
    EXPECT_EQ(h.find("handSprite"), nullptr);
}

TEST_F(FrameworkTest, CreationAsksTheHostForItsBanner) {
    // Cleared first, so that finding it set afterwards can only be the work of creating the level.
    CommonClass::isAdShowing = false;
    open();
    EXPECT_EQ(calls(java::kShowAd), 1);
    EXPECT_TRUE(CommonClass::isAdShowing);
}

TEST_F(FrameworkTest, CreationWithoutTheHostMethodChangesNothing) {
    h.jni().clear();
    CommonClass::isAdShowing = false;
    open();
    EXPECT_FALSE(CommonClass::isAdShowing);
}

TEST_F(FrameworkTest, TouchConversionUndoesTheSquash) {
    TestLevel* level = open();
    // The layer is squashed to 0.85 about y 512, so its y 900 appears on screen at 512 + 0.85 *
    // 388 = 841.8. Undoing that must give 900 again, while touchWorld keeps 841.8 and x is the
    // same in both.
    const Vec2 design{100, 512 + 0.85f * (900 - 512)};
    h.touchDown(design);
    h.step();
    EXPECT_NEAR(level->touchWorld.x, design.x, kEps);
    EXPECT_NEAR(level->touchWorld.y, design.y, kEps);
    EXPECT_NEAR(level->touchPos.x, 100, kEps);
    EXPECT_NEAR(level->touchPos.y, 900, kEps);
    h.touchUp(design);
    h.step();
}

TEST_F(FrameworkTest, MoreAppsButtonPulsesAndCalls) {
    TestLevel* level = open();
    h.tap("moreAppsButton");
    EXPECT_EQ(calls(java::kMoreApps), 1);
    EXPECT_EQ(effects("TapButton.mp3"), 1);
    // The tap has already used up a frame of the pulse, so the wait is one frame short of half a
    // second.
    h.advance(0.5 - engine::headless::kFrame);
    EXPECT_NEAR(level->moreAppsButton->getScale(), 1.1, kEps);
    EXPECT_TRUE(popups().empty());
}

// ---- exit popup -----------------------------------------------------------------------------

TEST_F(FrameworkTest, MenuButtonOpensThePopupOverTheLevel) {
    TestLevel* level = open();
    h.tap("menuButton");
    EXPECT_TRUE(isRectAdopen);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0]->getParent(), level);
    EXPECT_EQ(popups()[0]->getLocalZOrder(), 100);
    EXPECT_EQ(effects("TapButton.mp3"), 1);
    EXPECT_GT(level->menuButton->getNumberOfRunningActions(), 0u);
    // hide the banner, then the rectangle at position 1; the popup asks for the host banner
    const auto& calls = h.jni().calls();
    // Creating the level has made calls of its own, so only the last three are compared; the size
    // check above the slice keeps it within the list.
    std::vector<std::string> names = shelltest::callNames(h.jni());
    ASSERT_GE(names.size(), 3u);
    const std::vector<std::string> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hideBanner", "showRectangleBanner", "showAd"}));
    // The call before the last is showRectangleBanner, and its one argument is the position.
    EXPECT_EQ(calls[calls.size() - 2].args, (std::vector<std::int32_t>{1}));

    auto* popup = dynamic_cast<Exitpopup*>(popups()[0]);
    ASSERT_NE(popup, nullptr);
    // Less than the full 255, so the level still shows through the backdrop.
    EXPECT_EQ(popup->backgroundSprite->getOpacity(), 200);
    EXPECT_FLOAT_EQ(popup->backgroundSprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(popup->backgroundSprite->getScaleY(), 1.5f);
}

TEST_F(FrameworkTest, MenuButtonPulsesDownAndBack) {
    TestLevel* level = open();
    h.touchDown(h.centreOf("menuButton"));
    h.step();
    // The pulse starts with the touch-down, in the step just taken. The waits are measured from
    // here, so the lowest scale falls at 0.2 seconds and the return to full size at 0.4, with the
    // popup open all the while.
    const double pressed = h.now();
    h.touchUp(h.centreOf("menuButton"));
    h.advance(pressed + 0.2 - h.now());
    EXPECT_NEAR(level->menuButton->getScale(), 0.9, kEps);
    h.advance(0.2);
    EXPECT_NEAR(level->menuButton->getScale(), 1.0, kEps);
    EXPECT_EQ(level->menuButton->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameworkTest, BackKeyOverTheLevelCompleteOverlayOpensThePopupAboveIt) {
    TestLevel* level = open();
    LevelDone* done = LevelDone::create();
    ASSERT_NE(done, nullptr);
    level->addChild(done, 100);
    // Long enough for the level's back key to come alive.
    h.advance(2.0);
    h.backKey();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0]->getParent(), level);
    // Same z, later arrival: drawn above the overlay, so it gets touches first.
    const auto& children = level->getChildren();
    auto indexOf = [&children](const engine::Node* n) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() == n) return static_cast<int>(i);
        }
        return -1;
    };
    // getChildren is searched here without sorting, which is enough because both nodes have z 100
    // and their order of arrival decides.
    EXPECT_GT(indexOf(popups()[0]), indexOf(done));
    h.tap("noButton");
    EXPECT_TRUE(popups().empty());
    // No closes the popup alone; the overlay it covered must still be there to answer.
    EXPECT_NE(h.find("LevelDone"), nullptr);
}

// At 0.9 seconds the key is still dead, and at 1.1 it works. A second press finds the popup open
// and adds none, yet hideBanner and showRectangleBanner are called again, hence the counts of 2.
TEST_F(FrameworkTest, BackKeyWaitsOneSecondThenOpensOnePopupAndRepeatsOnlyTheAdCalls) {
    open();
    h.advance(0.9);
    h.backKey();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(calls(java::kHideBanner), 0);
    h.advance(0.2);
    h.backKey();
    EXPECT_EQ(popups().size(), 1u);
    h.backKey();
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_EQ(calls(java::kHideBanner), 2);
    EXPECT_EQ(calls(java::kShowRectangleBanner), 2);
}

TEST_F(FrameworkTest, OpenPopupTakesTheLevelsTouchesButNotItsAnimations) {
    TestLevel* level = open();
    // Type 3 keeps the hand travelling, so a changed position at the end proves that the popup did
    // not pause the level.
    level->PlayIndication(3);
    h.tap("menuButton");
    const int seenBefore = level->seen;
    const int hides = calls(java::kHideBanner);
    const Vec2 handBefore = level->handSprite->getPosition();
    h.tap("menuButton");    // under the popup's backdrop
    h.tap(Vec2(384, 700));  // nothing there
    // The popup swallows them: the level's handler does not even run.
    EXPECT_EQ(level->seen, seenBefore);
    // Guarded would be 2 if the level had received the taps and ignored them; 0 shows that they
    // stopped at the popup.
    EXPECT_EQ(level->guarded, 0);
    EXPECT_EQ(calls(java::kHideBanner), hides);
    EXPECT_EQ(popups().size(), 1u);
    h.advance(0.5);
    EXPECT_NE(level->handSprite->getPosition(), handBefore);
}

TEST_F(FrameworkTest, YesGoesThroughTheLoadingScreenToLevelSelection) {
    Ads_Value = 1;  // the dispatch that opened the level
    open();
    h.tap("menuButton");
    // The calls made from here on belong to the yes button; those for opening the popup are left
    // out of the slice.
    const std::size_t before = h.jni().calls().size();
    h.tap("yesButton");
    EXPECT_EQ(WhichLevel, 10);
    EXPECT_FALSE(isRectAdopen);
    std::vector<std::string> names = shelltest::callNames(h.jni());
    const std::vector<std::string> added(names.begin() + static_cast<long>(before), names.end());
    EXPECT_EQ(added, (std::vector<std::string>{"bannerAdBottom", "rectangleBannerHide"}));
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    // The loading screen stays for about five seconds before level selection replaces it.
    h.advance(5.1);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    // The counter moves from 1 to 2 on the way, and the interstitial is shown once for the whole
    // trip.
    EXPECT_EQ(Ads_Value, 2);
    EXPECT_EQ(calls(java::kInterstitialAd), 1);
}

TEST_F(FrameworkTest, NoClosesThePopupAndTheTouchThatAnsweredIsThePopupsAlone) {
    TestLevel* level = open();
    h.advance(1.0);
    h.tap("menuButton");
    const int seenBefore = level->seen;
    h.tap("noButton");
    EXPECT_FALSE(isRectAdopen);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(level->seen, seenBefore);
    // Had the touch gone on to the level after the popup closed, one of its two counters would
    // have risen.
    EXPECT_EQ(level->guarded, 0);
    EXPECT_EQ(calls(java::kBannerAdBottom), 1);
    EXPECT_EQ(calls(java::kRectangleBannerHide), 1);
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, seenBefore + 1);
    // The key must open a new popup after a No; closing the first one may not leave the key or the
    // flag in a used-up state.
    h.backKey();
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_TRUE(isRectAdopen);
}

// Each ad call notes whether the popup's flag was set when it was made.
TEST_F(FrameworkTest, PopupFlagIsSetAfterTheAdCallsAndClearedAfterTheirUndoing) {
    std::vector<std::string> seen;
    for (const char* button : {"yesButton", "noButton"}) {
        shelltest::resetGameState();
        h.jni().clear();
        shelltest::registerJavaStandIns(h.jni());
        for (const JavaMethod* m : {&java::kHideBanner, &java::kShowRectangleBanner, &java::kShowAd,
                                    &java::kBannerAdBottom, &java::kRectangleBannerHide}) {
            h.jni().registerVoid(
                m->classPath, m->name, m->signature, [&seen, m](const std::vector<std::int32_t>&) {
                    seen.push_back(std::string(m->name) + (isRectAdopen ? " open" : " closed"));
                });
        }
        open();
        // Drops the showAd that creating the level made, so the list begins with the menu tap.
        seen.clear();
        h.tap("menuButton");
        h.tap(button);
        // The two banner calls come before the flag is set, and showAd after it. The undoing calls
        // still see the popup as open, since the flag is cleared last.
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"hideBanner closed", "showRectangleBanner closed", "showAd open",
                                            "bannerAdBottom open", "rectangleBannerHide open"}))
            << button;
        EXPECT_FALSE(isRectAdopen) << button;
    }
}

TEST_F(FrameworkTest, PopupMoreAppsAndOutsideTaps) {
    open();
    h.tap("menuButton");
    // The menu tap has played its own sound, so later taps are judged against this count.
    const int taps = effects("TapButton.mp3");
    h.tap(Vec2(384, 900));
    EXPECT_EQ(effects("TapButton.mp3"), taps);
    EXPECT_EQ(popups().size(), 1u);
    // Claimed all the same: the popup follows that touch's moves.
    auto* popup = dynamic_cast<Exitpopup*>(popups()[0]);
    ASSERT_NE(popup, nullptr);
    h.touchDown(Vec2(300, 900));
    h.step();
    h.touchMove(Vec2(320, 880));
    h.step();
    // Moves reach a listener only if it claimed the touch at its start, so a position that follows
    // the move shows that the popup took a touch on an empty spot.
    EXPECT_NEAR(popup->touchWorld.x, 320, kEps);
    EXPECT_NEAR(popup->touchWorld.y, 880, kEps);
    h.touchUp(Vec2(320, 880));
    h.step();
    h.tap("moreAppsButton");  // the popup's, drawn last
    EXPECT_EQ(calls(java::kMoreApps), 1);
    EXPECT_EQ(effects("TapButton.mp3"), taps + 1);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_TRUE(isRectAdopen);
}

// ---- the popup's flag lives exactly as long as the popup ----------------------------------

TEST_F(FrameworkTest, LeavingTheSceneAnyOtherWayClosesThePopupAsNoWould) {
    // A way out of the level that does not go through the popup's own buttons. The next scene is
    // made by a function, so that it is created after the popup is open.
    struct Way {
        const char* name;
        std::function<engine::Scene*()> next;
        float fade;  // 0: a plain replacement
    };
    const Way ways[] = {
        {"plain replacement", &LevelScreen::createScene, 0},
        {"fade to level selection (the overlay's home)", &LevelScreen::createScene, 1.0f},
        {"fade to a fresh level (the overlay's restart)", &TestLevel::createScene, 1.0f},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        shelltest::resetGameState();
        openWithPopup();
        const std::size_t before = h.jni().calls().size();
        engine::Scene* next = way.next();
        engine::Director::getInstance()->replaceScene(
            way.fade > 0 ? static_cast<engine::Scene*>(engine::TransitionFade::create(way.fade, next))
                         : next);
        // The fade plus a little more, so that the old level is gone and its popup with it.
        h.advance(way.fade + 0.1);
        EXPECT_FALSE(isRectAdopen);
        // Compared as a whole list: the banners must come back once, in the same order as after a
        // No.
        EXPECT_EQ(bannerCallsSince(before), kBannersBack);
    }
    // The fresh level answers touches, and its back key shows a popup.
    auto* level = dynamic_cast<TestLevel*>(h.find("TestLevel"));
    ASSERT_NE(level, nullptr);
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, 1);
    h.backKey();
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(FrameworkTest, ThePopupClosedByNoOrYesPutsTheBannersBackOnceOnly) {
    for (const char* button : {"noButton", "yesButton"}) {
        SCOPED_TRACE(button);
        shelltest::resetGameState();
        openWithPopup();
        const std::size_t before = h.jni().calls().size();
        h.tap(button);
        h.advance(0.1);
        // The button has already undone the banner calls; the popup's end must notice this and not
        // repeat them. With yes, the loading screen is replaced here instead.
        engine::Director::getInstance()->replaceScene(LevelScreen::createScene());  // the popup's scene goes
        h.step();
        EXPECT_EQ(bannerCallsSince(before), kBannersBack);
        EXPECT_FALSE(isRectAdopen);
    }
}

TEST_F(FrameworkTest, YesAndTheBackKeyInOneFrameLeaveNoFlagBehind) {
    // Both inputs land in the same step, where the first one handled may change what the second
    // one finds, so both orders are tried.
    for (const bool keyFirst : {false, true}) {
        SCOPED_TRACE(keyFirst ? "key, then yes" : "yes, then key");
        shelltest::resetGameState();
        openWithPopup();
        const std::size_t before = h.jni().calls().size();
        engine::Director* director = engine::Director::getInstance();
        const Vec2 yes = h.centreOf("yesButton");
        // The key is queued before the touch in one round and after it in the other; no step lies
        // between them.
        if (keyFirst) director->queueKey(engine::KeyCode::Back, false);
        h.touchDown(yes);
        if (!keyFirst) director->queueKey(engine::KeyCode::Back, false);
        h.step();
        h.touchUp(yes);
        h.step();
        EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
        EXPECT_FALSE(isRectAdopen);
        const std::vector<std::string> banners = bannerCallsSince(before);
        ASSERT_GE(banners.size(), 2u);
        // The key press may hide the banner once more before the popup goes, so the list can be
        // longer than two. What counts is that it ends with the banners back.
        EXPECT_EQ(std::vector<std::string>(banners.end() - 2, banners.end()), kBannersBack);
    }
    h.advance(5.1);
    ASSERT_TRUE(shelltest::showing(h, "LevelScreen"));
    TestLevel* level = open();
    h.tap(Vec2(384, 700));
    // The game state has not been reset since yes was tapped, so a flag left behind would show up
    // here as a guarded touch.
    EXPECT_EQ(level->seen, 1);
    h.advance(1.0);
    h.backKey();
    EXPECT_EQ(popups().size(), 1u);
}

// ---- while open, the popup is on top and alone answers touches ----------------------------

TEST_F(FrameworkTest, TheOverlayArrivingOverTheOpenPopupStaysUnderItAndItsButtonsDoNotAnswer) {
    // Gives the overlay's restart button a level to go to, so that an answer from it would visibly
    // change the scene.
    WhichLevel = 1;  // restart would replay level 1
    TestLevel* level = openWithPopup();
    level->finishLevel();
    auto* done = dynamic_cast<LevelDone*>(h.find("LevelDone"));
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(done->getLocalZOrder(), 100);
    EXPECT_EQ(popups()[0]->getLocalZOrder(), 100);
    // By z and arrival alone the overlay would lie on top, since it came later with the same z of
    // 100. The popup has to be kept last, because touches are offered from the end of the drawing
    // order.
    EXPECT_EQ(drawIndex(popups()[0]), lastDrawIndex(level));
    h.advance(2.0);  // the panel has popped in
    const int tapsBefore = effects("TapButton.mp3");
    std::vector<Vec2> targets;
    for (const char* name : {"panelButtons[0]", "panelButtons[1]", "panelButtons[2]", "titleSprite"})
        targets.push_back(h.centreOf(name));
    for (const Vec2 target : targets) {
        h.tap(target);
        // Long enough for an overlay button that did answer to have changed the scene, as the last
        // tap of this test shows with the same wait.
        h.advance(1.1);
        EXPECT_TRUE(shelltest::showing(h, "TestLevel")) << target.x << "," << target.y;
    }
    EXPECT_EQ(effects("TapButton.mp3"), tapsBefore);
    EXPECT_EQ(calls(java::kMoreApps), 0);
    EXPECT_TRUE(isRectAdopen);
    EXPECT_EQ(level->seen, 0);

    ASSERT_EQ(popups().size(), 1u);
    h.tap("noButton");
    EXPECT_FALSE(isRectAdopen);
    // The counterpart of the loop above: once the popup is gone, the very same button works, so it
    // was the popup that held it back.
    h.tap("panelButtons[0]");
    h.advance(1.1);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
}

// The opposite order of arrival: the overlay is there first and the popup comes second, and again
// the popup must be last.
TEST_F(FrameworkTest, ThePopupOpenedOverTheOverlayIsDrawnLast) {
    TestLevel* level = open();
    level->finishLevel();
    h.advance(1.0);
    h.backKey();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(drawIndex(popups()[0]), lastDrawIndex(level));
}

// ---- loops die with their level -------------------------------------------------------------

TEST_F(FrameworkTest, LoopsTheLevelStartedStopWhenItLeavesAndNothingElseDoes) {
    struct Way {
        const char* name;
        float fade;  // 0: a plain replacement
    };
    const Way ways[] = {{"plain replacement", 0}, {"fade", 1.0f}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The stopped effects of the previous round would otherwise be counted again.
        h.recorder().clear();
        engine::audio().playBackgroundMusic("BG_FV_Fountain_View_Finish.mp3", true);
        TestLevel* level = open();
        const unsigned beep = level->playEffect("Pulse_Oximeter.mp3", true);
        const unsigned drink = level->playEffect("mom_drink.mp3", true);
        const unsigned ended = level->playEffect("heartbeat.mp3", true);
        engine::audio().stopEffect(ended);  // the level stopped it itself
        level->playEffect("TapButton.mp3", false);
        // Started on the audio engine directly and not through the level, so the level has no
        // claim to it.
        const unsigned elsewhere = engine::audio().playEffect("baby_cry.mp3", true);  // another scene's
        h.step();
        engine::Scene* next = LevelScreen::createScene();
        engine::Director::getInstance()->replaceScene(
            way.fade > 0 ? static_cast<engine::Scene*>(engine::TransitionFade::create(way.fade, next))
                         : next);
        h.advance(way.fade / 2);
        // Half way through the fade the heartbeat is the one effect stopped so far. The level's
        // loops end when it leaves, not when the change of scene begins.
        if (way.fade > 0) {
            // Still on screen, fading out: still the level's.
            EXPECT_EQ(h.recorder().ofKind("effect_stopped").size(), 1u);  // the heartbeat, by the level
        }
        h.advance(way.fade / 2 + 0.1);
        std::vector<std::string> stopped;
        for (const auto& e : h.recorder().ofKind("effect_stopped")) stopped.push_back(e.get("file"));
        // The remaining two stop in the order they were started. The heartbeat appears once, so a
        // loop that the level has already stopped is not stopped a second time.
        EXPECT_EQ(stopped,
                  (std::vector<std::string>{"heartbeat.mp3", "Pulse_Oximeter.mp3", "mom_drink.mp3"}));
        const std::vector<unsigned> active = h.audio().activeEffects();
        EXPECT_EQ(std::count(active.begin(), active.end(), beep), 0);
        EXPECT_EQ(std::count(active.begin(), active.end(), drink), 0);
        EXPECT_EQ(std::count(active.begin(), active.end(), elsewhere), 1);
        EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
        // This event stands for stopping all effects at once, which would have cut off the baby's
        // cry too.
        EXPECT_TRUE(h.recorder().ofKind("effects_stopped").empty());
        // Ends the foreign loop so that it does not play on into the next round.
        engine::audio().stopEffect(elsewhere);
    }
}

// ---- hand hint ------------------------------------------------------------------------------

TEST_F(FrameworkTest, HandHintMovesByType) {
    struct Case {
        int type;
        double after;
        Vec2 expected;
    };
    // Type 1 sways 15 to the right and back in 0.6 seconds, so 0.45 finds it half way home at 7.5.
    // Type 2 does the same downwards; 0.9 is one and a half rounds, at the low point. Type 3 needs
    // 2 seconds for the way and then starts over from the beginning: at 2.5 it is a quarter along,
    // at (350, 450). Unknown types leave the hand at the start.
    const Case cases[] = {
        {1, 0.3, kHintStart + Vec2(15, 0)},
        {1, 0.6, kHintStart},
        {1, 0.45, kHintStart + Vec2(7.5f, 0)},
        {2, 0.3, kHintStart - Vec2(0, 15)},
        {2, 0.9, kHintStart - Vec2(0, 15)},
        {3, 1.0, (kHintStart + kHintEnd) * 0.5f},
        {3, 2.5, kHintStart + (kHintEnd - kHintStart) * 0.25f},
        {0, 1.0, kHintStart},
        {7, 1.0, kHintStart},
    };
    for (const Case& c : cases) {
        TestLevel* level = open();
        ASSERT_NE(level, nullptr);
        level->PlayIndication(c.type);
        EXPECT_TRUE(level->handSprite->isVisible());
        EXPECT_FLOAT_EQ(level->handSprite->getRotation(), 30);
        h.advance(c.after);
        EXPECT_NEAR(level->handSprite->getPositionX(), c.expected.x, 0.01) << c.type << " @" << c.after;
        EXPECT_NEAR(level->handSprite->getPositionY(), c.expected.y, 0.01) << c.type << " @" << c.after;
        // The three known types run one action, which holds the whole motion; for others the hand
        // is shown but stands still.
        EXPECT_EQ(level->handSprite->getNumberOfRunningActions(), (c.type >= 1 && c.type <= 3) ? 1u : 0u);
    }
}

// The old journey has to be stopped first, or two motions would pull at the same hand. One running
// action and a single hand node show that it was replaced and not added to.
TEST_F(FrameworkTest, PlayIndicationAgainRestartsFromTheNewStart) {
    TestLevel* level = open();
    level->PlayIndication(3);
    h.advance(1.0);
    level->hintStart = {100, 100};
    level->hintRotation = -45;
    level->PlayIndication(1);
    EXPECT_EQ(level->handSprite->getPosition(), Vec2(100, 100));
    EXPECT_FLOAT_EQ(level->handSprite->getRotation(), -45);
    EXPECT_EQ(level->handSprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(h.findAll("handSprite").size(), 1u);
    h.advance(0.3);
    // 0.3 seconds is the far end of the type 1 sway: 100 + 15.
    EXPECT_NEAR(level->handSprite->getPositionX(), 115, 0.01);
}

// ---- completion burst ----------------------------------------------------------------------

TEST_F(FrameworkTest, EachCompletionAddsOneMoreBurstAndPlaysPraise) {
    TestLevel* level = open();
    level->SetToolPlist();
    // The position is read at each call, so moving it between the calls separates the bursts and
    // leaves the first where it was.
    level->completionPos = {600, 700};
    level->SetToolPlist();
    h.step();
    const auto bursts = h.findAll("completionParticle");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getPosition(), kCompletion);
    EXPECT_EQ(bursts[1]->getPosition(), Vec2(600, 700));
    for (engine::Node* b : bursts) {
        EXPECT_EQ(b->getParent(), level);
        EXPECT_EQ(b->getLocalZOrder(), 15);
    }
    EXPECT_EQ(effects("particle 1.mp3"), 2);
    // Which praise is played is not fixed, so the test adds up the plays of all the praise sounds
    // and expects one per burst.
    int praise = 0;
    for (const char* f : CommonClass::kPraiseSounds) praise += effects(f);
    EXPECT_EQ(praise, 2);
    // Each burst: the praise first, then the burst's sound, then the burst.
    std::vector<std::string> order;
    // The recorder keeps effects and particles in one sequence, so their order relative to each
    // other can be read from it.
    for (const auto& e : h.recorder().events()) {
        if (e.kind == "effect") order.push_back(e.get("file") == "particle 1.mp3" ? "sound" : "praise");
        if (e.kind == "particles") {
            EXPECT_EQ(e.get("file"), "Tool_Completion_Particle.plist");
            order.push_back("burst");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"praise", "sound", "burst", "praise", "sound", "burst"}));
    h.advance(3.0);
    EXPECT_EQ(h.findAll("completionParticle").size(), 2u);  // never removed
}

// ---- listener switches ----------------------------------------------------------------------

TEST_F(FrameworkTest, TouchMethodHoldsTouchesOffForItsTimeAndRestarts) {
    TestLevel* level = open();
    level->Touch_Method(1.0f);
    EXPECT_FALSE(level->touchListener->isEnabled());
    // The first wait would end at 1.0 and the second ends at 1.6. At 1.2 touches are still off,
    // which shows that the second call replaced the first wait; the last 0.5 goes past 1.6.
    h.advance(0.6);
    level->Touch_Method(1.0f);  // restarts the wait
    h.advance(0.6);
    EXPECT_FALSE(level->touchListener->isEnabled());
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, 0);
    h.advance(0.5);
    EXPECT_TRUE(level->touchListener->isEnabled());
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, 1);
}

TEST_F(FrameworkTest, TouchAndKeySwitches) {
    TestLevel* level = open();
    level->TouchOff();
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, 0);
    level->TouchOn();
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, 1);

    // The delayed switch-on of the key must be over before the key is disabled, otherwise it could
    // turn the key on again behind the test's back.
    h.advance(1.1);
    EXPECT_TRUE(level->keyListener->isEnabled());
    level->DisableKeyBack();
    h.backKey();
    EXPECT_TRUE(popups().empty());
    level->EnabledKeyBack();
    h.backKey();
    EXPECT_EQ(popups().size(), 1u);
}

}  // namespace
