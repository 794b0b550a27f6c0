// The choose panel as the baby care's outfit phase uses it, played on a
// stand-in level with level 6's configuration: the categories are tool
// buttons 6 to 8 on the level's bottom panel, the side panel waits off screen
// until the first choice, a page holds three of a category's six tiles, only
// the category on show answers, and the interstitial follows the celebration
// when the teether completes the set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "choose_support.h"
#include "scenes/framework/ChooseScene.h"

namespace {

using choosetest::ChooseLevel;
using choosetest::indexed;
using engine::Vec2;

// The ids double as tool button numbers, as indices into toolCells and as the number in node names
// such as "toolCells[7]". Loops run from kTeether to kCap, so the values must stay consecutive.
enum { kTeether = 6, kDress = 7, kCap = 8 };

// The two places differ in x alone, by 800, so the panel's position along x tells how far a slide
// has come.
const Vec2 kPanelHome{669, 545};
const Vec2 kPanelAway{1469, 545};
// Unlike the two slide times below, this one is not passed to the configuration; it is the
// duration the tests expect of the panel's first entrance.
constexpr double kFirstAppearance = 0.5;
constexpr double kSlideOut = 0.3;
constexpr double kSlideIn = 0.5;

// Level 6's outfit phase with nothing else of level 6 around it.
class OutfitLevel : public ChooseScene {
public:
    // The fixture looks the level up by this same string, so the two must change together.
    OutfitLevel() : ChooseScene("OutfitLevel") {}
    static engine::Scene* createScene() { return createSceneOf<OutfitLevel>(); }
    // A variant for what level 6 never shows: the panel on screen with no category.
    static inline bool panelStartsOnScreen = false;

    // A const reference lets the tests read the panel's state while every change still has to come
    // through touches.
    const choose::ChoosePanel& choices() const { return panel; }

    // The configuration passes these three to the panel as callbacks, and each hands its
    // category's id straight back to applyItem().
    void TheetherAction() { panel.applyItem(kTeether); }
    void DressAction() { panel.applyItem(kDress); }
    void CapAction() { panel.applyItem(kCap); }

protected:
    const char* backgroundFile() const override { return "L6_bg.jpg"; }
    bool hasDragMarkers() const override { return true; }  // level 6 has them

    // The order matters: the category rows take the dress, teether and cap pointers, so those
    // sprites must exist before the configuration is filled, and buildPanel() comes last because
    // it takes the finished configuration.
    void create_playarea() override {
        babyBody = addSprite("babyBody", "L6_baby_body.png", this, {383, 502});
        auto* dress = addSprite("dressSprite", "L6_dress2.png", babyBody, {126, 201});
        auto* teether = addSprite("teetherSprite", "L6_theether6.png", babyBody, {128, 312}, 5);
        auto* cap = addSprite("capSprite", "L6_cap1.png", babyBody, {121, 539}, 5);
        // An item's sprite stays hidden until it is first chosen, which is what lets the tests
        // tell "nothing chosen" by isVisible().
        for (auto* s : {dress, teether, cap}) s->setVisible(false);

        toolPanel = addSprite("toolPanel", "L6_Panel.png", this, {384, 197}, 10);
        const float midY = toolPanel->getContentSize().height / 2;
        const float xs[] = {80, 260, 435};
        // The id picks the column: k = 7 gives xs[1], so the dress button stands at x = 260. The
        // cells are children of toolPanel, and onTouchBegan() therefore tests them in that node's
        // space.
        for (int k = kTeether; k <= kCap; ++k) {
            toolCells[k] =
                addSprite(indexed("toolCells", k), "L3_Tool_Bar.png", toolPanel, {xs[k - kTeether], midY});
            addSprite(indexed("toolIcons", k), "L6_Panel_btn" + std::to_string(k) + ".png", toolCells[k],
                      {62, 60});
        }

        choose::Config config;
        // clang-format off
        config.categories = {
            // id       tiles           thumbnails               n  pg y  target   picture              completion
            {kTeether, "teetherTiles", "L6_theether_btn%d.png", 6, 0, 0, teether, "L6_theether%d.png", {378, 657},
             [this] { TheetherAction(); }},
            {kDress,   "dressTiles",   "L6_dress_btn%d.png",    6, 0, 0, dress,   "L6_dress%d.png",    {377, 560},
             [this] { DressAction(); }},
            {kCap,     "capTiles",     "L6_cap_btn%d.png",      6, 0, 0, cap,     "L6_cap%d.png",      {370, 841},
             [this] { CapAction(); }},
        };
        // clang-format on
        config.creationOrder = {{kTeether}, {kDress, kCap}};
        // One group with all three ids, where the creation order above has two; what is made first
        // and what is asked first are set separately.
        config.hitOrder = {{kTeether, kDress, kCap}};
        // The level makes its own tool buttons and passes their taps to chooseCategory(), so the
        // panel is told not to have a button panel.
        config.hasButtonPanel = false;
        // A reference, so the assignments below land in config itself.
        choose::TilePanelLayout& t = config.tiles;
        t.name = "choicePanel";
        t.picture = "L3_Panal_Left.png";
        t.position = kPanelHome;
        t.downArrowY = 27;
        t.upArrowY = 480;
        // Three heights make a page of three. Tile k takes entry (k - 1) % 3, so tiles 2 and 5
        // share the height 259 on different pages.
        t.slotY = {391, 259, 121};
        t.slideOut = kPanelAway;
        t.slideOutTime = static_cast<float>(kSlideOut);
        t.slideInTime = static_cast<float>(kSlideIn);
        // The static switch is read here, while the scene is being created; setting it later has
        // no effect on this level.
        t.startsOffScreen = !panelStartsOnScreen;
        t.shownCategoryOnly = true;
        // 1 is none of the ids 6 to 8. The teether tiles are drawn, yet no category counts as on
        // show, so with shownCategoryOnly no tile answers until a tool button is tapped.
        config.initialCategory = 1;  // level 6's choiceMode before the first choice
        config.interstitial = {kTeether, choose::AdTiming::AfterCelebration};
        // config is moved from here, so neither it nor t may be used afterwards. The callbacks in
        // it capture this and are valid as long as the level lives.
        buildPanel(std::move(config));
    }

    // Level 6's order: the frame's buttons, the tool buttons, the tiles, the arrows.
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        convertTouch(touch);
        // Leaving here keeps a guarded touch from the buttons, tiles and arrows alike.
        if (touchGuarded()) return true;
        if (!handleMenuButton()) handleMoreAppsButton();
        const Vec2 local = touchIn(toolPanel);
        for (int k = kTeether; k <= kCap; ++k) {
            // The slide is tested before the sound, so a button tapped during a slide stays
            // silent. It is also tested again for each cell, so once one choice has set the panel
            // sliding no further cell can answer the same touch.
            if (toolCells[k]->getBoundingBox().containsPoint(local) && !panel.isSliding()) {
                playTap();
                panel.chooseCategory(k);
            }
        }
        // This runs after the tool buttons, so a choice made by the same touch already counts when
        // the panel decides which tiles may answer.
        panel.tapTiles(touchWorld);
        panel.tapPageArrows(touchWorld);
        return true;
    }

private:
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* toolPanel = nullptr;
    // Indexed by id, hence nine entries for a highest id of 8; entries 0 to 5 stay null.
    engine::Sprite* toolCells[9] = {};
};

// Every id other than kTeether and kDress falls through to the cap tiles, so pass one of the three
// ids.
const char* tilesOf(int id) {
    return id == kTeether ? "teetherTiles" : id == kDress ? "dressTiles" : "capTiles";
}

class SidePanelTest : public ::testing::Test {
protected:
    // The comma expression sets the static switch before lv is built, because creating the level
    // reads it in create_playarea(). Setting it in the constructor's body would come too late.
    explicit SidePanelTest(bool onScreen = false)
        : lv((OutfitLevel::panelStartsOnScreen = onScreen, factory())) {}
    // The switch is static and would outlive the test, so it is put back for the next level.
    ~SidePanelTest() override { OutfitLevel::panelStartsOnScreen = false; }
    static ChooseLevel::Factory factory() { return &OutfitLevel::createScene; }

    const choose::ChoosePanel& panel() {
        return dynamic_cast<OutfitLevel*>(lv.h.find("OutfitLevel"))->choices();
    }
    engine::Sprite* sidePanel() { return lv.sprite("choicePanel"); }
    float scaleOf(int id, int k) { return lv.sprite(indexed(tilesOf(id), k))->getScale(); }
    // The category's first page on show and every other tile hidden.
    void expectFirstPageOf(int shown) {
        // All eighteen tiles are checked: three at scale 1 and fifteen at 0, which also catches a
        // tile of another category left showing.
        for (int id : {kTeether, kDress, kCap}) {
            for (int k = 1; k <= 6; ++k) {
                EXPECT_EQ(scaleOf(id, k), id == shown && k <= 3 ? 1.0f : 0.0f) << tilesOf(id) << " " << k;
            }
        }
    }
    // A touch whose began is dispatched now, so timings count from here
    // exactly (a tap's up frame would already move the panel one frame).
    void press(const std::string& name) {
        const Vec2 at = lv.h.centreOf(name);
        lv.h.touchDown(at);
        lv.h.step();
        lv.h.touchUp(at);
    }
    void choose(int id) {
        // Opacity 255 means the panel has not made its first entrance, which sets it to 254. It
        // must be read before the tap, since the tap changes it. The wait is then 0.5 s for the
        // entrance or 0.3 + 0.5 s for a switch.
        const bool first = sidePanel()->getOpacity() == 255;
        lv.h.tap(indexed("toolCells", id));
        lv.h.advance(first ? kFirstAppearance : kSlideOut + kSlideIn);
    }
    // Expects the first page to be up and leaves it up. Item 5, for example, is reached by paging
    // down, tapping and paging back up, so calls can follow one another in any order of items.
    void apply(int id, int item) {
        // Choosing the category already on show would just add a tap sound and a wait, so it is
        // skipped.
        if (panel().category() != id) choose(id);
        if (item > 3) lv.pageDown();
        lv.tapAndSettle(indexed(tilesOf(id), item));
        if (item > 3) lv.tapAndSettle("pageUpArrow");
    }

    ChooseLevel lv;
};

// ---- the panel's way in ---------------------------------------------------------------

TEST_F(SidePanelTest, ThePanelWaitsOffScreenWithTheTeethersFirstPageUntilAChoice) {
    EXPECT_EQ(sidePanel()->getPosition(), kPanelAway);
    EXPECT_EQ(sidePanel()->getOpacity(), 255);
    // The teether's tiles are drawn although no category has been chosen; the drawn page and the
    // category are separate state.
    EXPECT_EQ(panel().category(), 1);
    expectFirstPageOf(kTeether);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);
    // Two idle seconds show that no timer brings the panel in.
    lv.h.advance(2.0);
    EXPECT_EQ(sidePanel()->getPosition(), kPanelAway);
}

TEST_F(SidePanelTest, APageHoldsThreeTilesAtTheirHeightsBetweenTheArrows) {
    const float midX = sidePanel()->getContentSize().width / 2;
    const float heights[] = {391, 259, 121};
    for (int k = 1; k <= 6; ++k) {
        const Vec2 teether = lv.sprite(indexed("teetherTiles", k))->getPosition();
        // Tile 5 gives (5 - 1) % 3 = 1 and so stands at 259, in the place of tile 2.
        EXPECT_EQ(teether, Vec2(midX, heights[(k - 1) % 3])) << k;
        EXPECT_EQ(lv.sprite(indexed("dressTiles", k))->getPosition(), teether) << k;
        EXPECT_EQ(lv.sprite(indexed("capTiles", k))->getPosition(), teether) << k;
    }
    EXPECT_EQ(lv.sprite("pageDownArrow")->getPosition(), Vec2(midX, 27));
    EXPECT_EQ(lv.sprite("pageUpArrow")->getPosition(), Vec2(midX, 480));
}

TEST_F(SidePanelTest, TheTeetherTilesComeFirstThenDressAndCapTilesInTurn) {
    // The panel's twenty children in order: two arrows, six teether tiles, then dress 1, cap 1,
    // dress 2, cap 2 and so on. This is how the creation groups {6} and {7, 8} unroll: a group
    // with several ids takes one tile of each in turn.
    std::vector<std::string> expected = {"pageDownArrow", "pageUpArrow"};
    for (int k = 1; k <= 6; ++k) expected.push_back(indexed("teetherTiles", k));
    for (int k = 1; k <= 6; ++k) {
        expected.push_back(indexed("dressTiles", k));
        expected.push_back(indexed("capTiles", k));
    }
    std::vector<std::string> made;
    for (const auto& child : sidePanel()->getChildren()) made.push_back(child->getName());
    EXPECT_EQ(made, expected);
}

// SidePanelTest is a plain fixture, so the parameter is mixed in by WithParamInterface rather than
// inherited from TestWithParam.
class FirstChoiceTest : public SidePanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstChoiceTest, ComesInWithThatCategorysFirstPageMarkedAsHavingAppeared) {
    const int id = GetParam();
    // press() and not tap(), so the two half waits below add up to exactly the entrance time.
    press(indexed("toolCells", id));
    // The drop from 255 to 254 is the panel's own mark that it has appeared, and it is there at
    // once, before the panel has moved in.
    EXPECT_EQ(sidePanel()->getOpacity(), 254);
    EXPECT_EQ(panel().category(), id);
    expectFirstPageOf(id);
    EXPECT_TRUE(panel().isSliding());

    lv.h.advance(kFirstAppearance / 2);
    EXPECT_LT(sidePanel()->getPositionX(), kPanelAway.x);
    EXPECT_GT(sidePanel()->getPositionX(), kPanelHome.x);
    lv.h.advance(kFirstAppearance / 2);
    EXPECT_EQ(sidePanel()->getPosition(), kPanelHome);
    EXPECT_FALSE(panel().isSliding());
    EXPECT_EQ(lv.taps(), 1);
}

INSTANTIATE_TEST_SUITE_P(EachCategory, FirstChoiceTest, ::testing::Values(kTeether, kDress, kCap),
                         [](const ::testing::TestParamInfo<int>& p) {
                             // The tile names serve as test names because they are unique and
                             // purely alphanumeric.
                             return std::string(tilesOf(p.param));
                         });

TEST_F(SidePanelTest, ALaterSwitchSlidesOutQuicklyAndBackWithTheNewCategory) {
    choose(kTeether);
    // On the second page tile 4 is visible, so the check during the slide can tell the old page
    // from a first page put up too early.
    lv.pageDown();
    press("toolCells[7]");
    // The category changes at the press, while the tiles change when the panel is away. Between
    // the two, the old tiles are visible but no longer belong to the category on show.
    EXPECT_EQ(panel().category(), kDress);
    lv.h.advance(kSlideOut / 2);
    EXPECT_GT(sidePanel()->getPositionX(), kPanelHome.x);
    EXPECT_EQ(scaleOf(kTeether, 4), 1.0f);  // the old page until the panel has left

    lv.h.advance(kSlideOut / 2);
    // At exactly 0.3 s the panel stands at its far point with the tiles already swapped, so the
    // swap happens out of sight.
    EXPECT_EQ(sidePanel()->getPosition(), kPanelAway);
    expectFirstPageOf(kDress);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);

    lv.h.advance(kSlideIn);
    EXPECT_EQ(sidePanel()->getPosition(), kPanelHome);
    EXPECT_EQ(sidePanel()->getOpacity(), 254);
    EXPECT_FALSE(panel().isSliding());
}

TEST_F(SidePanelTest, TheButtonOfTheCategoryOnShowOnlyPlaysTheTapSound) {
    choose(kCap);
    lv.tapAndSettle("toolCells[8]");
    // One sound from choose() and one from this tap: the level plays it before chooseCategory()
    // finds that there is nothing to change.
    EXPECT_EQ(lv.taps(), 2);
    EXPECT_FALSE(panel().isSliding());
    EXPECT_EQ(sidePanel()->getPosition(), kPanelHome);
    expectFirstPageOf(kCap);
}

TEST_F(SidePanelTest, CategoryButtonsAreIgnoredWhileThePanelMoves) {
    lv.h.tap("toolCells[6]");
    lv.h.advance(0.2);
    lv.h.tap("toolCells[7]");  // during the first appearance
    lv.h.advance(kFirstAppearance);
    EXPECT_EQ(panel().category(), kTeether);

    lv.h.tap("toolCells[8]");
    // 0.5 s is past the slide out of 0.3 s and short of the full 0.8 s, so the next tap meets the
    // panel coming back.
    lv.h.advance(0.5);
    lv.h.tap("toolCells[7]");  // on the way back in
    lv.h.advance(kSlideIn);
    EXPECT_EQ(panel().category(), kCap);
    expectFirstPageOf(kCap);
    // The buttons of the teether and the cap were accepted; both taps on button 7 fell into a
    // slide and made no sound.
    EXPECT_EQ(lv.taps(), 2);
}

// ---- tiles and arrows -------------------------------------------------------------------

TEST_F(SidePanelTest, OnlyTilesOfTheCategoryOnShowAnswer) {
    choose(kTeether);
    lv.h.tap("toolCells[7]");
    lv.h.tap("teetherTiles[2]");  // still drawn until the panel has left
    lv.h.advance(kSlideOut + kSlideIn);
    EXPECT_FALSE(lv.sprite("teetherSprite")->isVisible());
    // Index 0 means that no item of the category has been chosen.
    EXPECT_EQ(panel().index(kTeether), 0);
    EXPECT_EQ(lv.completions(), 0);
    // Both sounds come from the tool buttons, none from the refused tile.
    EXPECT_EQ(lv.taps(), 2);
}

struct OutfitCase {
    int id;
    int item;
    const char* sprite;
    const char* picture;
    Vec2 completion;  // in the level layer; level 6 does not lower it
};

// Item 2 lies on the first page, 5 and 6 on the second, so applying is tried on both.
const OutfitCase kOutfits[] = {
    {kTeether, 2, "teetherSprite", "L6_theether2.png", {378, 657}},
    {kDress, 5, "dressSprite", "L6_dress5.png", {377, 560}},
    {kCap, 6, "capSprite", "L6_cap6.png", {370, 841}},
};

class OutfitApplyTest : public SidePanelTest, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(OutfitApplyTest, PutsTheItemOnTheBabyAndBurstsAtItsPoint) {
    const OutfitCase& c = GetParam();
    apply(c.id, c.item);
    EXPECT_TRUE(lv.sprite(c.sprite)->isVisible());
    EXPECT_EQ(lv.picture(c.sprite), c.picture);
    EXPECT_EQ(panel().index(c.id), c.item);
    EXPECT_TRUE(panel().applied(c.id));

    // Exactly one burst: neither the switch nor the paging inside apply() may add one.
    auto bursts = lv.h.recorder().ofKind("particles");
    ASSERT_EQ(bursts.size(), 1u);
    // The expected point is given in the level layer, while the recorder holds design space, so it
    // is converted first. The recorded numbers are text, hence the small tolerance.
    const Vec2 expected = lv.h.find("OutfitLevel")->convertToWorldSpace(c.completion);
    EXPECT_NEAR(std::strtof(bursts.back().get("x").c_str(), nullptr), expected.x, 0.01);
    EXPECT_NEAR(std::strtof(bursts.back().get("y").c_str(), nullptr), expected.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Categories, OutfitApplyTest, ::testing::ValuesIn(kOutfits),
                         [](const ::testing::TestParamInfo<OutfitCase>& p) { return p.param.sprite; });

TEST_F(SidePanelTest, ThePageDownArrowShowsTilesFourToSixOfTheCategoryOnShow) {
    choose(kDress);
    lv.pageDown();
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(scaleOf(kDress, k), k <= 3 ? 0.0f : 1.0f) << k;
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 150);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 255);
}

TEST_F(SidePanelTest, PagingDownThenSwitchingAwayAndBackOpensTheFirstPage) {
    choose(kDress);
    lv.pageDown();
    // Going by way of another category matters, since the button of the category on show would
    // leave the page as it is.
    choose(kCap);
    choose(kDress);
    expectFirstPageOf(kDress);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
}

class NothingOnShowTest : public SidePanelTest {
protected:
    // Starts the panel at home, where its arrows and tiles can be touched while the category is
    // still 1, which has no row.
    NothingOnShowTest() : SidePanelTest(true) {}
};

TEST_F(NothingOnShowTest, AnArrowOnlyChangesTheOpacitiesAndPulses) {
    ASSERT_EQ(sidePanel()->getPosition(), kPanelHome);
    lv.h.tap("pageDownArrow");
    // Half of the 0.4 s pulse, where the arrow is shrunk; the second 0.2 s completes it.
    lv.h.advance(0.2);
    EXPECT_LT(lv.sprite("pageDownArrow")->getScale(), 1.0f);
    lv.h.advance(0.2);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 150);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 255);
    // The opacities have changed but the tiles have not, because category 1 has no tiles to turn.
    expectFirstPageOf(kTeether);

    lv.tapAndSettle("pageUpArrow");
    expectFirstPageOf(kTeether);
    EXPECT_EQ(lv.taps(), 2);
    EXPECT_EQ(lv.completions(), 0);
}

TEST_F(NothingOnShowTest, TheTilesOnShowDoNotAnswerBeforeACategoryIsChosen) {
    // The tile is drawn and within reach, so what refuses the tap is the category and not the
    // place.
    lv.tapAndSettle("teetherTiles[1]");
    EXPECT_FALSE(lv.sprite("teetherSprite")->isVisible());
    EXPECT_EQ(lv.taps(), 0);
}

TEST_F(NothingOnShowTest, APanelThatStartsOnScreenSwitchesByItsSlide) {
    press("toolCells[7]");
    lv.h.advance(kSlideOut);
    EXPECT_EQ(sidePanel()->getPosition(), kPanelAway);
    lv.h.advance(kSlideIn);
    EXPECT_EQ(sidePanel()->getPosition(), kPanelHome);
    // Still 255: the mark belongs to the entrance from off screen, and a panel that starts on
    // screen uses the ordinary slide out and in even for its first choice.
    EXPECT_EQ(sidePanel()->getOpacity(), 255);
    expectFirstPageOf(kDress);
}

// ---- the celebration ----------------------------------------------------------------------

struct OrderCase {
    const char* name;
    std::vector<int> order;
    // True for exactly those orders that end with the teether, the category named in the
    // interstitial setting.
    bool withAd;
};

const OrderCase kOrders[] = {
    {"TeetherDressCap", {kTeether, kDress, kCap}, false},
    {"DressTeetherCap", {kDress, kTeether, kCap}, false},
    {"CapDressTeether", {kCap, kDress, kTeether}, true},
    {"DressCapTeether", {kDress, kCap, kTeether}, true},
};

class OutfitCelebrationTest : public SidePanelTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OutfitCelebrationTest, FiresOnTheThirdCategoryWithTheAdJustAfterItWhenTheTeetherIsLast) {
    const OrderCase& c = GetParam();
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        apply(c.order[i], 2);
        apply(c.order[i], 5);  // a second item of a category never counts again
        // The count goes 1, 2 and then 0, since the third category sets off the celebration and
        // resets it. The second item applied in that last category must not start a new count.
        EXPECT_EQ(panel().appliedCount(), i + 1 < c.order.size() ? static_cast<int>(i) + 1 : 0) << i;
        EXPECT_EQ(lv.celebrations(), i + 1 == c.order.size() ? 1 : 0) << i;
    }
    EXPECT_EQ(lv.interstitials, c.withAd ? 1 : 0);

    const auto& events = lv.h.recorder().events();
    // events.size() stands for "not found". It would also pass as later than the burst, so it is
    // the interstitial count above that proves there was an ad, and this part proves its place.
    std::size_t ad = events.size(), burst = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == "jni" && events[i].get("method") == "interstitialAd") ad = i;
        if (events[i].kind == "particles" && events[i].get("file") == choosetest::kCelebration) burst = i;
    }
    ASSERT_LT(burst, events.size());
    if (c.withAd) {
        EXPECT_GT(ad, burst);
    }

    // Item 1 is new for each category, so all three really are applied again, and a second full
    // round must bring neither another celebration nor another ad.
    for (int id : {kTeether, kDress, kCap}) apply(id, 1);
    EXPECT_EQ(lv.celebrations(), 1);
    EXPECT_EQ(lv.interstitials, c.withAd ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, OutfitCelebrationTest, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

// ---- the panel's state --------------------------------------------------------------------

TEST_F(SidePanelTest, ItsStateIsReadOnlyInsideItsTable) {
    EXPECT_EQ(panel().tile(kCap, 6), lv.h.find("capTiles[6]"));
    EXPECT_EQ(panel().tile(kTeether, 1), lv.h.find("teetherTiles[1]"));
    // In a debug build the call must die with this message. With NDEBUG the statement simply runs,
    // and the inner check then holds the fallback value: nullptr, 0 or false.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(panel().tile(kCap, 7), nullptr), "tile outside the panel's table");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(panel().tile(kCap, 0), nullptr), "tile outside the panel's table");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(panel().tile(5, 1), nullptr), "tile outside the panel's table");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(panel().index(9), 0), "no row in the panel's table");
    // 1 is the category before the first choice and has no row, so its state must not be asked for
    // until a tool button has been tapped.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(panel().applied(1)), "no row in the panel's table");
}

}  // namespace
