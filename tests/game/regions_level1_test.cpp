// Level 1, the check-up: the pictures under the level's aims. Played through
// the headless backend, at each phase the target the level puts on the
// mother and the working end of the tool it places there lie on the body
// part the step is about, and the tools leave what must be seen in sight.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "built_levels.h"
#include "regions_aims.h"

using namespace leveltest;
using regions::areaOf;
using regions::boxOf;
using regions::centreOf;
using regions::positionOf;

namespace {

// The moments of a phase the play stops at.
enum class When {
    Offered,   // the tool offered on the panel, its target set
    Dragging,  // the tool picked and moving, the ring shown
    Placed,    // the frame a dragged tool was fixed on her
    Arrived,   // a tap tool come to rest where it works
    Pulse,     // the oximeter showing all three readings
    Sweep,     // every frame of the scanner's sweep
};

using Aim = regions::Aim<When>;
using Clear = regions::Clear<When>;

const char* const kMom = "momBody";

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// clang-format off
const std::vector<Aim> kAims = {
    // phase  moment          what                                     point                                         sprite              region
    {1, When::Offered,  "stethoscope target",                     positionOf("targetMarker"),                   kMom,               "belly"},
    {1, When::Dragging, "stethoscope ring",                       positionOf("targetRing"),                     kMom,               "belly"},
    {1, When::Placed,   "stethoscope's chest piece",              centreOf("toolSprites[1]", "chestpiece"),     kMom,               "belly"},
    {2, When::Offered,  "thermometer target",                     positionOf("targetMarker"),                   kMom,               "forehead"},
    {2, When::Dragging, "thermometer ring",                       positionOf("targetRing"),                     kMom,               "forehead"},
    {2, When::Placed,   "thermometer's nozzle",                   centreOf("toolSprites[2]", "nozzle"),         kMom,               "forehead"},
    {3, When::Arrived,  "her fingertip in the oximeter's clip",   centreOf("oximeterHand", "fingertip"),        "oximeterTool",     "clip"},
    {4, When::Offered,  "monitor target (not used)",              positionOf("targetMarker"),                   kMom,               "belly"},
    {4, When::Arrived,  "monitor's stethoscope chest piece",      centreOf("toolOneCopy", "chestpiece"),        kMom,               "belly"},
    {5, When::Offered,  "pill target",                            positionOf("targetMarker"),                   kMom,               "mouth"},
    {5, When::Dragging, "pill ring",                              positionOf("targetRing"),                     kMom,               "mouth"},
    {5, When::Placed,   "pill",                                   positionOf("toolSprites[5]"),                 kMom,               "mouth"},
    {5, When::Arrived,  "glass's rim",                            centreOf("glassSprite", "rim"),               kMom,               "mouth"},
    {6, When::Sweep,    "scanner probe's face",                   centreOf("probeSprite", "head"),              kMom,               "belly"},
};

const std::vector<Clear> kClears = {
    {2, When::Placed,  "thermometer body off her left eye",   areaOf("toolSprites[2]", "gun"),    areaOf(kMom, "left_eye")},
    {2, When::Placed,  "thermometer body off her right eye",  areaOf("toolSprites[2]", "gun"),    areaOf(kMom, "right_eye")},
    {2, When::Placed,  "thermometer nozzle off her eyes",     areaOf("toolSprites[2]", "nozzle"), areaOf(kMom, "eyes")},
    {2, When::Placed,  "thermometer handle off her eyes",     areaOf("toolSprites[2]", "handle"), areaOf(kMom, "eyes")},
    {3, When::Arrived, "oximeter close-up off her face",      areaOf("oximeterBox", "panel"),     areaOf(kMom, "head")},
    {3, When::Arrived, "oximeter close-up off her belly",     areaOf("oximeterBox", "panel"),     areaOf(kMom, "belly")},
    {3, When::Pulse,   "SpO2 sign off the first reading",     areaOf("oximeterTool", "label"),    boxOf("readingLabelA")},
    {3, When::Pulse,   "SpO2 sign off the second reading",    areaOf("oximeterTool", "label"),    boxOf("readingLabelB")},
    {3, When::Pulse,   "SpO2 sign off the pulse",             areaOf("oximeterTool", "label"),    boxOf("pulseLabel")},
};
// clang-format on

class RegionsLevel1Test : public regions::AimsTest<When> {
protected:
    RegionsLevel1Test() : AimsTest(level1::kInfo, kAims, kClears) {}

    void offered(int tool) { AimsTest::offered(tool, level1::icon(tool), When::Offered); }
    void dragOn(int tool) { AimsTest::dragOn(tool, level1::drag(*this, tool), When::Dragging, When::Placed); }
    void arrived(int tool, const std::function<bool()>& there) { until(tool, When::Arrived, there); }
};

TEST_F(RegionsLevel1Test, EachTargetAndEachPlacedToolLiesOnTheBodyPartItsStepIsAbout) {
    offered(1);
    dragOn(1);

    offered(2);
    dragOn(2);

    offered(3);
    tapNode(level1::cell(3));
    arrived(3, [&] { return node("oximeterBox").getScaleX() == 1.0f; });
    ASSERT_GE(stepUntil([&] { return node("pulseLabel").isVisible(); }, 5.0), 0);
    check(3, When::Pulse);

    offered(4);
    tapNode(level1::cell(4));
    arrived(4, [&] { return near(node("toolOneCopy").getPosition(), {417, 277}); });

    offered(5);
    dragOn(5);
    arrived(5, [&] { return sprite("glassSprite").getTextureFile() == "L1_Glass_2.png"; });

    ASSERT_GE(waitOffered(level1::icon(6)), 0);
    tapNode(level1::cell(6));
    ASSERT_GE(stepUntil([&] { return near(node("machineSprite").getPosition(), {107, 485}); }, 2.0), 0);
    while (node("probeSprite").getNumberOfRunningActions() > 0) {
        if (!aims.check(*this, 6, When::Sweep)) break;  // one failure says it; the frames after repeat it
        h.step();
    }

    aims.expectAllChecked();
}

}  // namespace
