// Level 4, the newborn: the pictures under the level's aims. Played through
// the headless backend, at each phase the target the level puts on the
// mother and the working end of the tool it places there lie on the body
// part the step is about; her dresses hold her arms in their sleeves, the
// sweat to wipe is on her forehead, and the heart bar keeps clear of the drip.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
    Offered,   // the tool offered on the panel, its target set
    Dragging,  // the tool picked and moving, the ring shown
    Placed,    // the frame a dragged tool reached its target
    Tapped,    // the dress tapped open
    TrayIn,    // the drip stand come to rest beside her
    Injected,  // the syringe pushed home
    Rubbing,   // the rub hand shown over the oiled belly, the heart bar in
    Done,      // the newborn in, the mother back in her pink dress
};

using Aim = regions::Aim<When>;
using Clear = regions::Clear<When>;

const char* const kMom = "momBody";

// Where an oil drop lands, in the bottle's space.
const Vec2 kDropLands{4, 61};

// clang-format off
const std::vector<Aim> kAims = {
    // phase  moment          what                                   point                                          sprite              region
    {1, When::Offered,  "dress target",                         positionOf("targetMarker"),                    kMom,               "belly"},
    {1, When::Offered,  "her left arm in the pink dress",       centreOf(kMom, "left_upper_arm"),              "pinkDress",        "left_sleeve"},
    {1, When::Offered,  "her right arm in the pink dress",      centreOf(kMom, "right_upper_arm"),             "pinkDress",        "right_sleeve"},
    {1, When::Dragging, "dress ring",                           positionOf("targetRing"),                      kMom,               "belly"},
    {1, When::Placed,   "her left arm in the gown",             centreOf(kMom, "left_upper_arm"),              "dressLayer",       "left_sleeve"},
    {1, When::Placed,   "her right arm in the gown",            centreOf(kMom, "right_upper_arm"),             "dressLayer",       "right_sleeve"},
    {1, When::Tapped,   "dress tap, on the gown's tie",         positionOf("targetMarker"),                    "dressLayer",       "tie"},
    {2, When::Offered,  "cloth target",                         positionOf("targetMarker"),                    "momFace",          "face"},
    {2, When::Offered,  "the sweat to wipe",                    centreOf("faceDrops", "drops"),                "momFace",          "forehead"},
    {3, When::Offered,  "target while the drip is offered",     positionOf("targetMarker"),                    "momFace",          "face"},
    {3, When::TrayIn,   "injection tap, on the syringe",        positionOf("targetMarker"),                    "injectionSprite",  "syringe"},
    {3, When::Injected, "the needle",                           centreOf("injectionSprite", "needle"),         kMom,               "left_hand"},
    {4, When::Offered,  "bandage target",                       positionOf("targetMarker"),                    kMom,               "left_hand"},
    {4, When::Dragging, "bandage ring",                         positionOf("targetRing"),                      kMom,               "left_hand"},
    {4, When::Placed,   "bandage",                              positionOf("bandageSprite"),                   kMom,               "left_hand"},
    {5, When::Offered,  "oil target",                           positionOf("targetMarker"),                    kMom,               "belly"},
    {5, When::Dragging, "oil ring",                             positionOf("targetRing"),                      kMom,               "belly"},
    {5, When::Placed,   "where the oil drops land",             pointIn("toolSprites[5]", kDropLands),         kMom,               "belly"},
    {5, When::Rubbing,  "the creams to rub in",                 positionOf("creamLayers[0]"),                  kMom,               "belly"},
    {6, When::Offered,  "cloth target",                         positionOf("targetMarker"),                    kMom,               "belly"},
    {6, When::Done,     "her left arm in the pink dress",       centreOf(kMom, "left_upper_arm"),              "pinkDress",        "left_sleeve"},
    {6, When::Done,     "her right arm in the pink dress",      centreOf(kMom, "right_upper_arm"),             "pinkDress",        "right_sleeve"},
};

const std::vector<Clear> kClears = {
    {5, When::Rubbing, "heart bar off the drip line",   boxOf("heartBar"), areaOf("injectionSprite", "tube")},
    {5, When::Rubbing, "heart bar off the drip bag",    boxOf("heartBar"), areaOf("toolSprites[3]", "bag")},
    {6, When::Offered, "heart bar off the drip line",   boxOf("heartBar"), areaOf("injectionSprite", "tube")},
};
// clang-format on

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

class RegionsLevel4Test : public regions::AimsTest<When> {
protected:
    RegionsLevel4Test() : AimsTest(level4::kInfo, kAims, kClears) {}

    void offered(int tool) { AimsTest::offered(tool, level4::icon(tool), When::Offered); }
    void dropOn(int tool) { dragOn(tool, level4::drop(*this, tool), When::Dragging, When::Placed); }
    // Runs a step of the level's play; whether it took.
    void play(level4::PlayStep step) { ASSERT_GE(step(*this), 0); }
};

TEST_F(RegionsLevel4Test, EachTargetAndEachPlacedToolLiesOnTheBodyPartItsStepIsAbout) {
    offered(1);
    dropOn(1);
    ASSERT_GE(stepUntil([&] { return node("handSprite").isVisible(); }, 5.0), 0);
    check(1, When::Tapped);  // where the tap goes, before it opens the gown
    play(&level4::tapDress);

    offered(2);
    play(&level4::wipeFace);

    offered(3);
    play(&level4::callTray);
    until(3, When::TrayIn, [&] { return node("toolSprites[3]").getNumberOfRunningActions() == 0; });
    play(&level4::tapInjection);
    until(3, When::Injected, [&] {
        const engine::Node& syringe = node("injectionSprite");
        return near(syringe.getPosition(), {150, 544}) && syringe.getRotation() == 0.0f;
    });

    offered(4);
    dropOn(4);

    offered(5);
    dropOn(5);
    until(5, When::Rubbing, [&] {
        return node("rubHand").isVisible() && near(node("heartBar").getPosition(), {168, 535});
    });
    play(&level4::rubCream);

    offered(6);
    play(&level4::wipeCream);
    until(6, When::Done, [&] {
        return near(node(kMom).getPosition(), {527, 371}) && sprite("pinkDress").isVisible() &&
               sprite("pinkDress").getTextureFile() == "L4_PinkDress2.png";
    });

    aims.expectAllChecked();
}

}  // namespace
