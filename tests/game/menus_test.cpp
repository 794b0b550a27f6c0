// The screens around the levels: title, level selection, loading screen and
// the level-complete overlay (and the exit popup's layout), driven through
// the headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "scenes/menus/Exitpopup.h"
#include "scenes/menus/LevelDone.h"
#include "scenes/menus/LevelFiles.h"
#include "scenes/menus/LevelRegistry.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/LodingScreen.h"
#include "scenes/menus/MainScreen.h"
#include "shell_test_support.h"

using engine::Vec2;
using engine::headless::Harness;
using engine::headless::kFrame;

namespace {

// Runs the menu scenes on a simulated clock and checks what a player or the host would notice:
// node layout, action timing, scene changes, sounds, log lines and calls to Java. A typical test
// sets the global WhichLevel if the screen reads it, starts a scene, advances frames, taps a node
// by name, then asks the harness what was recorded. Sounds, host calls and logs pile up over a
// test, and Ads_Value carries over from scene to scene, so loops either reset the globals or
// compare with a running total. Times are measured from the frame in which the scene started.
constexpr double kEps = 1e-3;

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::resetGameState();
        shelltest::registerJavaStandIns(h.jni());
    }
    // A missing name is recorded as a failure, but the null pointer is still returned and the test
    // runs on, because a fatal assertion cannot be used in a function that returns a value.
    engine::Node* node(const std::string& name) {
        engine::Node* n = h.find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    // Counts tap sounds since the harness was made, not since the last check, so a second tap in
    // the same test is expected to give 2.
    int taps() {
        int n = 0;
        for (const std::string& f : h.effectFiles()) n += (f == "TapButton.mp3");
        return n;
    }
    int calls(const JavaMethod& m) { return shelltest::callCount(h.jni(), m); }
    // Runs the first scene, or replaces the running one (loops over cases).
    // The new scene's actions count from the frame it starts in (t0).
    void start(engine::Scene* scene) {
        if (!h.scene()) {
            h.runScene(scene);
        } else {
            // The replacement takes effect during the next frame, hence the step; without it t0
            // would be read, and nodes looked up, while the old scene was still running.
            engine::Director::getInstance()->replaceScene(scene);
            h.step();
        }
        t0 = h.now();
    }
    // Runs frames until `seconds` after the scene started.
    void at(double seconds) { h.advance(t0 + seconds - h.now()); }
    double t0 = 0;
    // Time of the last scene change to `name`, or -1.
    double sceneTime(const std::string& name) {
        // Every match overwrites the previous one, which leaves the latest change when a scene was
        // opened more than once.
        double t = -1;
        for (const auto& e : h.recorder().ofKind("scene")) {
            if (e.get("name") == name) t = e.t;
        }
        return t;
    }
    Harness h;
};

// ---- layout tables -------------------------------------------------------------------

constexpr float kHalf = -1;  // a coordinate at half the parent's content size

// One expected child. The scales are separate because the dark backdrops of the overlay and the
// popup are stretched on one axis, 1 by 1.5.
struct LayoutRow {
    const char* name;
    const char* picture;  // sprite picture, particle file, or the progress bar's sprite
    Vec2 pos;             // kHalf: the parent's centre on that axis
    float scaleX, scaleY;
    int opacity;
};

// What a node was made from.
std::string pictureOf(const engine::Node* n) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(n)) return s->getTextureFile();
    if (auto* p = dynamic_cast<const engine::ParticleSystem*>(n)) return p->getFile();
    if (auto* b = dynamic_cast<const engine::ProgressTimer*>(n)) return b->getSprite()->getTextureFile();
    return "";
}

// The children of `parent`, in the order they were added, against the table.
void expectChildren(const engine::Node* parent, const std::vector<LayoutRow>& rows,
                    const std::string& where) {
    const auto& children = parent->getChildren();
    // Stops before the loop can index past the shorter list. A fatal assertion leaves just this
    // function; the calling test goes on with its next table.
    ASSERT_EQ(children.size(), rows.size()) << where;
    const engine::Size size = parent->getContentSize();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::Node* c = children[i].get();
        const LayoutRow& r = rows[i];
        // Each axis is resolved on its own: {kHalf, 404} means half the parent's width but a
        // literal y of 404. The marker is an ordinary -1, so a table cannot ask for a real
        // coordinate of -1.
        const Vec2 pos{r.pos.x == kHalf ? size.width / 2 : r.pos.x,
                       r.pos.y == kHalf ? size.height / 2 : r.pos.y};
        EXPECT_EQ(c->getName(), r.name) << where << " #" << i;
        EXPECT_EQ(pictureOf(c), r.picture) << where << " " << r.name;
        EXPECT_EQ(c->getPosition(), pos) << where << " " << r.name;
        EXPECT_FLOAT_EQ(c->getScaleX(), r.scaleX) << where << " " << r.name;
        EXPECT_FLOAT_EQ(c->getScaleY(), r.scaleY) << where << " " << r.name;
        EXPECT_EQ(c->getOpacity(), r.opacity) << where << " " << r.name;
        // Depth and anchor have no column since every row shares them: z-order 0 and a centred
        // anchor. A child added with another z-order fails here.
        EXPECT_EQ(c->getLocalZOrder(), 0) << where << " " << r.name;
        EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 0.5f)) << where << " " << r.name;
    }
}

TEST_F(MenusTest, EveryScreenIsLaidOutAsItsTableSays) {
    start(MainScreen::createScene());
    // Nodes are compared before their entrance actions have done anything, which is why the play
    // button is listed at scale 0 and the title at x 1500; the timing tests below check where they
    // end up.
    expectChildren(node("MainScreen"),
                   {{"backgroundSprite", "ms_bg.png", {384, 512}, 1, 1, 255},
                    {"characterSprite", "ms_ch.png", {175, 311}, 1, 1, 255},
                    {"playButton", "ms_playbtn.png", {509, 232}, 0, 0, 255},
                    {"titleSprite", "ms_title.png", {1500, 609}, 1, 1, 255},
                    {"moreAppsButton", "btnMoreApp.png", {705, 925}, 1, 1, 255}},
                   "MainScreen");

    start(LevelScreen::createScene());
    // A vector, so that the eight level buttons can be appended after the four fixed sprites. The
    // order matters because children are matched to rows by index.
    std::vector<LayoutRow> levelScreen = {{"backgroundSprite", "LevelscreenBg.png", {384, 512}, 1, 1, 255},
                                          {"moreAppsButton", "btnMoreApp.png", {710, 960}, 1, 1, 255},
                                          {"homeButton", "btnhome.png", {70, 960}, 1, 1, 255},
                                          {"characterSprite", "ms_ch.png", {384, 342}, 1, 1, 255}};
    const char* const buttonNames[8] = {"levelButtons[0]", "levelButtons[1]", "levelButtons[2]",
                                        "levelButtons[3]", "levelButtons[4]", "levelButtons[5]",
                                        "levelButtons[6]", "levelButtons[7]"};
    const char* const buttonPictures[8] = {"ls_level_1.png", "ls_level_2.png", "ls_level_3.png",
                                           "ls_level_4.png", "ls_level_5.png", "ls_level_6.png",
                                           "ls_level_7.png", "ls_level_8.png"};
    const Vec2 buttonPlaces[8] = {{130, 815}, {650, 815}, {130, 615}, {650, 615},
                                  {130, 415}, {650, 415}, {130, 215}, {650, 215}};
    for (int i = 0; i < 8; ++i)
        levelScreen.push_back({buttonNames[i], buttonPictures[i], buttonPlaces[i], 0.7f, 0.7f, 255});
    expectChildren(node("LevelScreen"), levelScreen, "LevelScreen");

    start(LodingScreen::createScene());
    expectChildren(node("LodingScreen"),
                   {{"backgroundSprite", "loading_bg.png", {384, 512}, 1, 1, 255},
                    {"titleSprite", "ms_title.png", {384, 814}, 1, 1, 255},
                    {"loadingTextSprite", "loading_Loading.png", {384, 255}, 1, 1, 255},
                    {"barFrameSprite", "loading_progress2.jpg", {384, 197}, 1, 1, 255}},
                   "LodingScreen");
    expectChildren(node("barFrameSprite"),
                   {{"progressBar", "loading_progress1.jpg", {kHalf, kHalf}, 1, 1, 255}}, "barFrameSprite");
    auto* bar = dynamic_cast<engine::ProgressTimer*>(node("progressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    // Midpoint (0, 0) with change rate (1, 0) makes the bar grow from its left edge along x while
    // keeping its full height.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));

    // The overlay and the popup are layers rather than scenes, so both are hung on a plain layer
    // in a hand-made scene before it is started.
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* level = engine::Layer::create();
    scene->addChild(level, 0);
    LevelDone* done = LevelDone::create();
    Exitpopup* popup = Exitpopup::create();
    ASSERT_NE(done, nullptr);
    ASSERT_NE(popup, nullptr);
    level->addChild(done, 100);
    level->addChild(popup, 100);
    start(scene);
    expectChildren(done,
                   {{"blackLayerSprite", "L6_black_layer.png", {384, 512}, 1, 1.5f, 150},
                    {"phaseCompleteParticle", "PhaseCompleteParticle.plist", {384, 512}, 1, 1, 255},
                    {"panelSprite", "LevelDone_BG.png", {384, 512}, 0, 0, 255}},
                   "LevelDone");
    // Button positions are in the panel's own space. The panel still has scale 0 here, yet its
    // children report their own scale of 1, because a parent's scale is not folded into theirs.
    expectChildren(done->panelSprite,
                   {{"starSprite", "LevelDone_Star.png", {kHalf, 404}, 1, 1, 255},
                    {"doneSprite", "LevelDone_done.png", {278, 243}, 1, 1, 255},
                    {"panelButtons[0]", "LevelDone_Home.png", {118, 115}, 1, 1, 255},
                    {"panelButtons[1]", "LevelDone_Moreapps.png", {288, 115}, 1, 1, 255},
                    {"panelButtons[2]", "LevelDone_Restart.png", {447, 115}, 1, 1, 255}},
                   "panelSprite");
    expectChildren(popup,
                   {{"backgroundSprite", "Exitpopup_BlackBg.png", {384, 512}, 1, 1.5f, 200},
                    {"titleSprite", "Exitpopup_TitleText.png", {383, 353}, 1, 1, 255},
                    {"yesButton", "Exitpopup_BtnYes.png", {196, 193}, 1, 1, 255},
                    {"noButton", "Exitpopup_BtnNo.png", {616, 192}, 1, 1, 255},
                    {"moreAppsButton", "btnMoreApp.png", {406, 192}, 1, 1, 255}},
                   "Exitpopup");
}

// ---- title screen ----------------------------------------------------------------------

TEST_F(MenusTest, TitlePlayButtonGrowsAfterThreeTenthsOfASecond) {
    start(MainScreen::createScene());
    engine::Node* play = node("playButton");
    // Leaves room for the tap below: the press lands a frame later, still ahead of the 0.3 s at
    // which the button starts to grow.
    h.advance(0.25);
    EXPECT_FLOAT_EQ(play->getScale(), 0.0f);
    h.tap("playButton");  // nothing there to hit yet
    EXPECT_TRUE(shelltest::showing(h, "MainScreen"));
    EXPECT_EQ(taps(), 0);
    at(0.8);
    EXPECT_NEAR(play->getScale(), 1.0, kEps);
}

TEST_F(MenusTest, TitleFliesInAndJumpsWhileThePlayButtonPulsesAndTurns) {
    start(MainScreen::createScene());
    engine::Node* title = node("titleSprite");
    engine::Node* play = node("playButton");
    at(0.5);
    EXPECT_NEAR(title->getPositionX(), 519, kEps);
    EXPECT_NEAR(title->getPositionY(), 609, kEps);
    // Half-way through the first of the two jumps up to y 630 (from 0.8 s).
    at(1.3);
    // A jump action adds a straight climb to its arcs. At 1.3 s, 0.5 s of the action has passed,
    // half of the first of two jumps and so a quarter of the whole: the climb gives 21 * 0.25 =
    // 5.25, the top of the arc gives 20, and y is 634.25.
    EXPECT_NEAR(title->getPositionY(), 609 + 21 * 0.25 + 20, 0.05);
    EXPECT_NEAR(play->getScale(), 1.1, kEps);
    // After the pulse, half of the full turn.
    at(2.05);
    // Half a turn at 2.05 s and a whole one at 2.3 s put the turn's start at 1.8 s, after the
    // pulse that peaked at 1.3 s.
    EXPECT_NEAR(play->getRotation(), 180, 0.5);
    at(2.3);
    // The remainder folds a finished turn onto 0, so a rotation left at 360 and one set back to 0
    // both pass.
    EXPECT_NEAR(std::fmod(play->getRotation(), 360.0f), 0, 0.5);
}

TEST_F(MenusTest, TitlePlayButtonOpensLevelSelectionAtOnce) {
    start(MainScreen::createScene());
    h.advance(1.0);
    h.tap("playButton");
    // No frames are advanced between the tap and this check, so a delayed switch, like the one on
    // the level buttons, would fail.
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    EXPECT_EQ(taps(), 1);
    EXPECT_GE(calls(java::kShowAd), 2);  // title, then level selection
}

TEST_F(MenusTest, TitlePlayButtonWorksWhileTheTitleIsStillFlyingIn) {
    start(MainScreen::createScene());
    at(0.4);  // the down lands one frame later, still inside the title's 0.5 s
    // Proves the title is still well short of its resting x of 519 when the tap is made. The play
    // button has been growing since 0.3 s, so it already has an area to hit.
    EXPECT_GT(node("titleSprite")->getPositionX(), 519 + 100);
    h.tap("playButton");
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    EXPECT_EQ(taps(), 1);
}

TEST_F(MenusTest, TitleMoreAppsCallsEveryTimeBesideTheIdleLoop) {
    start(MainScreen::createScene());
    engine::Node* more = node("moreAppsButton");
    h.advance(0.1);
    for (int i = 1; i <= 3; ++i) {
        h.tap("moreAppsButton");
        EXPECT_EQ(calls(java::kMoreApps), i);
        // The count would rise above 2 if taps stacked pulses or restarted the idle loop. The full
        // second at the end of each round lets the pulse finish, so the next tap starts from the
        // idle loop alone.
        EXPECT_EQ(more->getNumberOfRunningActions(), 2u);  // idle loop and the pulse
        h.advance(1.0);
    }
    EXPECT_EQ(taps(), 3);
}

TEST_F(MenusTest, TitleIgnoresTheBackKey) {
    start(MainScreen::createScene());
    h.advance(2.0);
    h.backKey();
    h.advance(0.5);
    EXPECT_TRUE(shelltest::showing(h, "MainScreen"));
    // Needed beside the check above, which would also pass if the back key had reopened the title
    // screen as a fresh scene.
    EXPECT_EQ(shelltest::sceneChangesTo(h, "MainScreen"), 1);
}

// ---- level selection -----------------------------------------------------------------

TEST_F(MenusTest, LevelButtonsStandInTwoColumnsAndFourRows) {
    start(LevelScreen::createScene());
    // Index i stands in column i % 2 and row i / 2, counted from the top: button 5 is in the right
    // column (x 650) and the third row (y 415).
    const Vec2 expected[8] = {{130, 815}, {650, 815}, {130, 615}, {650, 615},
                              {130, 415}, {650, 415}, {130, 215}, {650, 215}};
    for (int i = 0; i < 8; ++i) {
        engine::Node* b = node("levelButtons[" + std::to_string(i) + "]");
        EXPECT_EQ(b->getPosition(), expected[i]) << i;
        EXPECT_FLOAT_EQ(b->getScale(), 0.7f) << i;
    }
}

TEST_F(MenusTest, LevelButtonStoresItsNumberAndOpensLoadingHalfASecondLater) {
    start(LevelScreen::createScene());
    h.advance(0.1);
    const double tapped = h.now() + kFrame;  // the down is dispatched next frame
    h.tap("levelButtons[4]");
    // The stored number is the button's index plus one, so index 4 gives level 5. It is set at the
    // tap, before the delayed scene change reads it.
    EXPECT_EQ(WhichLevel, 5);
    EXPECT_EQ(taps(), 0);  // level buttons are silent
    EXPECT_GT(node("levelButtons[4]")->getNumberOfRunningActions(), 0u);
    // Runs slightly past the half second so the change has surely happened; the exact moment is
    // then taken from the recorded scene event rather than from the clock.
    h.advance(0.6);
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    EXPECT_NEAR(sceneTime("LodingScreen") - tapped, 0.5, kEps);
}

TEST_F(MenusTest, SecondTapOnAPulsingLevelButtonIsIgnored) {
    start(LevelScreen::createScene());
    h.advance(0.1);
    const double first = h.now() + kFrame;
    h.tap("levelButtons[1]");
    h.advance(0.2);
    h.tap("levelButtons[1]");
    h.advance(1.0);
    EXPECT_EQ(WhichLevel, 2);
    EXPECT_EQ(shelltest::sceneChangesTo(h, "LodingScreen"), 1);
    // Timed from the first tap. Had the second tap, about 0.2 s later, been accepted, it would
    // have put the switch off and this difference would be nearer 0.7.
    EXPECT_NEAR(sceneTime("LodingScreen") - first, 0.5, kEps);
}

TEST_F(MenusTest, LastLevelTappedWithinHalfASecondWinsAndRearmsTheSwitch) {
    start(LevelScreen::createScene());
    h.advance(0.1);
    h.tap("levelButtons[4]");
    h.advance(0.2);
    const double last = h.now() + kFrame;
    h.tap("levelButtons[2]");
    h.advance(1.0);
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_EQ(shelltest::sceneChangesTo(h, "LodingScreen"), 1);
    // A different button is not blocked by the first one's pulse. Its tap replaces both the level
    // number and the pending switch, so loading opens 0.5 s after this tap, roughly 0.7 s after
    // the first, and just once.
    EXPECT_NEAR(sceneTime("LodingScreen") - last, 0.5, kEps);
    h.advance(5.0);
    // Loading has run for more than its 5 s by now. The check is conditional because a level
    // without a factory sends the player back to level selection instead.
    if (levelFactory(3)) {
        EXPECT_TRUE(shelltest::showing(h, levelClassName(3)));
    }
}

TEST_F(MenusTest, LevelSelectionHomeAndMoreApps) {
    start(LevelScreen::createScene());
    h.tap("moreAppsButton");
    EXPECT_EQ(calls(java::kMoreApps), 1);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    h.tap("homeButton");
    EXPECT_TRUE(shelltest::showing(h, "MainScreen"));
    EXPECT_EQ(taps(), 2);
}

TEST_F(MenusTest, LevelSelectionBackKeyWorksFromOneSecond) {
    start(LevelScreen::createScene());
    // The two presses bracket the one-second limit: the first comes before it and must do nothing,
    // the second at about 1.1 s must go home.
    h.advance(0.9);
    h.backKey();
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    h.advance(0.2);
    h.backKey();
    EXPECT_TRUE(shelltest::showing(h, "MainScreen"));
}

// ---- loading screen ------------------------------------------------------------------

TEST_F(MenusTest, LoadingBarFillsInThreeSecondsAndDispatchesAtFive) {
    // Number 10 leads from loading to level selection, so the timing can be tested without
    // depending on which levels are built.
    WhichLevel = 10;
    start(LodingScreen::createScene());
    auto* bar = dynamic_cast<engine::ProgressTimer*>(node("progressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), h.find("barFrameSprite"));
    // Hides the fixture's start() for the rest of this test, so another scene cannot be started by
    // that name below this point.
    const double start = h.now();
    h.advance(1.5);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.5);
    h.advance(1.5);
    EXPECT_NEAR(bar->getPercentage(), 100, kEps);
    // Brings the total to 4.9 s: the bar has been full since 3 s, but the scene must stay and the
    // dispatch must not be counted yet.
    h.advance(1.9);
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    EXPECT_EQ(Ads_Value, 0);
    h.advance(0.2);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    EXPECT_EQ(Ads_Value, 1);
    // One extra frame is allowed because a scene can change only on a frame, which may fall just
    // after the 5 s mark.
    EXPECT_NEAR(sceneTime("LevelScreen") - start, 5.0, kEps + kFrame);
    EXPECT_EQ(calls(java::kShowAd), 1);  // from level selection, not the loading screen
}

TEST_F(MenusTest, InterstitialFromTheSecondDispatchOnWhateverTheTarget) {
    struct Dispatch {
        int whichLevel;
        bool staysOnLoading;
    };
    // Of these targets only 10 leaves the loading screen; 9, 0, 11 and -1 name no scene. Mixing
    // them shows that the ad depends on the number of dispatches and not on where they lead.
    const Dispatch dispatches[] = {{10, false}, {9, true},  {10, false}, {0, true},
                                   {11, true},  {-1, true}, {10, false}};
    int expectedInterstitials = 0;
    for (std::size_t i = 0; i < std::size(dispatches); ++i) {
        WhichLevel = dispatches[i].whichLevel;
        start(LodingScreen::createScene());
        h.advance(5.1);
        // The globals are not reset between rounds, so the first dispatch shows no interstitial
        // and each later one adds one: at i = 3, Ads_Value is 4 and three interstitials have been
        // requested.
        if (i > 0) ++expectedInterstitials;
        EXPECT_EQ(Ads_Value, static_cast<int>(i + 1)) << i;
        EXPECT_EQ(calls(java::kInterstitialAd), expectedInterstitials) << i;
        EXPECT_EQ(shelltest::showing(h, "LodingScreen"), dispatches[i].staysOnLoading) << i;
    }
}

TEST_F(MenusTest, UnknownLevelFillsTheBarAndStaysCountedOnce) {
    WhichLevel = 9;
    start(LodingScreen::createScene());
    // Four times the dispatch delay, long enough to show that a dispatch which leads nowhere is
    // not repeated or counted again.
    h.advance(20);
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    EXPECT_EQ(Ads_Value, 1);
    EXPECT_EQ(calls(java::kInterstitialAd), 0);
}

TEST_F(MenusTest, LoadingOpensEveryBuiltLevelAndLevelSelectionForTheOthers) {
    const LevelEntry* table = levelTable();
    for (std::size_t i = 0; i < levelCount(); ++i) {
        // Clears the dispatch count left by the previous row, so every level is opened as if it
        // were the first.
        shelltest::resetGameState();
        WhichLevel = table[i].whichLevel;
        // The harness keeps the logs of all rows, so the start of this row's share is remembered
        // and cut out below.
        const std::size_t logsBefore = h.logs().size();
        start(LodingScreen::createScene());
        h.advance(5.1);
        const bool built = table[i].factory != nullptr;
        EXPECT_EQ(shelltest::showing(h, table[i].className), built) << table[i].className;
        EXPECT_EQ(shelltest::showing(h, "LevelScreen"), !built) << table[i].className;
        EXPECT_FALSE(shelltest::showing(h, "LodingScreen")) << table[i].className;
        const std::vector<std::string> logs(h.logs().begin() + static_cast<long>(logsBefore), h.logs().end());
        // Built levels may log lines of their own while running, so the rule of exactly one line
        // is applied just to rows without a factory.
        if (built) continue;
        ASSERT_EQ(logs.size(), 1u) << table[i].className;
        EXPECT_NE(logs[0].find(table[i].className), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find("level " + std::to_string(table[i].whichLevel)), std::string::npos) << logs[0];
    }
}

// The table's factories cannot fail; these stand in for one that does.
engine::Scene* failingFactory() { return nullptr; }
// Gives a valid scene with no children, a different failure from a null scene, and one that a
// plain null check would let through.
engine::Scene* sceneWithoutItsLayer() { return engine::Scene::create(); }

TEST_F(MenusTest, ALevelThatCannotBeMadeIsNamedInOneLogLine) {
    struct Case {
        int whichLevel;
        SceneFactory factory;
        const char* why;
    };
    // Passing the factory in makes each failure reachable whatever the real table holds. The
    // numbers must still be in the table, since the log line is expected to carry that level's
    // class name.
    const Case cases[] = {
        {4, nullptr, "not built yet"},
        {5, &failingFactory, "its factory failed"},
        {7, &sceneWithoutItsLayer, "its scene has no layer"},
    };
    start(LevelScreen::createScene());
    for (const Case& c : cases) {
        const std::size_t before = h.logs().size();
        EXPECT_EQ(LodingScreen::makeLevel(c.whichLevel, c.factory), nullptr) << c.why;
        ASSERT_EQ(h.logs().size(), before + 1) << c.why;
        const std::string& line = h.logs().back();
        EXPECT_NE(line.find("level " + std::to_string(c.whichLevel)), std::string::npos) << line;
        EXPECT_NE(line.find(levelClassName(c.whichLevel)), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    // Outside the table there is no level to name.
    const std::size_t before = h.logs().size();
    // The range check comes before the factory is considered: a failing factory would otherwise
    // have produced a log line.
    EXPECT_EQ(LodingScreen::makeLevel(9, &failingFactory), nullptr);
    EXPECT_EQ(h.logs().size(), before);
    // A level that can be made comes with its layer.
    engine::Scene* level = LodingScreen::makeLevel(1);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->getChildren().size(), 1u);
    EXPECT_EQ(level->getChildren()[0]->getName(), levelClassName(1));
}

TEST_F(MenusTest, TouchesAndBackKeyDuringLoadingChangeNothing) {
    WhichLevel = 10;
    start(LodingScreen::createScene());
    const double start = h.now();
    h.tap(Vec2(384, 512));
    h.advance(1.5);
    h.backKey();
    h.tap(Vec2(384, 197));
    // Taps and the back key use up frames of their own, so the rest is worked out from the clock:
    // wherever it stands, this stops at 4.9 s, and the next 0.2 s crosses the dispatch.
    h.advance(5.0 - (h.now() - start) - 0.1);
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    h.advance(0.2);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    EXPECT_NEAR(sceneTime("LevelScreen") - start, 5.0, kEps + kFrame);
    bool logged = false;
    // Touches are still received and their point logged during loading; they just have no effect
    // on the bar or the switch. The search is for the first of the two taps.
    for (const std::string& line : h.logs())
        logged = logged || line.find("Vec2(384,512)") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A host that brings a level's files only when asked; the test says when
// they have come, or that they cannot.
class FilesOnTheWay : public LevelFiles {
public:
    // Registers itself as the global source of level files, so it must be created before the
    // loading screen, which asks for files as it starts. Tests keep it as a local: it unregisters
    // at the end of the test body, before the fixture's harness goes away.
    FilesOnTheWay() { setLevelFiles(this); }
    ~FilesOnTheWay() override { setLevelFiles(nullptr); }
    void fetch(int whichLevel) override { asked.push_back(whichLevel); }
    // Gives the same answer for every level, set by the test through the public fields. The reason
    // is optional, so a caller may pass null when it wants just the state.
    State state(int, std::string* why) const override {
        if (why) *why = missing;
        return now;
    }
    std::vector<int> asked;
    State now = State::Coming;
    std::string missing;
};

TEST_F(MenusTest, LoadingAsksForTheLevelsFilesAndPastFiveSecondsWaitsUntilTheyHaveCome) {
    FilesOnTheWay files;
    WhichLevel = 1;
    start(LodingScreen::createScene());
    EXPECT_EQ(files.asked, std::vector<int>{1});
    // Three seconds past the usual dispatch. With the state still Coming, the full bar is held on
    // screen instead of opening a level without its files.
    h.advance(8.0);
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen"));
    EXPECT_NEAR(dynamic_cast<engine::ProgressTimer*>(node("progressBar"))->getPercentage(), 100, kEps);
    EXPECT_EQ(Ads_Value, 0) << "the dispatch is counted when it happens";
    files.now = LevelFiles::State::Here;
    const double came = h.now();
    // The waiting screen has to notice the change within two frames, which rules out starting
    // another 5 s delay once the files are there.
    h.advance(2 * kFrame);
    EXPECT_TRUE(shelltest::showing(h, "Level1_MomCheckUp"));
    EXPECT_LE(sceneTime("Level1_MomCheckUp") - came, 2 * kFrame + kEps);
    EXPECT_EQ(Ads_Value, 1);
    // Waiting must poll the state and not call fetch again.
    EXPECT_EQ(files.asked.size(), 1u);
}

TEST_F(MenusTest, ALevelWhoseFilesCannotComeSendsTheLoadingScreenBackToLevelSelectionInOneLogLine) {
    FilesOnTheWay files;
    WhichLevel = 2;
    start(LodingScreen::createScene());
    h.advance(3.0);
    files.now = LevelFiles::State::Missing;
    files.missing = "L2_bg.png (status 404)";
    // Taken after the files are declared missing, so the one line expected below has to be written
    // between 3 s and 5.1 s.
    const std::size_t before = h.logs().size();
    h.advance(2.1);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    ASSERT_EQ(h.logs().size(), before + 1);
    const std::string& line = h.logs().back();
    for (const char* part : {"level 2", "Level2", "its files did not arrive", "L2_bg.png (status 404)"})
        EXPECT_NE(line.find(part), std::string::npos) << line;
    // Falling back to level selection still counts as a dispatch.
    EXPECT_EQ(Ads_Value, 1);
}

TEST_F(MenusTest, LoadingOnTheWayToAnythingButALevelAsksForNoFilesAndKeepsItsFiveSeconds) {
    FilesOnTheWay files;
    for (int whichLevel : {10, 9}) {
        WhichLevel = whichLevel;
        start(LodingScreen::createScene());
        h.advance(5.1);
        // The count runs on across both rounds: 1 after target 10, 2 after target 9. The files
        // stay in the Coming state throughout, so waiting for them here would leave the count
        // behind.
        EXPECT_EQ(Ads_Value, whichLevel == 10 ? 1 : 2) << whichLevel;
    }
    EXPECT_TRUE(files.asked.empty());
    EXPECT_TRUE(shelltest::showing(h, "LodingScreen")) << "9 names no scene";
    EXPECT_EQ(shelltest::sceneChangesTo(h, "LevelScreen"), 1);
}

// ---- level-complete overlay -------------------------------------------------------------

class LevelDoneTest : public MenusTest {
protected:
    // A plain layer standing in for the level underneath.
    void showOverlay() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* level = engine::Layer::create();
        // The name lets tests tell that the level underneath is still the one showing after a tap
        // that must not leave it.
        level->setName("UnderLevel");
        scene->addChild(level, 0);
        overlay = LevelDone::create();
        ASSERT_NE(overlay, nullptr);
        level->addChild(overlay, 100);
        start(scene);
    }
    // Refers to the overlay made by the latest showOverlay() call; tests that loop over cases get
    // a new one each round.
    LevelDone* overlay = nullptr;
};

TEST_F(LevelDoneTest, PanelPopsInAfterOneSecondAndIsDeadUntilThen) {
    showOverlay();
    EXPECT_EQ(overlay->blackLayerSprite->getOpacity(), 150);
    EXPECT_FLOAT_EQ(overlay->blackLayerSprite->getScaleY(), 1.5f);
    EXPECT_EQ(overlay->panelButtons[0]->getParent(), overlay->panelSprite);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(overlay->panelSprite->getScale(), 0.0f);
    h.tap(Vec2(384, 512));
    // At scale 0 every point of the panel maps onto the panel's position, so this tap lands on
    // (384, 512) like the one before. Neither may trigger a button that has no size yet.
    h.tap(overlay->panelSprite->convertToWorldSpace(overlay->panelButtons[0]->getPosition()));
    EXPECT_EQ(taps(), 0);
    EXPECT_TRUE(shelltest::showing(h, "UnderLevel"));
    at(1.3);
    // The pop overshoots to 1.1 at 1.3 s and settles at 1.0 by 1.6 s, so both moments are needed
    // to tell it from a plain growth.
    EXPECT_NEAR(overlay->panelSprite->getScale(), 1.1, kEps);
    at(1.6);
    EXPECT_NEAR(overlay->panelSprite->getScale(), 1.0, kEps);
}

TEST_F(LevelDoneTest, HomeFadesToLevelSelectionWithoutTheLoadingScreen) {
    showOverlay();
    h.advance(2.0);
    h.tap("panelButtons[0]");
    EXPECT_EQ(taps(), 1);
    h.advance(1.1);
    EXPECT_TRUE(shelltest::showing(h, "LevelScreen"));
    EXPECT_EQ(shelltest::sceneChangesTo(h, "LodingScreen"), 0);
    // Dispatches are counted by the loading screen. Going home bypasses it, so the count stays at
    // 0 and the next interstitial is not brought closer.
    EXPECT_EQ(Ads_Value, 0);
    EXPECT_EQ(calls(java::kInterstitialAd), 0);
}

TEST_F(LevelDoneTest, HomeAndRestartFadeForOneSecond) {
    // Restart needs a built level that ends with the overlay.
    const int restartable[] = {1, 2, 4, 5, 7};
    int level = 0;
    // Keeps the last number in the list that has a factory. If none has, level stays 0 and the
    // restart case is left out below.
    for (int which : restartable) {
        if (levelFactory(which)) level = which;
    }
    struct Case {
        const char* button;
        int whichLevel;
        std::string target;
    };
    std::vector<Case> cases = {{"panelButtons[0]", 3, "LevelScreen"}};
    if (level) cases.push_back({"panelButtons[2]", level, levelClassName(level)});
    for (const Case& c : cases) {
        shelltest::resetGameState();
        WhichLevel = c.whichLevel;
        showOverlay();
        h.advance(2.0);
        h.tap(c.button);
        // While fading, the running scene is the transition itself, so the cast finds it straight
        // after the tap. Once its second has passed, the target runs directly and the same cast
        // gives null.
        auto* fade =
            dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fade, nullptr) << c.button;
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f) << c.button;
        EXPECT_TRUE(shelltest::showing(h, c.target)) << c.button;
        h.advance(1.0);
        EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()),
                  nullptr)
            << c.button;
        EXPECT_TRUE(shelltest::showing(h, c.target)) << c.button;
    }
}

TEST_F(LevelDoneTest, MoreAppsOpensTheLinkThenTheSdkPage) {
    showOverlay();
    h.advance(2.0);
    h.tap("panelButtons[1]");
    ASSERT_EQ(h.urls().size(), 1u);
    EXPECT_EQ(h.urls()[0], LevelDone::kMoreAppsUrl);
    EXPECT_EQ(calls(java::kMoreApps), 1);
    EXPECT_TRUE(shelltest::showing(h, "UnderLevel"));
    // The recorder holds events of all kinds in the order they happened, so filtering it shows
    // which came first; the separate totals above cannot.
    std::vector<std::string> order;
    for (const auto& e : h.recorder().events()) {
        if (e.kind == "url") order.push_back("url");
        if (e.kind == "jni" && e.get("method") == java::kMoreApps.name) order.push_back("moreApps");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"url", "moreApps"}));
}

TEST_F(LevelDoneTest, PressedButtonPulsesDownAndBack) {
    showOverlay();
    h.advance(2.0);
    engine::Node* more = overlay->panelButtons[LevelDone::kMoreApps];
    // Press and release are sent separately so the clock can be read right after the frame that
    // handles the press, from which the pulse is timed.
    h.touchDown(h.centreOf("panelButtons[1]"));
    h.step();
    const double pressed = h.now();
    h.touchUp(h.centreOf("panelButtons[1]"));
    EXPECT_EQ(taps(), 1);
    // Subtracts the time already used since the press. The button is smallest, 0.9, at 0.2 s and
    // back to full size at 0.4 s.
    h.advance(pressed + 0.2 - h.now());
    EXPECT_NEAR(more->getScale(), 0.9, kEps);
    h.advance(0.2);
    EXPECT_NEAR(more->getScale(), 1.0, kEps);
    EXPECT_EQ(more->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelDoneTest, RestartReopensOnlyTheLevelsThatEndWithTheOverlay) {
    const int restartable[] = {1, 2, 4, 5, 7};
    // Includes 0, 9 and 10, which are not levels, to show that restart ignores them.
    for (int which = 0; which <= 10; ++which) {
        shelltest::resetGameState();
        WhichLevel = which;
        showOverlay();
        h.advance(2.0);
        h.tap("panelButtons[2]");
        h.advance(1.1);
        // Both conditions are needed: level 3 is refused even if built because it is not in the
        // list, and a listed level is refused while it has no factory.
        const bool shouldRestart = std::count(std::begin(restartable), std::end(restartable), which) > 0 &&
                                   levelFactory(which) != nullptr;
        if (shouldRestart) {
            EXPECT_TRUE(shelltest::showing(h, levelClassName(which))) << which;
        } else {
            EXPECT_TRUE(shelltest::showing(h, "UnderLevel")) << which;
        }
        // Restart opens the level directly, without the loading screen, so it neither counts as a
        // dispatch nor requests an interstitial.
        EXPECT_EQ(Ads_Value, 0) << which;
        EXPECT_EQ(calls(java::kInterstitialAd), 0) << which;
    }
}

TEST_F(LevelDoneTest, BackKeyIsNotTheOverlaysAndTouchEndLogsThePoint) {
    showOverlay();
    h.advance(2.0);
    h.backKey();
    // The overlay leaves the back key alone, so with a plain layer underneath nothing may change.
    EXPECT_TRUE(shelltest::showing(h, "UnderLevel"));
    h.tap(Vec2(100, 900));
    bool logged = false;
    for (const std::string& line : h.logs())
        logged = logged || line.find("Vec2(100,900)") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
