// Level 6, baby care: every place the level aims a step at, and every place
// where it puts a tool to work, lies on the part of the picture that step
// is about (the regions the asset generator records in assets/REGIONS.txt),
// checked in the live scene as the care is played through.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "built_levels.h"
#include "regions_rows.h"

using namespace leveltest;
using namespace regions;

namespace {

// clang-format off
const Row kRows[] = {
    // phase            what                                     on               region
    // the popup's spots lie on the diaper's tabs, on the baby's bottom
    {"diaper spot 1",   anchorOf("diaperSpots[1]"),              "diaperView",    "tab1"},
    {"diaper spot 1",   regionOf("diaperView", "tab1"),          "diaperView",    "bottom"},
    {"diaper spot 2",   anchorOf("diaperSpots[2]"),              "diaperView",    "tab2"},
    {"diaper spot 2",   regionOf("diaperView", "tab2"),          "diaperView",    "bottom"},
    {"diaper spot 3",   anchorOf("diaperSpots[3]"),              "diaperView",    "tab3"},
    {"diaper spot 3",   regionOf("diaperView", "tab3"),          "diaperView",    "bottom"},
    {"used diaper",     anchorOf("targetMarker"),                "dustbin",       "opening"},
    {"used diaper",     anchorOf("targetRing"),                  "dustbin",       "opening"},
    {"towel",           anchorOf("targetMarker"),                "babyFace",      "nose"},
    {"towel",           anchorOf("noseDirt"),                    "babyFace",      "nose"},
    {"powder",          anchorOf("targetMarker"),                "babyHands[2]",  "hand"},
    {"powder",          anchorOf("targetRing"),                  "babyHands[2]",  "hand"},
    {"powder pours",    regionOf("powderBottle", "holes"),       "babyHands[2]",  "hand"},
    {"powder pours",    anchorOf("bodyPowder"),                  "babyBody",      "belly"},
    {"oil",             anchorOf("targetMarker"),                "babyFace",      "crown"},
    {"oil",             anchorOf("targetRing"),                  "babyFace",      "crown"},
    // where the bottle's drops land, in its own space, once it stands to pour
    {"oil pours",       pointOf("oilBottle", {138, -53}),        "babyFace",      "crown"},
    {"oil pours",       anchorOf("bodyOil"),                     "babyFace",      "crown"},
    {"cream",           anchorOf("injuryRings[1]"),              "babyFace",      "left_cheek"},
    {"cream",           anchorOf("injuryRings[2]"),              "babyBody",      "belly"},
    {"cream",           anchorOf("injuryRings[3]"),              "babyBody",      "belly"},
    // the tube's probe, on a ring as it dabs, is its nozzle
    {"cream dab",       anchorOf("touchProbe"),                  "tubeSprite",    "nozzle"},
    {"outfit",          anchorOf("teetherSprite"),               "babyLips",      "mouth"},
    {"outfit",          anchorOf("dressSprite"),                 "babyBody",      "body"},
    {"outfit",          anchorOf("capSprite"),                   "babyFace",      "crown"},
};
// clang-format on

class Level6RegionsTest : public LevelTest {
protected:
    Level6RegionsTest() : LevelTest(level6::kInfo), rows({std::begin(kRows), std::end(kRows)}) {}

    // Each spot in turn, checked as soon as its hand shows, then tapped.
    template <std::size_t N>
    bool tapSpotsWithChecks(const int (&order)[N]) {
        for (int k : order) {
            if (stepUntil([&] { return node(at("diaperHands", k)).isVisible(); }, 10.0) < 0) return false;
            rows.check(*this, "diaper spot " + std::to_string(k));
            tapNode(at("diaperSpots", k));
        }
        return true;
    }

    // Until the bottle the level set down has turned to pour (from its 225
    // degrees it takes the short way, round to 360).
    bool standsToPour(const std::string& bottle) {
        return stepUntil([&] { return std::fmod(node(bottle).getRotation(), 360.0f) == 0; }, 2.0) >= 0;
    }

    // The tube over the three rings, as level6::creamSpots plays it, checked at each dab.
    bool creamWithChecks() {
        Vec2 finger = h.centreOf(level6::cell(5));
        h.touchDown(finger);
        h.step();
        bool dabbed = true;
        for (int k = 1; k <= 3; ++k) {
            const Vec2 aim = onScreen(node(at("injuryRings", k)).getPosition() - level6::kTubeNozzle);
            level6::moveTo(*this, finger, aim);
            finger = aim;
            dabbed = dabbed && node(at("injuryRings", k)).getOpacity() == 254;
            rows.check(*this, "cream dab");
        }
        h.touchUp(finger);
        h.step();
        return dabbed;
    }

    RowChecker rows;
};

TEST_F(Level6RegionsTest, EveryTargetAndEveryToolAtWorkLiesOnThePartOfTheBabyItsStepIsAbout) {
    tapNode(level6::cell(1));
    ASSERT_TRUE(tapSpotsWithChecks(level6::kFirstHalf));
    ASSERT_GE(stepUntil([&] { return node("usedDiaper").getTag() == 10; }, 10.0), 0);
    rows.check(*this, "used diaper");
    ASSERT_GE(dragProbe({"usedDiaper", {0, 0}, [&] { return node("binDiaper").isVisible(); }}), 0);
    ASSERT_TRUE(tapSpotsWithChecks(level6::kSecondHalf));

    ASSERT_GE(waitOffered(level6::icon(2)), 0);
    rows.check(*this, "towel");
    ASSERT_TRUE(level6::wipeNose(*this));

    ASSERT_GE(waitOffered(level6::icon(3)), 0);
    rows.check(*this, "powder");
    ASSERT_TRUE(level6::dropBottle(*this, 3));
    ASSERT_TRUE(standsToPour("powderBottle"));
    rows.check(*this, "powder pours");
    ASSERT_TRUE(level6::rubAway(*this, "bodyPowder"));

    ASSERT_GE(waitOffered(level6::icon(4)), 0);
    rows.check(*this, "oil");
    ASSERT_TRUE(level6::dropBottle(*this, 4));
    ASSERT_TRUE(standsToPour("oilBottle"));
    rows.check(*this, "oil pours");
    ASSERT_TRUE(level6::rubAway(*this, "bodyOil"));

    ASSERT_GE(waitOffered(level6::icon(5)), 0);
    rows.check(*this, "cream");
    ASSERT_TRUE(creamWithChecks());

    ASSERT_GE(stepUntil([&] { return node(level6::cell(8)).getScale() == 1.0f; }, 20.0), 0);
    ASSERT_TRUE(playTaps(*this, level6::kOutfits));
    for (const char* worn : {"teetherSprite", "dressSprite", "capSprite"})
        EXPECT_TRUE(node(worn).isVisible()) << worn;
    rows.check(*this, "outfit");
    rows.expectAllChecked();
}

}  // namespace
