// Level 5, the bath: the pictures under the level's aims. Played through the
// headless backend, at each phase the target the level aims at and the
// working end of the tool it puts to work lie on the part the step is
// about: the knob on the tap, the toy's place on the water, the soap's spots
// on the face, the shampoo in the curls, the shower's water on the baby.

#include <gtest/gtest.h>

#include <vector>

#include "built_levels.h"
#include "regions_aims.h"

using namespace leveltest;
using regions::areaOf;
using regions::boxOf;
using regions::centreOf;
using regions::pointIn;
using regions::positionOf;

namespace {

// The moments of a phase the play stops at.
enum class When {
    Offered,    // the step set up, its icon offered (the tap: the level's start)
    InTheTub,   // the toy dropped in
    Dragging,   // the shampoo picked and moving, the ring shown
    Placed,     // the frame the shampoo reached the head
    Pours,      // the bottle stood up to pour
    Rubbed,     // the foam rubbed off, its small bubbles shown
    OnTheHair,  // the shower moved so that its water falls on the small bubbles
    OnTheFace,  // the shower moved so that its water falls on the soap
};

using Aim = regions::Aim<When>;
using Clear = regions::Clear<When>;

const char* const kFace = "babyFace";
const Vec2 kDropLands{0, 100};  // where the shampoo's drops fall to, in the bottle's space

// The soap's six spots (three on the face, three up on the forehead and the
// hairline) and the five small bubbles the shampoo's rub leaves in the hair.
const char* const kSoapSpots[] = {"soapBubbles[0]", "soapBubbles[1]", "soapBubbles[2]",
                                  "soapBubbles[3]", "soapBubbles[4]", "soapBubbles[5]"};
const char* const kSmallBubbles[] = {"foamBubbles[0]", "foamBubbles[1]", "foamBubbles[2]", "foamBubbles[3]",
                                     "foamBubbles[4]"};

std::vector<Aim> bathAims() {
    // clang-format off
    std::vector<Aim> rows = {
        // phase  moment            what                                point                                    sprite            region
        {0, When::Offered,   "the knob, on the tap's handle",       positionOf("tapKnob"),                   "tapSprite",      "handle"},
        {1, When::Offered,   "toy target",                          positionOf("targetMarker"),              "bathWater",      "water"},
        {1, When::InTheTub,  "the toy, floating",                   positionOf("bathToy"),                   "bathWater",      "water"},
        {2, When::Offered,   "soap target",                         positionOf("targetMarker"),              kFace,            "face"},
        {3, When::Offered,   "shampoo target",                      positionOf("targetMarker"),              kFace,            "hair"},
        {3, When::Dragging,  "shampoo ring",                        positionOf("targetRing"),                kFace,            "hair"},
        {3, When::Pours,     "where the shampoo's drops land",      pointIn("toolSprites[2]", kDropLands),   kFace,            "hair"},
        {3, When::Pours,     "the foam",                            positionOf("shampooFoam"),               kFace,            "hair"},
        {4, When::OnTheHair, "the spray, from the shower head",     positionOf("showerSpray"),               "toolSprites[3]", "head"},
        {4, When::OnTheHair, "where the shower's water lands",      positionOf("showerProbe"),               kFace,            "hair"},
        {4, When::OnTheFace, "the spray, from the shower head",     positionOf("showerSpray"),               "toolSprites[3]", "head"},
        {4, When::OnTheFace, "where the shower's water lands",      positionOf("showerProbe"),               kFace,            "face"},
        {5, When::Offered,   "the water drops to dry",              positionOf("waterDrops"),                kFace,            "face"},
    };
    // clang-format on
    for (int k = 0; k < level5::kSoapBubbles; ++k)
        rows.push_back(
            {2, When::Offered, kSoapSpots[k], positionOf(kSoapSpots[k]), kFace, k < 3 ? "face" : "head"});
    for (const char* bubble : kSmallBubbles)
        rows.push_back({3, When::Rubbed, bubble, positionOf(bubble), kFace, "hair"});
    return rows;
}

// clang-format off
const std::vector<Clear> kClears = {
    {5, When::Offered,   "heart bar off the baby",                 boxOf("heartBar"),                       areaOf(kFace, "head")},
};
// clang-format on

class RegionsLevel5Test : public regions::AimsTest<When> {
protected:
    RegionsLevel5Test() : AimsTest(level5::kInfo, bathAims(), kClears) {}

    // The shower held so that its water falls on `bubble`, the first of its
    // row, then swept there until the row is rinsed away.
    void rinse(const char* bubble, When when) {
        h.touchMove(level5::showerFingerFor(*this, bubble));
        h.step();
        check(4, when);
        EXPECT_TRUE(level5::rubAround(*this, level5::showerFingerFor(*this, bubble),
                                      [&] { return node(bubble).getOpacity() == 0; }));
    }
};

TEST_F(RegionsLevel5Test, EachTargetAndEachToolAtWorkLiesOnThePartOfTheBabyOrTheTubItsStepIsAbout) {
    check(0, When::Offered);
    ASSERT_TRUE(level5::turnTapOnAndOff(*this));
    EXPECT_EQ(sprite("bathWater").getTextureFile(), "L5_Water3.png");
    check(1, When::Offered);
    ASSERT_TRUE(level5::dropToy(*this));
    check(1, When::InTheTub);

    offered(2, level5::icon(2), When::Offered);
    ASSERT_TRUE(level5::soapTheBaby(*this));

    offered(3, level5::icon(3), When::Offered);
    dragOn(3, {level5::cell(3), {0, 0}, [&] { return !node("targetRing").isVisible(); }}, When::Dragging,
           When::Placed);
    until(
        3, When::Pours, [&] { return node("toolSprites[2]").getRotation() == 0.0f; }, 1.0);
    ASSERT_TRUE(level5::rubTheFoam(*this));
    check(3, When::Rubbed);

    ASSERT_GE(waitOffered(level5::icon(4)), 0);
    h.touchDown(h.centreOf(level5::cell(4)));
    h.step();
    rinse("foamBubbles[0]", When::OnTheHair);
    rinse("soapBubbles[0]", When::OnTheFace);
    h.touchUp(h.centreOf(level5::cell(4)));
    h.step();

    until(5, When::Offered, [&] {
        return node(level5::icon(5)).getOpacity() == 255 && node("heartBar").getPositionX() == 168.0f;
    });
    ASSERT_TRUE(level5::dry(*this));
    EXPECT_GE(waitFor("LevelDone", 10.0), 0);
    aims.expectAllChecked();
}

}  // namespace
