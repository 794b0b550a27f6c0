// The choose panel as the room decoration and the dress-up levels share it:
// tiles, page arrows, category switches, the exit-popup guard and the frame's
// buttons behave the same in both.

#include <gtest/gtest.h>

#include "choose_support.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/RoomDecoration.h"

namespace {

using choosetest::ChooseLevel;
using choosetest::indexed;

// One row holds the names by which the shared tests reach a level's nodes. The tile names are
// stems: indexed() adds the item number to them, and pictureOf() does the same for the picture's
// prefix.
struct LevelCase {
    const char* level;
    ChooseLevel::Factory factory;
    const char* firstTiles;    // the category on show at the start
    const char* firstSprite;   // what its tiles change
    const char* firstPicture;  // its picture's name before the item number
    const char* secondTiles;   // category button 2's tiles
    const char* thirdTiles;    // category button 3's tiles
};

// The first and second categories of a row need ten tiles in pages of five, because
// expectFirstPageOf() looks up tiles 1 to 10 of both. The third is looked up for tiles 1 to 5.
const LevelCase kLevels[] = {
    {"RoomDecoration", &RoomDecoration::createScene, "wallTiles", "wallSprite", "RD_wall_", "cakeTiles",
     "floorTiles"},
    {"Dressup", &Dressup::createScene, "dressTiles", "dressSprite", "L3_Dress_", "hairTiles", "tiaraTiles"},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LevelCase;
// a failure then names the level instead of dumping the struct's bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.level; }

// For example, "RD_wall_" and 3 give "RD_wall_3.png".
std::string pictureOf(const char* prefix, int n) { return prefix + std::to_string(n) + ".png"; }

// Every test gets its own level, built from the row's factory, so counts of taps and completions
// start afresh and no test depends on another.
class ChoosePanelTest : public ::testing::TestWithParam<LevelCase> {
protected:
    ChooseLevel lv{GetParam().factory};
    const LevelCase& c = GetParam();

    float scaleOf(const std::string& tiles, int k) { return lv.sprite(indexed(tiles, k))->getScale(); }
    // The panel shows and hides tiles by scale, 1 or 0, so the scale tells which page is up. The
    // comparison is exact: let a tapped tile's pulse end before calling this.
    void expectFirstPageOf(const std::string& tiles) {
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(scaleOf(tiles, k), k <= 5 ? 1.0f : 0.0f) << tiles << " " << k;
    }
    void expectHidden(const std::string& tiles, int items) {
        for (int k = 1; k <= items; ++k) EXPECT_EQ(scaleOf(tiles, k), 0.0f) << tiles << " " << k;
    }
};

// ---- tiles -----------------------------------------------------------------------

TEST_P(ChoosePanelTest, ATileAppliesItsItemWithTheTapSoundAndTheCompletionBurst) {
    lv.tapAndSettle(indexed(c.firstTiles, 3));
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 3));
    EXPECT_TRUE(lv.sprite(c.firstSprite)->isVisible());
    EXPECT_EQ(lv.taps(), 1);
    EXPECT_EQ(lv.completions(), 1);
}

TEST_P(ChoosePanelTest, TappingTheAppliedTileAgainDoesNothingUntilAnotherItemIsChosen) {
    lv.tapAndSettle(indexed(c.firstTiles, 2));
    lv.tapAndSettle(indexed(c.firstTiles, 2));
    EXPECT_EQ(lv.taps(), 1);
    EXPECT_EQ(lv.completions(), 1);

    // Item 4 takes over as the applied one, which frees tile 2 to answer again. The counts go from
    // 1 to 3, one for each of these two taps.
    lv.tapAndSettle(indexed(c.firstTiles, 4));
    lv.tapAndSettle(indexed(c.firstTiles, 2));
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 2));
    EXPECT_EQ(lv.taps(), 3);
    EXPECT_EQ(lv.completions(), 3);
}

TEST_P(ChoosePanelTest, ATileStillPulsingIgnoresTaps) {
    lv.h.tap(indexed(c.firstTiles, 1));
    // This makes item 2 the applied one, so the third tap cannot be refused for repeating the
    // applied tile; the running pulse is the one reason left.
    lv.h.tap(indexed(c.firstTiles, 2));
    lv.h.tap(indexed(c.firstTiles, 1));  // tile 1's pulse lasts 0.4 s
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 2));
    EXPECT_EQ(lv.taps(), 2);

    lv.h.advance(choosetest::kPulseTime);
    lv.tapAndSettle(indexed(c.firstTiles, 1));
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 1));
}

TEST_P(ChoosePanelTest, HiddenTilesNeverAnswerEvenWhereTheirPlaceIsTapped) {
    // Tile 6 of the category on show and tile 1 of every other category
    // stand where tile 1 stands, at scale 0: only tile 1 answers.
    lv.h.tap(lv.h.centreOf(indexed(c.firstTiles, 6)));
    lv.h.advance(choosetest::kPulseTime);
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 1));
    // A second tile answering at the same point would add its own burst and tap sound, so both
    // counts have to stay at one.
    EXPECT_EQ(lv.completions(), 1);
    EXPECT_EQ(lv.taps(), 1);
}

// ---- page arrows -------------------------------------------------------------------

TEST_P(ChoosePanelTest, ThePageDownArrowShowsTheSecondPageAndDimsItself) {
    lv.pageDown();
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(scaleOf(c.firstTiles, k), k <= 5 ? 0.0f : 1.0f) << k;
    // 150 is the dim look of an arrow with no page beyond it, 255 the bright look of one that can
    // be tapped.
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 150);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 255);

    lv.tapAndSettle(indexed(c.firstTiles, 8));
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 8));
}

TEST_P(ChoosePanelTest, ADimArrowIgnoresTaps) {
    // The first page is up at the start, so the up arrow is dim. A refused tap must not even play
    // the sound.
    lv.tapAndSettle("pageUpArrow");
    EXPECT_EQ(lv.taps(), 0);
    expectFirstPageOf(c.firstTiles);

    lv.pageDown();
    lv.tapAndSettle("pageDownArrow");
    // The one sound belongs to pageDown(); the tap on the arrow it dimmed adds nothing.
    EXPECT_EQ(lv.taps(), 1);
}

TEST_P(ChoosePanelTest, ThePageUpArrowBringsBackTheFirstPage) {
    lv.pageDown();
    lv.tapAndSettle("pageUpArrow");
    expectFirstPageOf(c.firstTiles);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);
}

TEST_P(ChoosePanelTest, ATileTappedJustBeforeThePageTurnsLeavesWithItsPage) {
    lv.h.tap(indexed(c.firstTiles, 1));
    lv.h.tap("pageDownArrow");  // tile 1 is still pulsing
    lv.h.advance(choosetest::kPulseTime);
    // The case that matters is k = 1: the pulse was running when the page turned, and its end must
    // not bring tile 1 back to scale 1.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(scaleOf(c.firstTiles, k), k <= 5 ? 0.0f : 1.0f) << k;

    // Tile 6 stands in tile 1's place and is the only one to answer there.
    lv.tapAndSettle(indexed(c.firstTiles, 6));
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 6));
}

TEST_P(ChoosePanelTest, AnArrowStillPulsingIgnoresTaps) {
    lv.h.tap("pageDownArrow");
    lv.h.tap("pageUpArrow");    // bright again at once, and idle
    lv.h.tap("pageDownArrow");  // bright again, but its pulse lasts 0.4 s
    lv.h.advance(choosetest::kPulseTime);
    // Down shows page two, up returns to page one, and the third tap is refused, which leaves two
    // sounds and the first page.
    EXPECT_EQ(lv.taps(), 2);
    expectFirstPageOf(c.firstTiles);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);
}

// ---- category switches --------------------------------------------------------------

TEST_P(ChoosePanelTest, ACategorySwitchSlidesThePanelOutAndBackWithTheNewTiles) {
    const engine::Vec2 home = lv.sprite("rightPanel")->getPosition();
    lv.h.tap("categoryButtons[2]");
    lv.h.advance(0.25);
    EXPECT_GT(lv.sprite("rightPanel")->getPositionX(), home.x);  // on its way out
    expectFirstPageOf(c.firstTiles);                             // not changed yet

    // Together with the 0.25 s already spent this makes exactly one full switch, after which the
    // panel must stand at home again.
    lv.h.advance(choosetest::kSwitchTime - 0.25);
    EXPECT_EQ(lv.sprite("rightPanel")->getPosition(), home);
    expectFirstPageOf(c.secondTiles);
    expectHidden(c.firstTiles, 10);
    EXPECT_EQ(lv.taps(), 1);
}

TEST_P(ChoosePanelTest, TilesOfTheOldCategoryAnswerUntilThePanelHasLeft) {
    lv.h.tap("categoryButtons[2]");
    lv.h.tap(indexed(c.firstTiles, 2));
    // Here a tile of the outgoing category still changes its sprite after the switch has begun,
    // unlike on the side panel, which answers for the category on show alone.
    EXPECT_EQ(lv.picture(c.firstSprite), pictureOf(c.firstPicture, 2));
    EXPECT_EQ(lv.completions(), 1);
}

TEST_P(ChoosePanelTest, TappingTheCategoryOnShowDoesNothing) {
    lv.tapAndSettle("categoryButtons[1]");
    EXPECT_EQ(lv.taps(), 0);
    // No running action means that no slide was started, not merely that one ended back at the
    // same place.
    EXPECT_EQ(lv.sprite("rightPanel")->getNumberOfRunningActions(), 0u);
}

TEST_P(ChoosePanelTest, CategoryButtonsIgnoreTapsWhileThePanelSlides) {
    lv.h.tap("categoryButtons[2]");
    lv.h.advance(0.3);
    lv.h.tap("categoryButtons[3]");
    lv.h.advance(choosetest::kSwitchTime);
    EXPECT_EQ(lv.taps(), 1);
    expectFirstPageOf(c.secondTiles);
    // Five tiles are enough: they are the first page, the ones a second switch would have brought
    // up.
    expectHidden(c.thirdTiles, 5);
}

TEST_P(ChoosePanelTest, PagingDownThenSwitchingAwayAndBackOpensTheFirstPage) {
    lv.pageDown();
    lv.switchTo(2);
    lv.switchTo(1);
    expectFirstPageOf(c.firstTiles);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);
}

// ---- the frame ----------------------------------------------------------------------

TEST_P(ChoosePanelTest, AfterTheExitPopupsNoButtonTheLevelAnswersAtOnce) {
    lv.tapAndSettle("menuButton");
    lv.tapAndSettle("noButton");
    ASSERT_EQ(lv.h.find("Exitpopup"), nullptr);
    // The flag is true while the popup is open. It has to be cleared with the popup, or the switch
    // and the back key below would go unanswered.
    EXPECT_FALSE(isRectAdopen);

    lv.switchTo(2);
    expectFirstPageOf(c.secondTiles);
    lv.h.backKey();
    EXPECT_NE(lv.h.find("Exitpopup"), nullptr);
}

TEST_P(ChoosePanelTest, TheMenuButtonOpensTheExitPopupAndTheLevelThenIgnoresTouches) {
    const engine::Vec2 levelMoreApps = lv.h.centreOf("moreAppsButton");  // the popup has one too
    lv.tapAndSettle("menuButton");
    ASSERT_NE(lv.h.find("Exitpopup"), nullptr);
    EXPECT_TRUE(isRectAdopen);
    // Counted with the popup already open, so the tap that opened it is not taken for one the
    // level answered afterwards.
    const int tapsBefore = lv.taps();
    // A touch end that reaches the level logs its point as "Vec2(...)". Counting those lines shows
    // whether touches get through even where they hit no button.
    const auto pointLines = [&] {
        const auto& logs = lv.h.logs();
        return std::count_if(logs.begin(), logs.end(),
                             [](const std::string& l) { return l.find("Vec2(") != std::string::npos; });
    };
    const auto linesBefore = pointLines();

    lv.tapAndSettle(indexed(c.firstTiles, 2));
    // The longer wait lets a switch run to its end if one were wrongly started, so the tile check
    // below would see it.
    lv.tapAndSettle("categoryButtons[2]", choosetest::kSwitchTime);
    // (pageDownArrow lies under the popup's no button, which would close it.)
    lv.tapAndSettle("menuButton");
    lv.h.tap(levelMoreApps);
    lv.h.advance(1.0);

    EXPECT_EQ(lv.taps(), tapsBefore);
    EXPECT_EQ(pointLines(), linesBefore);
    EXPECT_EQ(lv.completions(), 0);
    EXPECT_EQ(lv.moreApps, 0);
    EXPECT_EQ(lv.h.findAll("Exitpopup").size(), 1u);
    // A hidden sprite passes, and so does a visible one with another picture; what must not be
    // seen is item 2, the tile tapped above.
    EXPECT_FALSE(lv.sprite(c.firstSprite)->isVisible() &&
                 lv.picture(c.firstSprite) == pictureOf(c.firstPicture, 2));
    expectFirstPageOf(c.firstTiles);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
}

TEST_P(ChoosePanelTest, TheMoreAppsButtonAnswersWithTheTapSoundAPulseAndTheMoreAppsCall) {
    lv.h.tap("moreAppsButton");
    // This pulse grows the button and outlasts 0.45 s, so the scale is read on the way; 1.05 s
    // after the tap it must be exactly 1 again.
    lv.h.advance(0.45);
    EXPECT_GT(lv.sprite("moreAppsButton")->getScale(), 1.05f);
    lv.h.advance(0.6);
    EXPECT_EQ(lv.sprite("moreAppsButton")->getScale(), 1.0f);
    EXPECT_EQ(lv.taps(), 1);
    EXPECT_EQ(lv.moreApps, 1);
}

TEST_P(ChoosePanelTest, TheBackKeyOpensTheExitPopupAfterTheFirstSecond) {
    lv.h.backKey();
    EXPECT_EQ(lv.h.find("Exitpopup"), nullptr);
    lv.h.advance(1.0);
    lv.h.backKey();
    EXPECT_NE(lv.h.find("Exitpopup"), nullptr);
}

TEST_P(ChoosePanelTest, ATouchEndWritesTheLayerPointToTheDebugLog) {
    lv.h.tap(engine::Vec2(384, 512));  // the squash leaves the centre where it is
    const auto& logs = lv.h.logs();
    // The centre is the point whose layer and design coordinates agree, so the tapped numbers can
    // be searched for as they are.
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("Vec2(384,512)") != std::string::npos;
    }));
}

// The generator turns the level's name into the last part of the test name, so names in kLevels
// must be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothLevels, ChoosePanelTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& p) { return p.param.level; });

}  // namespace
