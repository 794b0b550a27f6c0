// Level 6, baby care: the pictures under the level's aims. Played through
// the headless backend, at each phase the target the level aims at and the
// working end of the tool it puts to work lie on the part the step is
// about: the diaper's tabs on the baby's bottom, the dustbin's opening, the
// nose, the hand under the powder, the crown under the oil, the sore spots,
// and the outfit on the mouth, the body and the head.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "built_levels.h"
#include "regions_aims.h"

using namespace leveltest;
using regions::centreOf;
using regions::pointIn;
using regions::positionOf;

namespace {

// The phases: 0 the diaper change in the popup, then as the level counts
// its tools: 1 the used diaper, 2 towel, 3 powder, 4 oil, 5 cream, 6 outfit.
constexpr int kDiaperChange = 0, kUsedDiaper = 1, kTowel = 2, kPowder = 3, kOil = 4, kCream = 5, kOutfit = 6;

// The moments of a phase the play stops at.
enum class When {
    Offered,  // the step set up, its tool offered
    Spot1,    // a diaper spot's hand shown (either half)
    Spot2,
    Spot3,
    Dragging,  // the tool picked and moving, the ring shown
    Placed,    // the frame the tool reached its target
    Pours,     // the bottle turned to pour
    Dabbing,   // the tube's probe just put on a ring
    Dressed,   // a teether, a dress and a cap on
};

using Aim = regions::Aim<When>;

const char* const kFace = "babyFace";
const char* const kBody = "babyBody";
const Vec2 kOilDropsLand{138, -53};  // in the oil bottle's space

// clang-format off
const std::vector<Aim> kAims = {
    // phase        moment          what                                   point                                  sprite          region
    {kDiaperChange, When::Spot1,    "spot 1, on the front tab",            positionOf("diaperSpots[1]"),          "diaperView",   "tab1"},
    {kDiaperChange, When::Spot1,    "the front tab, on the bottom",        centreOf("diaperView", "tab1"),        "diaperView",   "bottom"},
    {kDiaperChange, When::Spot2,    "spot 2, on a side tab",               positionOf("diaperSpots[2]"),          "diaperView",   "tab2"},
    {kDiaperChange, When::Spot2,    "that side tab, on the bottom",        centreOf("diaperView", "tab2"),        "diaperView",   "bottom"},
    {kDiaperChange, When::Spot3,    "spot 3, on the other side tab",       positionOf("diaperSpots[3]"),          "diaperView",   "tab3"},
    {kDiaperChange, When::Spot3,    "that side tab, on the bottom",        centreOf("diaperView", "tab3"),        "diaperView",   "bottom"},
    {kUsedDiaper,   When::Offered,  "used diaper target",                  positionOf("targetMarker"),            "dustbin",      "opening"},
    {kUsedDiaper,   When::Dragging, "used diaper ring",                    positionOf("targetRing"),              "dustbin",      "opening"},
    {kTowel,        When::Offered,  "towel target",                        positionOf("targetMarker"),            kFace,          "nose"},
    {kTowel,        When::Offered,  "the dirt to wipe",                    positionOf("noseDirt"),                kFace,          "nose"},
    {kPowder,       When::Offered,  "powder target",                       positionOf("targetMarker"),            "babyHands[2]", "hand"},
    {kPowder,       When::Dragging, "powder ring",                         positionOf("targetRing"),              "babyHands[2]", "hand"},
    {kPowder,       When::Pours,    "the bottle's holes",                  centreOf("powderBottle", "holes"),     "babyHands[2]", "hand"},
    {kPowder,       When::Pours,    "the powder to rub in",                positionOf("bodyPowder"),              kBody,          "belly"},
    {kOil,          When::Offered,  "oil target",                          positionOf("targetMarker"),            kFace,          "crown"},
    {kOil,          When::Dragging, "oil ring",                            positionOf("targetRing"),              kFace,          "crown"},
    {kOil,          When::Pours,    "where the oil drops land",            pointIn("oilBottle", kOilDropsLand),   kFace,          "crown"},
    {kOil,          When::Pours,    "the oil to rub in",                   positionOf("bodyOil"),                 kFace,          "crown"},
    {kCream,        When::Offered,  "sore spot 1's ring",                  positionOf("injuryRings[1]"),          kFace,          "left_cheek"},
    {kCream,        When::Offered,  "sore spot 2's ring",                  positionOf("injuryRings[2]"),          kBody,          "belly"},
    {kCream,        When::Offered,  "sore spot 3's ring",                  positionOf("injuryRings[3]"),          kBody,          "belly"},
    {kCream,        When::Dabbing,  "the tube's probe, at its nozzle",     positionOf("touchProbe"),              "tubeSprite",   "nozzle"},
    {kOutfit,       When::Dressed,  "the teether",                         positionOf("teetherSprite"),           "babyLips",     "mouth"},
    {kOutfit,       When::Dressed,  "the dress",                           positionOf("dressSprite"),             kBody,          "body"},
    {kOutfit,       When::Dressed,  "the cap",                             positionOf("capSprite"),               kFace,          "crown"},
};
// clang-format on

class RegionsLevel6Test : public regions::AimsTest<When> {
protected:
    RegionsLevel6Test() : AimsTest(level6::kInfo, kAims, {}) {}

    // Each spot in turn, checked as soon as its hand shows, then tapped.
    template <std::size_t N>
    void tapSpots(const int (&order)[N]) {
        const When spot[] = {When::Spot1, When::Spot1, When::Spot2, When::Spot3};
        for (int k : order) {
            until(kDiaperChange, spot[k], [&] { return node(at("diaperHands", k)).isVisible(); });
            tapNode(at("diaperSpots", k));
        }
    }

    // A bottle from its button onto its target, checked as it is carried,
    // then once it has turned to pour (from 225 degrees it takes the short
    // way, round to 360).
    void pour(int phase, const char* bottle) {
        const int button = phase;
        dragOn(phase,
               {level6::cell(button), {0, 0}, [&] { return node(level6::icon(button)).getOpacity() == 150; }},
               When::Dragging, When::Placed);
        until(
            phase, When::Pours, [&] { return std::fmod(node(bottle).getRotation(), 360.0f) == 0.0f; }, 1.0);
    }

    // The tube over the three rings as level6::creamSpots plays it, checked
    // as it dabs each.
    void dabCream() {
        Vec2 finger = h.centreOf(level6::cell(5));
        h.touchDown(finger);
        h.step();
        for (int k = 1; k <= 3; ++k) {
            const Vec2 aim = onScreen(node(at("injuryRings", k)).getPosition() - level6::kTubeNozzle);
            level6::moveTo(*this, finger, aim);
            finger = aim;
            EXPECT_EQ(node(at("injuryRings", k)).getOpacity(), 254) << "ring " << k << " not creamed";
            check(kCream, When::Dabbing);
        }
        h.touchUp(finger);
        h.step();
    }
};

TEST_F(RegionsLevel6Test, EachTargetAndEachToolAtWorkLiesOnThePartOfTheBabyItsStepIsAbout) {
    tapNode(level6::cell(1));
    tapSpots(level6::kFirstHalf);
    until(kUsedDiaper, When::Offered, [&] { return node("usedDiaper").getTag() == 10; });
    dragOn(kUsedDiaper, {"usedDiaper", {0, 0}, [&] { return node("binDiaper").isVisible(); }}, When::Dragging,
           When::Placed);
    tapSpots(level6::kSecondHalf);

    offered(kTowel, level6::icon(2), When::Offered);
    ASSERT_TRUE(level6::wipeNose(*this));

    offered(kPowder, level6::icon(3), When::Offered);
    pour(kPowder, "powderBottle");
    ASSERT_TRUE(level6::rubAway(*this, "bodyPowder"));

    offered(kOil, level6::icon(4), When::Offered);
    pour(kOil, "oilBottle");
    ASSERT_TRUE(level6::rubAway(*this, "bodyOil"));

    offered(kCream, level6::icon(5), When::Offered);
    dabCream();

    ASSERT_GE(stepUntil([&] { return node(level6::cell(8)).getScale() == 1.0f; }, 20.0), 0);
    ASSERT_TRUE(playTaps(*this, level6::kOutfits));
    until(kOutfit, When::Dressed, [&] {
        return node("teetherSprite").isVisible() && node("dressSprite").isVisible() &&
               node("capSprite").isVisible();
    });
    aims.expectAllChecked();
}

}  // namespace
