// Level 5, the bath: every place the level aims a step at, and every place
// where it puts a tool to work, lies on the part of the picture that step
// is about (the regions the asset generator records in assets/REGIONS.txt),
// checked in the live scene as the bath is played through.

#include <gtest/gtest.h>

#include "built_levels.h"
#include "regions_rows.h"

using namespace leveltest;
using namespace regions;

namespace {

// clang-format off
const Row kRows[] = {
    // phase                 what                                     on                region
    {"tap",                  anchorOf("tapKnob"),                     "tapSprite",      "handle"},
    {"toy",                  anchorOf("targetMarker"),                "bathWater",      "water"},
    {"toy in the tub",       anchorOf("bathToy"),                     "bathWater",      "water"},
    {"soap",                 anchorOf("targetMarker"),                "babyFace",       "face"},
    {"soap",                 anchorOf("soapBubbles[0]"),              "babyFace",       "face"},
    {"soap",                 anchorOf("soapBubbles[1]"),              "babyFace",       "face"},
    {"soap",                 anchorOf("soapBubbles[2]"),              "babyFace",       "face"},
    {"soap",                 anchorOf("soapBubbles[3]"),              "babyFace",       "head"},
    {"soap",                 anchorOf("soapBubbles[4]"),              "babyFace",       "head"},
    {"soap",                 anchorOf("soapBubbles[5]"),              "babyFace",       "head"},
    {"shampoo",              anchorOf("targetMarker"),                "babyFace",       "hair"},
    {"shampoo",              anchorOf("targetRing"),                  "babyFace",       "hair"},
    // where the bottle's drops land, in its own space, once it stands to pour
    {"shampoo pours",        pointOf("toolSprites[2]", {0, 100}),     "babyFace",       "hair"},
    {"shampoo pours",        anchorOf("shampooFoam"),                 "babyFace",       "hair"},
    {"shampoo rubbed",       anchorOf("foamBubbles[0]"),              "babyFace",       "hair"},
    {"shampoo rubbed",       anchorOf("foamBubbles[1]"),              "babyFace",       "hair"},
    {"shampoo rubbed",       anchorOf("foamBubbles[2]"),              "babyFace",       "hair"},
    {"shampoo rubbed",       anchorOf("foamBubbles[3]"),              "babyFace",       "hair"},
    {"shampoo rubbed",       anchorOf("foamBubbles[4]"),              "babyFace",       "hair"},
    // the spray leaves the shower head's face; its water lands on the baby
    {"shower on the hair",   anchorOf("showerSpray"),                 "toolSprites[3]", "head"},
    {"shower on the hair",   anchorOf("showerProbe"),                 "babyFace",       "hair"},
    {"shower on the face",   anchorOf("showerSpray"),                 "toolSprites[3]", "head"},
    {"shower on the face",   anchorOf("showerProbe"),                 "babyFace",       "face"},
    {"towel",                anchorOf("waterDrops"),                  "babyFace",       "face"},
};
// clang-format on

class Level5RegionsTest : public LevelTest {
protected:
    Level5RegionsTest() : LevelTest(level5::kInfo), rows({std::begin(kRows), std::end(kRows)}) {}

    // The shower held so that its water lands on `row`'s first bubble, then
    // swept there until the row is rinsed away.
    bool rinseWithChecks(const char* bubble, const char* phase) {
        h.touchMove(level5::showerFingerFor(*this, bubble));
        h.step();
        rows.check(*this, phase);
        return level5::rubAround(*this, level5::showerFingerFor(*this, bubble),
                                 [&] { return node(bubble).getOpacity() == 0; });
    }

    RowChecker rows;
};

TEST_F(Level5RegionsTest, EveryTargetAndEveryToolAtWorkLiesOnThePartOfTheBabyItsStepIsAbout) {
    rows.check(*this, "tap");
    ASSERT_TRUE(level5::turnTapOnAndOff(*this));
    EXPECT_EQ(sprite("bathWater").getTextureFile(), "L5_Water3.png");
    rows.check(*this, "toy");
    ASSERT_TRUE(level5::dropToy(*this));
    rows.check(*this, "toy in the tub");

    ASSERT_GE(waitOffered(level5::icon(2)), 0);
    rows.check(*this, "soap");
    ASSERT_TRUE(level5::soapTheBaby(*this));

    ASSERT_GE(waitOffered(level5::icon(3)), 0);
    rows.check(*this, "shampoo");
    ASSERT_TRUE(level5::pourShampoo(*this));
    h.advance(0.3);  // the bottle stands up to pour
    EXPECT_FLOAT_EQ(node("toolSprites[2]").getRotation(), 0);
    rows.check(*this, "shampoo pours");
    ASSERT_TRUE(level5::rubTheFoam(*this));
    rows.check(*this, "shampoo rubbed");

    ASSERT_GE(waitOffered(level5::icon(4)), 0);
    h.touchDown(h.centreOf(level5::cell(4)));
    h.step();
    EXPECT_TRUE(rinseWithChecks("foamBubbles[0]", "shower on the hair"));
    EXPECT_TRUE(rinseWithChecks("soapBubbles[0]", "shower on the face"));
    h.touchUp(h.centreOf(level5::cell(4)));
    h.step();

    ASSERT_GE(waitOffered(level5::icon(5)), 0);
    rows.check(*this, "towel");
    ASSERT_TRUE(level5::dry(*this));
    EXPECT_GE(waitFor("LevelDone", 10.0), 0);
    rows.expectAllChecked();
}

}  // namespace
