// The level skeleton every level shares, through a tiny level of the test's
// own, and the exit popup it opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/framework/ActivityScene.h"
#include "scenes/menus/Exitpopup.h"
#include "scenes/menus/LevelDone.h"
#include "shell_test_support.h"

using engine::Vec2;
using engine::headless::Harness;

namespace {

constexpr double kEps = 1e-3;
constexpr Vec2 kHintStart{300, 400};
constexpr Vec2 kHintEnd{500, 600};
constexpr Vec2 kCompletion{200, 300};

// A level with only the skeleton: its touch-began is the usual guard, menu
// and more-apps buttons, and counts what it saw.
class TestLevel : public ActivityScene {
public:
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
        hintStart = kHintStart;
        hintEnd = kHintEnd;
        hintRotation = 30;
        completionPos = kCompletion;
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        convertTouch(touch);
        if (touchGuarded()) {
            ++guarded;
            return true;
        }
        ++seen;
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
    TestLevel* open() {
        if (!h.scene()) {
            h.runScene(TestLevel::createScene());
        } else {
            engine::Director::getInstance()->replaceScene(TestLevel::createScene());
            h.step();
        }
        auto* level = dynamic_cast<TestLevel*>(h.find("TestLevel"));
        EXPECT_NE(level, nullptr);
        return level;
    }
    int calls(const JavaMethod& m) { return shelltest::callCount(h.jni(), m); }
    int effects(const std::string& file) {
        int n = 0;
        for (const std::string& f : h.effectFiles()) n += (f == file);
        return n;
    }
    std::vector<engine::Node*> popups() { return h.findAll("Exitpopup"); }
    Harness h;
};

// ---- frame ------------------------------------------------------------------------------

TEST_F(FrameworkTest, TallScreenSquashesTheLayerAndMovesTheButtons) {
    struct Case {
        bool tall;
        float layerY, backgroundY;
        Vec2 menu, moreApps;
        int offset;
    };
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
    std::vector<std::string> names = shelltest::callNames(h.jni());
    ASSERT_GE(names.size(), 3u);
    const std::vector<std::string> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hideBanner", "showRectangleBanner", "showAd"}));
    EXPECT_EQ(calls[calls.size() - 2].args, (std::vector<std::int32_t>{1}));

    auto* popup = dynamic_cast<Exitpopup*>(popups()[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->backgroundSprite->getOpacity(), 200);
    EXPECT_FLOAT_EQ(popup->backgroundSprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(popup->backgroundSprite->getScaleY(), 1.5f);
}

TEST_F(FrameworkTest, MenuButtonPulsesDownAndBack) {
    TestLevel* level = open();
    h.touchDown(h.centreOf("menuButton"));
    h.step();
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
    EXPECT_GT(indexOf(popups()[0]), indexOf(done));
    h.tap("noButton");
    EXPECT_TRUE(popups().empty());
    EXPECT_NE(h.find("LevelDone"), nullptr);
}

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

TEST_F(FrameworkTest, OpenPopupHoldsOffTheLevelsTouchesButNotItsAnimations) {
    TestLevel* level = open();
    level->PlayIndication(3);
    h.tap("menuButton");
    const int seenBefore = level->seen;
    const int hides = calls(java::kHideBanner);
    const Vec2 handBefore = level->handSprite->getPosition();
    h.tap("menuButton");    // the guard returns first
    h.tap(Vec2(384, 700));  // nothing there
    EXPECT_EQ(level->seen, seenBefore);
    EXPECT_EQ(level->guarded, 2);
    EXPECT_EQ(calls(java::kHideBanner), hides);
    EXPECT_EQ(popups().size(), 1u);
    h.advance(0.5);
    EXPECT_NE(level->handSprite->getPosition(), handBefore);
}

TEST_F(FrameworkTest, YesGoesThroughTheLoadingScreenToLevelSelection) {
    Ads_Value = 1;  // the dispatch that opened the level
    open();
    h.tap("menuButton");
    const std::size_t before = h.jni().calls().size();
    h.tap("yesButton");
    EXPECT_EQ(WhichLevel, 10);
    EXPECT_FALSE(isRectAdopen);
    std::vector<std::string> names = shelltest::callNames(h.jni());
    const std::vector<std::string> added(names.begin() + static_cast<long>(before), names.end());
    EXPECT_EQ(added, (std::vector<std::string>{"bannerAdBottom", "rectangleBannerHide"}));
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    h.advance(5.1);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    EXPECT_EQ(Ads_Value, 2);
    EXPECT_EQ(calls(java::kInterstitialAd), 1);
}

TEST_F(FrameworkTest, NoClosesThePopupAndTheLevelSeesThatSameTouch) {
    TestLevel* level = open();
    h.advance(1.0);
    h.tap("menuButton");
    const int seenBefore = level->seen;
    h.tap("noButton");
    EXPECT_FALSE(isRectAdopen);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(level->seen, seenBefore + 1);
    EXPECT_EQ(calls(java::kBannerAdBottom), 1);
    EXPECT_EQ(calls(java::kRectangleBannerHide), 1);
    h.tap(Vec2(384, 700));
    EXPECT_EQ(level->seen, seenBefore + 2);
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
        seen.clear();
        h.tap("menuButton");
        h.tap(button);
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

// ---- hand hint ------------------------------------------------------------------------------

TEST_F(FrameworkTest, HandHintMovesByType) {
    struct Case {
        int type;
        double after;
        Vec2 expected;
    };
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
        EXPECT_EQ(level->handSprite->getNumberOfRunningActions(), (c.type >= 1 && c.type <= 3) ? 1u : 0u);
    }
}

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
    EXPECT_NEAR(level->handSprite->getPositionX(), 115, 0.01);
}

// ---- completion burst ----------------------------------------------------------------------

TEST_F(FrameworkTest, EachCompletionAddsOneMoreBurstAndPlaysPraise) {
    TestLevel* level = open();
    level->SetToolPlist();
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
    int praise = 0;
    for (const char* f : CommonClass::kPraiseSounds) praise += effects(f);
    EXPECT_EQ(praise, 2);
    // Each burst: the praise first, then the burst's sound, then the burst.
    std::vector<std::string> order;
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
