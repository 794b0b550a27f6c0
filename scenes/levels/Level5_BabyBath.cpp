// Level 5, the baby's bath.
//
// Index of this file:
//   1. Layout tables: the hands, the tub and the baby, the bubbles, the tools
//   2. Timings, offsets and sounds
//   3. Creation: factory, hands, play area
//   4. Steps: SetNextTool, the offer of a tool, the hearts (ProgressAction)
//   5. Touch began: the tap, the toy, picking a tool
//   6. Touch moved: soap, shampoo and the finger rub, shower, towel
//   7. Touch ended: a tool let go short of its goal

#include "scenes/levels/Level5_BabyBath.h"

#include <cstdint>
#include <optional>
#include <string>

#include "scenes/framework/Actions.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/RubKit.h"
#include "scenes/framework/SceneKit.h"

using engine::Vec2;
using namespace actions;
using namespace layout;
using scenekit::idle;
using scenekit::indexed;

namespace {

// ============================================================================
// 1. Layout tables
// ============================================================================

using conventions::kNotOffered;
using conventions::kOffered;
using conventions::kSubStep1;
using conventions::kSubStep2;
using conventions::kTagActive;
using conventions::kTagInactive;

constexpr Vec2 kParked{3840, 512};  // the drag tools wait off screen

// clang-format off
// The pulsing hand over the tap, made before the drag markers.
const SpriteRow kTapHand[] = {
    // name     picture        parent  place       z   scale  visible
    {"tapHand", "L2_hand.png", kLayer, {622, 532}, 10, 0.8f,  kHidden},
};

// The pointing hand of the soap and the towel, and the hand that shows how
// to rub the shampoo in; the ring over the head comes after them.
const SpriteRow kHands[] = {
    // name         picture        parent  place       z   scale  visible  opacity  rotation
    {"pointerHand", "L2_hand.png", kLayer, {210, 682}, 10, 1,     kHidden, 255,     -200},
    {"rubHand",     "L2_hand.png", kLayer, {383, 901}, 10, 1,     kHidden},
};

// In the order they are added: children of one parent at equal z draw in it.
const SpriteRow kBath[] = {
    // name             picture                   parent      place       z   scale  visible  opacity  rotation  flipped
    {"bathTub",         "L5_bath.png",            kLayer,     {380, 498}},
    {"babyBody",        "L5_baby_body.png",       "bathTub",  {244, 441}},
    {"babyFace",        "L5_baby_face.png",       "babyBody", {140, 430}},
    // Hand, eye white, eye ball and eyebrow of the right side, then of the
    // left, mirrored; the whites and balls show through the face's eye holes.
    {"babyHands[0]",    "L5_baby_hand.png",       "babyBody", {254, 293}, -1},
    {"babyEyeBacks[0]", "L5_baby_whotepart.png",  "babyBody", {91, 394},  -1},
    {"babyEyeBalls[0]", "L5_baby_eyeball.png",    "babyBody", {90, 389},  -1},
    {"babyEyebrows[0]", "L5_baby_eyebrow.png",    "babyBody", {201, 445}},
    {"babyHands[1]",    "L5_baby_hand.png",       "babyBody", {14, 292},  -1, 1,     kShown,  255,     0,        kFlipped},
    {"babyEyeBacks[1]", "L5_baby_whotepart.png",  "babyBody", {197, 394}, -1},
    {"babyEyeBalls[1]", "L5_baby_eyeball.png",    "babyBody", {194, 389}, -1, 1,     kShown,  255,     0,        kFlipped},
    {"babyEyebrows[1]", "L5_baby_eyebrow.png",    "babyBody", {74, 445},  0,  1,     kShown,  255,     0,        kFlipped},
    {"babyBlink",       "child_eyeclose_new.png", "babyBody", {139, 429}, 0,  1.1f,  kHidden},
    {"babyLip",         "L5_baby_lip1.png",       "babyBody", {139, 325}},
    {"shampooFoam",     "L5_sampoo.png",          "babyBody", {132, 551}, 0,  1.1f,  kShown,  0},
    {"bathWater",       "L5_Water3.png",          "bathTub",  {243, 415}, 0,  1,     kHidden},
    {"bathToy",         "L5_useitem1.png",        "bathTub",  {282, 350}, 0,  1,     kHidden},
    {"tapSprite",       "L5_Tap1.png",            "bathTub",  {403, 428}, 0,  0.8f},
    {"tapKnob",         "L5_round.png",           "bathTub",  {446, 483}, 0,  0.8f},
    // The soap's six spots on the baby, the five small bubbles of the
    // shampoo on its head, and the water the shower leaves.
    {"soapBubbles[0]",  "L5_soapbubble.png",      kLayer,     {395, 688}, 0,  0.8f,  kHidden},
    {"soapBubbles[1]",  "L5_soapbubble.png",      kLayer,     {318, 672}, 0,  0.8f,  kHidden, 255,     -50},
    {"soapBubbles[2]",  "L5_soapbubble.png",      kLayer,     {472, 677}, 0,  0.8f,  kHidden, 255,     50},
    {"soapBubbles[3]",  "L5_soapbubble.png",      kLayer,     {370, 809}, 0,  0.8f,  kHidden},
    {"soapBubbles[4]",  "L5_soapbubble.png",      kLayer,     {318, 818}, 0,  0.8f,  kHidden, 255,     -50},
    {"soapBubbles[5]",  "L5_soapbubble.png",      kLayer,     {457, 832}, 0,  0.8f,  kHidden, 255,     50},
    {"foamBubbles[0]",  "L5_soapbubble.png",      kLayer,     {379, 874}, 0,  0.5f,  kHidden},
    {"foamBubbles[1]",  "L5_soapbubble.png",      kLayer,     {344, 882}, 0,  0.5f,  kHidden, 255,     -50},
    {"foamBubbles[2]",  "L5_soapbubble.png",      kLayer,     {427, 869}, 0,  0.5f,  kHidden, 255,     50},
    {"foamBubbles[3]",  "L5_soapbubble.png",      kLayer,     {405, 877}, 0,  0.5f,  kHidden},
    {"foamBubbles[4]",  "L5_soapbubble.png",      kLayer,     {349, 880}, 0,  0.5f,  kHidden},
    {"waterDrops",      "L5_warerdrop.png",       kLayer,     {369, 676}, 0,  1,     kShown,  0},
    {"toolPanel",       "L6_Panel.png",           kLayer,     {384, 197}, 10},
};

// Soap, shampoo bottle, shower head and towel wait off screen; the shampoo
// is held tilted until it pours.
const SpriteRow kToolRows[] = {
    // name            picture            parent  place    z   scale  visible  opacity  rotation
    {"toolSprites[1]", "L5_useitem2.png", kLayer, kParked, 12},
    {"toolSprites[2]", "L5_useitem3.png", kLayer, kParked, 12, 1,     kShown,  255,     29},
    {"toolSprites[3]", "L5_useitem4.png", kLayer, kParked, 12},
    {"toolSprites[4]", "L5_useitem5.png", kLayer, kParked, 12},
};

// Where the shower's water lands (tested against the bubbles), and the
// three drops at the shampoo bottle's nozzle.
const SpriteRow kShowerAndDrops[] = {
    // name             picture            parent            place        z   scale  visible  opacity  rotation
    {"showerProbe",     "showerdummy.png", kLayer,           {383, 7200}, 14, 1,     kHidden, 255,     -30},
    {"shampooDrops[0]", "L5_Drop.png",     "toolSprites[2]", {3, 136},    0,  0.8f,  kHidden},
    {"shampooDrops[1]", "L5_Drop.png",     "toolSprites[2]", {3, 136},    0,  0.8f,  kHidden},
    {"shampooDrops[2]", "L5_Drop.png",     "toolSprites[2]", {3, 136},    0,  0.8f,  kHidden},
};
// clang-format on

// The panel: three cells on the first page at fixed x, two on the second
// centred; the second page starts folded to scale 0.
constexpr float kPageOneX[] = {80, 260, 435};
constexpr float kPageTwoFromCentre[] = {-100, 100};
constexpr Vec2 kIconInCell{62, 60};

constexpr const char* kSprayFile = "shower_view1_particle.plist";
constexpr Vec2 kSprayParked{1580, 1410};
constexpr int kSprayZ = 16;
constexpr float kSprayScale = 0.8f;
constexpr float kSprayRotation = -70;

constexpr float kHintRotation = -130;
constexpr Vec2 kRingStart{217, 450};
constexpr int kRingZ = 11;

// ============================================================================
// 2. Timings (seconds), offsets and sounds
// ============================================================================

constexpr float kOfferDelay = 1.0f;  // a step to its icon's offer
constexpr float kToyToNext = 0.6f;   // the toy in the tub to the soap's step
constexpr float kPagePopTime = 0.2f;
constexpr float kGlideHome = 0.5f;  // the poured shampoo back to where it was picked
constexpr float kSoapBubbleEvery = 0.3f;
constexpr float kRinseEvery = 0.01f;  // a row of bubbles fades under the shower
constexpr float kFoamBubbleEvery = 1.0f;

// The hands, the baby and the toy.
constexpr float kTapHandPulse = 0.5f;
constexpr float kTapHandSmall = 0.7f;
constexpr float kTapHandFull = 0.8f;
constexpr float kRubHandLeg = 0.5f;
const Vec2 kRubHandPath[] = {{383, 901}, {440, 876}, {313, 885}};
constexpr float kBlinkWait = 2.2f;
constexpr float kToyBob = 2.0f;
constexpr Vec2 kToyLow{282, 340};
constexpr Vec2 kToyHigh{282, 350};

// The tap: on, the knob turns back, the spout runs and the tub fills; off,
// the knob turns forward again.
constexpr float kKnobOnTurn = 1.0f;
constexpr float kKnobOffTurn = 0.5f;
constexpr float kSpoutWait = 0.3f;
constexpr float kWaterWait = 0.6f;
constexpr float kFrameTime = 0.2f;

// The shampoo: placed tilted over the head, it stands up, pours three drops
// half a second apart, tilts back and goes home; the rub starts after.
constexpr Vec2 kBottlePours{456, 900};
constexpr float kBottleTilt = 29;
constexpr float kStandUp = 0.3f;
constexpr float kPouring = 2.0f;
constexpr float kTiltBack = 0.2f;
constexpr float kIconAfterPour = 3.0f;
constexpr Vec2 kDropLands{0, 100};  // in the bottle's space
constexpr float kRubStarts = 2.0f;
constexpr float kBarInForShampoo = 0.5f;

// The shower head is held 450 points right of its centre; the spray and
// the probe ride at one offset as it is picked and at another once it moves.
constexpr Vec2 kShowerHead{-450, -60};
constexpr Vec2 kSprayAtPick{-10, 50};
constexpr Vec2 kProbeAtPick{-220, -150};
constexpr Vec2 kSprayMoving{45, 51};
constexpr Vec2 kProbeMoving{150, -170};
constexpr Vec2 kProbeAway{3830, 700};

constexpr Vec2 kShampooBurst{376, 894};
constexpr Vec2 kShowerBurst{376, 603};
constexpr Vec2 kTowelBurst{376, 603};
constexpr Vec2 kTowelPointer{156, 587};

constexpr int kShowerPhase = 4;
constexpr int kFinale = 7;

constexpr const char* kShowerSound = "shower.mp3";
constexpr const char* kTapClosed = "L5_Tap1.png";

// Hearts shown for each soap bubble: the first heart and how many; each
// group shows only while its first heart is hidden. Hearts 13 and 14 are
// never earned with the soap.
struct HeartGroup {
    int first;
    int count;
};
constexpr HeartGroup kSoapHearts[] = {{0, 0}, {0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 3}};

// A row of bubbles fades one step under the shower: only its first bubble
// is tested and throttled, and the whole row loses 5.
template <std::size_t N>
bool rinse(engine::Sprite* (&row)[N], const engine::Sprite* probe) {
    engine::Sprite* first = row[0];
    if (!DragKit::meets(probe, first) || first->getOpacity() == 0 || !idle(first)) return false;
    first->runAction(wait(kRinseEvery));
    for (engine::Sprite* bubble : row) bubble->setOpacity(conventions::lowered(bubble->getOpacity()));
    return true;
}

}  // namespace

// What step n (2 to 6) sets up before it offers icon n - 1 and starts
// phase n - 1.
struct Level5_BabyBath::StepRow {
    std::optional<Vec2> target;  // targetPos and targetMarker; none: kept from before
    Vec2 hint;                   // hintStart of the nudging hand
    float barIn;                 // the heart bar slides in, in this many seconds; 0: it stays
    bool freshHearts;            // heartThreshold back to 255 and every heart hidden
    Step extra;                  // the step's own part
};

using L5 = Level5_BabyBath;

// clang-format off
const L5::StepRow L5::kSteps[] = {
    // target          hint         bar in  fresh hearts  extra
    {Vec2{269, 677},   {184, 365},  0,      false,        nullptr},              // 2: the toy
    {Vec2{391, 687},   {384, 365},  0.5f,   false,        nullptr},              // 3: the soap
    {Vec2{474, 874},   {550, 365},  0,      false,        &L5::ringToTarget},    // 4: the shampoo
    {std::nullopt,     {284, 365},  0.7f,   true,         &L5::secondPage},      // 5: the shower
    {std::nullopt,     {484, 365},  0.7f,   true,         &L5::pointerToTowel},  // 6: the towel
};
// clang-format on

// ============================================================================
// 3. Creation
// ============================================================================

engine::Scene* Level5_BabyBath::createScene() { return createSceneOf<Level5_BabyBath>(); }

Level5_BabyBath::Level5_BabyBath() : ActivityScene("Level5_BabyBath") {
    drag.hint = conventions::Hint::Down;
    drag.stopsEffects = true;
    drag.onRelease = [this] {
        pointerHand->setVisible(false);
        if (phase == kShowerPhase) switchShowerOff();
    };
}

void Level5_BabyBath::createSpritesBeforeMarkers() {
    Built built(this);
    built.add(kTapHand);
    tapHand = built.sprite("tapHand");
    tapHand->runAction(pulsing(kTapHandSmall, kTapHandPulse, kTapHandFull));
}

void Level5_BabyBath::createLevelSprites() {
    Built built(this);
    built.add(kHands);
    pointerHand = built.sprite("pointerHand");
    rubHand = built.sprite("rubHand");
    pointerHand->runAction(nudging(pointerHand->getPosition()));
    rubHand->runAction(circling(kRubHandPath, kRubHandLeg));
    fingerRub.setUp(this, backgroundSprite, rubHand, heartBar);
    drag.createTargetRing(kRingStart, kRingZ, kHidden);
}

void Level5_BabyBath::create_playarea() {
    buildBath();
    buildPanel();
    buildTools();
    heartBar.build(this, 0);
    startLoops();
    SetNextTool(1);
}

void Level5_BabyBath::buildBath() {
    Built built(this);
    built.add(kBath);
    bathTub = built.sprite("bathTub");
    babyBody = built.sprite("babyBody");
    babyBlink = built.sprite("babyBlink");
    shampooFoam = built.sprite("shampooFoam");
    bathWater = built.sprite("bathWater");
    bathToy = built.sprite("bathToy");
    tapSprite = built.sprite("tapSprite");
    tapKnob = built.sprite("tapKnob");
    for (int k = 0; k < kSoapBubbles; ++k) soapBubbles[k] = built.sprite("soapBubbles", k);
    for (int k = 0; k < kFoamBubbles; ++k) foamBubbles[k] = built.sprite("foamBubbles", k);
    waterDrops = built.sprite("waterDrops");
    toolPanel = built.sprite("toolPanel");
}

void Level5_BabyBath::buildPanel() {
    const engine::Size size = toolPanel->getContentSize();
    const float mid = size.height / 2;
    for (int i = 1; i <= kIcons; ++i) {
        const bool pageOne = i <= 3;
        const float x = pageOne ? kPageOneX[i - 1] : size.width / 2 + kPageTwoFromCentre[i - 4];
        toolCells[i] = addSprite(indexed("toolCells", i), "L3_Tool_Bar.png", toolPanel, {x, mid});
        toolCells[i]->setTag(kTagActive);
        if (!pageOne) toolCells[i]->setScale(0);
    }
    for (int i = 1; i <= kIcons; ++i) {
        const std::string picture = "L5_panel_tool" + std::to_string(i) + ".png";
        toolIcons[i] = addSprite(indexed("toolIcons", i), picture, toolCells[i], kIconInCell);
        toolIcons[i]->setOpacity(kNotOffered);
    }
}

void Level5_BabyBath::buildTools() {
    Built built(this);
    built.add(kToolRows);
    for (int i = 1; i <= kTools; ++i) toolSprites[i] = built.sprite("toolSprites", i);

    showerSpray = engine::ParticleSystem::create(kSprayFile);
    showerSpray->setName("showerSpray");
    showerSpray->setPosition(kSprayParked);
    showerSpray->setScale(kSprayScale);
    addChild(showerSpray, kSprayZ);
    showerSpray->stopSystem();
    showerSpray->setRotation(kSprayRotation);

    built.add(kShowerAndDrops);
    showerProbe = built.sprite("showerProbe");
    for (int k = 0; k < kShampooDrops; ++k) shampooDrops[k] = built.sprite("shampooDrops", k);
}

void Level5_BabyBath::startLoops() {
    babyBlink->runAction(blinking(kBlinkWait));
    bathToy->runAction(forever({moveTo(kToyBob, kToyLow), moveTo(kToyBob, kToyHigh)}));
}

// ============================================================================
// 4. Steps
// ============================================================================

void Level5_BabyBath::SetNextTool(int n) {
    if (n == 1) {
        // No hint hand yet: the pulsing hand over the tap is the only one.
        tapKnob->setTag(kTagActive);
        tapHand->setVisible(true);
        return;
    }
    if (n == kFinale) {
        finishLevel();
        return;
    }
    if (n < 2 || n > kFinale) return;

    const StepRow& row = kSteps[n - 2];
    bubbleCount = 0;
    hintRotation = kHintRotation;
    if (row.target) drag.setTarget(*row.target);
    hintStart = row.hint;
    if (row.extra) (this->*row.extra)();
    if (row.freshHearts) heartThreshold = 255;
    if (row.barIn > 0) heartBar.slideIn(row.barIn);
    if (row.freshHearts) heartBar.hideAll();
    const int icon = n - 1;
    runAction(seq({wait(kOfferDelay), call([this, icon] { offer(icon); })}));
    phase = n - 1;
}

void Level5_BabyBath::offer(int icon) {
    PlayIndication(conventions::Hint::Down);
    toolIcons[icon]->setOpacity(kOffered);
    TouchOn();
}

void Level5_BabyBath::ringToTarget() { drag.targetRing->setPosition(drag.targetPos); }

void Level5_BabyBath::secondPage() {
    for (int i = 1; i <= 3; ++i) toolCells[i]->setScale(0);
    for (int i = 4; i <= kIcons; ++i) toolCells[i]->runAction(scaleTo(kPagePopTime, 1));
}

void Level5_BabyBath::pointerToTowel() {
    pointerHand->stopAllActions();
    pointerHand->setPosition(kTowelPointer);
    pointerHand->runAction(nudging(kTowelPointer));
}

void Level5_BabyBath::finishPhase(Vec2 at, int next) {
    completionPos = at;
    SetToolPlist();
    SetNextTool(next);
}

void Level5_BabyBath::ProgressAction() {
    switch (phase) {
        case 2: {
            if (bubbleCount < 1 || bubbleCount > kSoapBubbles) return;
            const HeartGroup group = kSoapHearts[bubbleCount];
            if (heartBar.isShown(group.first)) return;
            for (int k = 0; k < group.count; ++k) heartBar.show(group.first + k);
            return;
        }
        case 3:
            heartBar.fade(shampooFoam->getOpacity(), heartThreshold);
            // Five small bubbles fill the bar at once, foam or no foam.
            if (bubbleCount == kFoamBubbles)
                for (int k = 0; k < HeartBar::kHearts; ++k) heartBar.show(k);
            return;
        case 4: {
            const bool rinsed = foamBubbles[0]->getOpacity() == 0 && soapBubbles[0]->getOpacity() == 0;
            heartBar.fade(foamBubbles[0]->getOpacity(), heartThreshold, rinsed);
            return;
        }
        case 5:
            heartBar.fade(waterDrops->getOpacity(), heartThreshold);
            return;
        default:
            return;
    }
}

// ============================================================================
// 5. Touch began
// ============================================================================

bool Level5_BabyBath::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;

    const bool onKnob = tapKnob->getBoundingBox().containsPoint(touchIn(bathTub));
    if (onKnob && tapKnob->getTag() == kTagActive && tapHand->isVisible()) {
        turnTap();
    } else if (!armRub() && !handleMenuButton()) {
        handleMoreAppsButton();
    }

    const Vec2 onPanel = touchIn(toolPanel);
    for (int i = 1; i <= kIcons; ++i) {
        if (!toolCells[i]->getBoundingBox().containsPoint(onPanel)) continue;
        if (toolIcons[i]->getOpacity() <= kNotOffered) continue;
        playTap();
        if (i == 1) {
            dropToy();
        } else {
            pickTool(i);
        }
    }
    return true;
}

// The finger is on the foam while its rub is offered (the rub hand shows):
// it rubs from now on.
bool Level5_BabyBath::armRub() {
    return fingerRub.arm(shampooFoam, toolIcons[3], touchWorld, phase == 3 && shampooFoam->getOpacity() != 0);
}

void Level5_BabyBath::turnTap() {
    tapHand->setVisible(false);
    playTap();
    if (tapKnob->getOpacity() == kOffered) {
        tapOn();
    } else if (tapKnob->getOpacity() == kSubStep1) {
        tapOff();
    }
}

void Level5_BabyBath::tapOn() {
    tapKnob->setOpacity(kSubStep1);
    tapKnob->runAction(rotateBy(kKnobOnTurn, -360));
    playEffect(kShowerSound, true);
    tapSprite->runAction(
        seq({wait(kSpoutWait), frames({"L5_Tap1.png", "L5_Tap2.png", "L5_Tap3.png"}, kFrameTime)}));
    // The hand comes back only once the tub is full, so the tap cannot be
    // closed before.
    bathWater->runAction(
        seq({wait(kWaterWait), show(), frames({"L5_Water2.png", "L5_Water3.png"}, kFrameTime),
             call([this] { tapHand->setVisible(true); })}));
}

void Level5_BabyBath::tapOff() {
    tapKnob->setOpacity(kSubStep2);
    tapKnob->setTag(kTagInactive);
    tapKnob->runAction(rotateBy(kKnobOffTurn, 360));
    tapSprite->setTexture(kTapClosed);
    engine::audio().stopAllEffects();
    SetNextTool(2);
}

void Level5_BabyBath::dropToy() {
    handSprite->setVisible(false);
    bathToy->setVisible(true);
    toolIcons[1]->setOpacity(kNotOffered);
    runAction(seq({wait(kToyToNext), call([this] { SetNextTool(3); })}));
}

void Level5_BabyBath::pickTool(int icon) {
    activeTool = icon - 1;
    engine::Sprite* guide = nullptr;
    if (icon == 2 || icon == 5) guide = pointerHand;
    if (icon == 3) guide = drag.targetRing;
    const DragKit::Carry carry{toolSprites[activeTool], toolIcons[icon], guide};
    if (phase != kShowerPhase) {
        drag.pick(carry, touchPos);
        return;
    }
    // The head is shown left of the finger; let go, it glides to the finger's
    // pick point.
    drag.pick(carry, touchPos + kShowerHead, touchPos);
    showerSpray->setPosition(touchPos + kSprayAtPick);
    showerProbe->setPosition(touchPos + kProbeAtPick);
    showerSpray->resetSystem();
    playEffect(kShowerSound, true);
}

// ============================================================================
// 6. Touch moved
// ============================================================================

void Level5_BabyBath::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    if (!drag.dragging()) {
        // A finger that was down before the rub was offered, or that began
        // beside the foam, rubs from where it meets the foam.
        if (!fingerRub.rubbing()) armRub();
        rubFoam();
        return;
    }
    switch (phase) {
        case 2:
            soapOver();
            return;
        case 3:
            shampooOver();
            return;
        case kShowerPhase:
            showerOver();
            return;
        case 5:
            towelOver();
            return;
        default:
            return;
    }
}

void Level5_BabyBath::soapOver() {
    drag.follow(touchPos, {0, 0});
    for (engine::Sprite* bubble : soapBubbles) {
        if (!DragKit::meets(touchProbe, bubble) || bubble->isVisible() || !idle(backgroundSprite)) continue;
        ++bubbleCount;
        bubble->setVisible(true);
        ProgressAction();
        backgroundSprite->runAction(wait(kSoapBubbleEvery));
        if (bubbleCount == kSoapBubbles) {
            bubbleCount = 0;
            toolDone(targetMarker->getPosition(), 4);
        }
    }
}

void Level5_BabyBath::toolDone(Vec2 completion, int next) {
    pointerHand->setVisible(false);
    heartBar.slideOut();
    drag.returnHome([this, completion, next] { finishPhase(completion, next); });
}

void Level5_BabyBath::shampooOver() {
    if (!drag.follow(touchPos, {0, 0})) return;
    TouchOff();
    drag.land();
    pourShampoo();
}

void Level5_BabyBath::pourShampoo() {
    engine::Sprite* bottle = drag.tool();
    bottle->setPosition(kBottlePours);
    bottle->runAction(seq({rotateTo(kStandUp, 0), wait(kPouring), rotateTo(kTiltBack, kBottleTilt),
                           moveTo(kGlideHome, drag.dragHome), hide()}));
    toolIcons[3]->setOpacity(kNotOffered);
    toolIcons[3]->runAction(seq({wait(kIconAfterPour), show()}));
    drag.targetRing->setVisible(false);
    rubkit::pourDrops(shampooDrops, kShampooDrops, kDropLands, shampooFoam);
    runAction(seq({wait(kRubStarts), call([this] { startRub(); })}));
}

void Level5_BabyBath::startRub() {
    TouchOn();
    fingerRub.offer(heartThreshold, 255, kBarInForShampoo);
}

void Level5_BabyBath::rubFoam() {
    if (!fingerRub.step(shampooFoam, toolIcons[3], touchWorld)) return;

    if (shampooFoam->getOpacity() != 0 && shampooFoam->getTag() != kTagActive) {
        shampooFoam->setOpacity(conventions::lowered(shampooFoam->getOpacity()));
        // The foam's own wait lets a small bubble out at most once a second.
        for (engine::Sprite* bubble : foamBubbles) {
            if (!idle(shampooFoam) || bubble->isVisible()) continue;
            ++bubbleCount;
            shampooFoam->runAction(wait(kFoamBubbleEvery));
            bubble->setVisible(true);
        }
        ProgressAction();
    }
    const bool done = shampooFoam->getOpacity() == 0 || bubbleCount == kFoamBubbles;
    if (!done || shampooFoam->getTag() == kTagActive) return;
    shampooFoam->setOpacity(0);
    fingerRub.finish(shampooFoam, [this] { finishPhase(kShampooBurst, 5); });
}

void Level5_BabyBath::showerOver() {
    drag.follow(touchPos + kShowerHead);
    showerSpray->setPosition(touchPos + kSprayMoving);
    showerProbe->setPosition(touchPos + kProbeMoving);
    // The rows fade whether their bubbles were ever shown or not.
    if (rinse(foamBubbles, showerProbe)) ProgressAction();
    if (rinse(soapBubbles, showerProbe)) {
        waterDrops->setOpacity(conventions::raised(waterDrops->getOpacity()));
        ProgressAction();
    }
    engine::Sprite* soap = soapBubbles[0];
    if (soap->getOpacity() != 0 || foamBubbles[0]->getOpacity() != 0 || soap->getTag() == kTagActive) return;
    soap->setTag(kTagActive);
    bubbleCount = 0;
    switchShowerOff();
    toolDone(kShowerBurst, 6);
}

void Level5_BabyBath::switchShowerOff() {
    showerSpray->stopSystem();
    engine::audio().stopAllEffects();
    showerProbe->setPosition(kProbeAway);
}

void Level5_BabyBath::towelOver() {
    drag.follow(touchPos, {0, 0});
    if (!DragKit::meets(drag.tool(), waterDrops)) return;
    rubkit::playRubSound(backgroundSprite);
    if (rubkit::wipeStep(waterDrops)) ProgressAction();
    if (waterDrops->getOpacity() != 0 || waterDrops->getTag() == kTagActive) return;
    waterDrops->setTag(kTagActive);
    engine::audio().stopAllEffects();
    toolDone(kTowelBurst, kFinale);
}

// ============================================================================
// 7. Touch ended
// ============================================================================

void Level5_BabyBath::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    logTouch();
    drag.release();
    fingerRub.lift();
}
