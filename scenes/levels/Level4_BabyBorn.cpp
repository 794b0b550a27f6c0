// Level 4, the newborn.
//
// Index of this file:
//   1. Layout tables: the hands and the ring, the mother, the newborn, the
//      panel and the tools
//   2. Timings, places and sounds
//   3. The step table and the phase table
//   4. Creation: factory, level sprites, play area
//   5. Steps: SetNextTool, the offers, the panel's second page
//   6. Touch: began (panel, dress, injection, belly, buttons), moved, ended
//   7. The tools at their goal: dress, face wipe, bandage, oil, cream wipe
//   8. The hearts: ProgressAction
//   9. The finale: the cloth, the newborn, the cry, the overlay

#include "scenes/levels/Level4_BabyBorn.h"

#include <optional>
#include <string>

#include "scenes/framework/Actions.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/PicturePattern.h"
#include "scenes/framework/RubKit.h"

using engine::Vec2;
using namespace actions;
using namespace layout;

namespace {

// ============================================================================
// 1. Layout tables
// ============================================================================

constexpr Vec2 kHangs{0.5f, 0.9f};  // the injection hangs from near its top
using conventions::kNotOffered;
using conventions::kOffered;
using conventions::kTagActive;

constexpr Vec2 kOffScreen{1500, 384};  // where the tools wait until picked

// clang-format off
// In the order they are added: children of a parent at equal z draw in it.
// The hands and the ring come with the frame, before the play area.
const SpriteRow kGuides[] = {
    // name         picture        parent  place       z   scale  visible  opacity  rotation
    {"pointerHand", "L2_hand.png", kLayer, {225, 750}, 10, 1,     kHidden, 255,     -200},
    {"rubHand",     "L2_hand.png", kLayer, {418, 316}, 10, 1,     kHidden},
};

const SpriteRow kPlayArea[] = {
    // name             picture                   parent            place             z   scale  visible  opacity      rotation  flipped      anchor   tag
    // The mother: her eyes show through the face from behind it.
    {"momBody",         "L4_Body.png",            kLayer,           {377, 371}},
    {"momHair",         "L4_BackHair.png",        "momBody",        {199, 786},       -1},
    {"momEyeBack",      "L4_backlayer.png",       "momBody",        {199, 792},       -1},
    {"momEyeBalls",     "L4_eye_ball.png",        "momBody",        {199, 792},       -1},
    {"momFace",         "L4_face.png",            "momBody",        {203, 798}},
    {"momBlink",        "mom_Eye-close_new.png",  "momBody",        {199, 793},       0,  1,     kHidden},
    {"momEyebrow1",     "L4_Eyebro1.png",         "momBody",        {241, 817}},
    {"momEyebrow2",     "L4_Eyebro2.png",         "momBody",        {158, 816}},
    {"momLip",          "L4_lips_1.png",          "momBody",        {197, 726}},
    {"faceDrops",       "L4_face_drop.png",       "momBody",        {201, 757}},
    {"pinkDress",       "L4_PinkDress1.png",      "momBody",        {203, 374}},
    {"dressLayer",      "L4_dress1.png",          "momBody",        {205, 374},       0,  1,     kHidden},
    {"creamLayers[0]",  "L4_cream1.png",          "momBody",        {199, 330},       0,  1,     kShown,  0},
    {"creamLayers[1]",  "L4_cream2.png",          "momBody",        {199, 330},       0,  1,     kShown,  0},
    {"creamLayers[2]",  "L4_cream3.png",          "momBody",        {199, 330},       0,  1,     kShown,  0},
    {"bandageSprite",   "L4_banded.png",          kLayer,           {207, 208},       10, 1,     kHidden},
    // The newborn and its cloth wait off screen on the left.
    {"babyBackCloth",   "L4_Baby_back_Cloth.png", kLayer,           {-206, 484}},
    {"babyBody",        "L4_baby_body.png",       kLayer,           {-211, 495}},
    {"babyHands[0]",    "L4_baby_hand.png",       "babyBody",       {kHalfW, kHalfH}, -1},
    {"babyHands[1]",    "L4_baby_hand.png",       "babyBody",       {kHalfW, kHalfH}, -1, 1,     kShown,  255,         0,        kFlipped},  // the first, mirrored
    {"babyFace",        "L4_baby_face.png",       "babyBody",       {115, 258}},
    {"babyEyeBack",     "L4_back_layer_eye.png",  "babyBody",       {115, 258},       -1},
    {"babyEyeBalls",    "L4_baby_eye_ball.png",   "babyBody",       {115, 258},       -1},
    {"babyEyes",        "L4_baby_eye.png",        "babyBody",       {115, 258}},
    {"babyBlink",       "child_eyeclose_new.png", "babyBody",       {114, 255},       0,  0.63f, kHidden},
    {"babyLip",         "L4_baby_lips_1.png",     "babyBody",       {115, 258}},
    {"babyTear",        "L4_drop1.png",           "babyBody",       {115, 258},       0,  1,     kHidden},
    {"coverCloth",      "L4_Cloth.png",           kLayer,           {-1500, 500},     15},
    // Two pages of three cells on the same spots; the second starts folded.
    {"toolPanel",       "L3_Panal_Left.png",      kLayer,           {669, 545},       10},
    {"toolCells[1]",    "L3_Tool_Bar.png",        "toolPanel",      {kHalfW, 421},    0,  1,     kShown,  255,         0,        kNotFlipped, kCentre, kTagActive},
    {"toolCells[2]",    "L3_Tool_Bar.png",        "toolPanel",      {kHalfW, 259},    0,  1,     kShown,  255,         0,        kNotFlipped, kCentre, kTagActive},
    {"toolCells[3]",    "L3_Tool_Bar.png",        "toolPanel",      {kHalfW, 91},     0,  1,     kShown,  255,         0,        kNotFlipped, kCentre, kTagActive},
    {"toolCells[4]",    "L3_Tool_Bar.png",        "toolPanel",      {kHalfW, 421},    0,  0,     kShown,  255,         0,        kNotFlipped, kCentre, kTagActive},
    {"toolCells[5]",    "L3_Tool_Bar.png",        "toolPanel",      {kHalfW, 259},    0,  0,     kShown,  255,         0,        kNotFlipped, kCentre, kTagActive},
    {"toolCells[6]",    "L3_Tool_Bar.png",        "toolPanel",      {kHalfW, 91},     0,  0,     kShown,  255,         0,        kNotFlipped, kCentre, kTagActive},
    {"toolIcons[1]",    "L4_Panel_btn1.png",      "toolCells[1]",   {62, 60},         0,  1,     kShown,  kNotOffered},
    {"toolIcons[2]",    "L4_Panel_btn2.png",      "toolCells[2]",   {62, 60},         0,  1,     kShown,  kNotOffered},
    {"toolIcons[3]",    "L4_Panel_btn3.png",      "toolCells[3]",   {62, 60},         0,  1,     kShown,  kNotOffered},
    {"toolIcons[4]",    "L4_Panel_btn4.png",      "toolCells[4]",   {62, 60},         0,  1,     kShown,  kNotOffered},
    {"toolIcons[5]",    "L4_Panel_btn5.png",      "toolCells[5]",   {62, 60},         0,  1,     kShown,  kNotOffered},
    {"toolIcons[6]",    "L4_Panel_btn6.png",      "toolCells[6]",   {62, 60},         0,  1,     kShown,  kNotOffered},
    // The tools wait off screen on the right; the tray waits on the left,
    // under the other tools, and slides in when its cell is tapped.
    {"toolSprites[1]",  "L4_dress1.png",          kLayer,           kOffScreen,       12, 0.5f},
    {"toolSprites[2]",  "L4_roomal.png",          kLayer,           kOffScreen,       12},
    {"toolSprites[3]",  "L4_bottol.png",          kLayer,           {-800, 493},      9},
    {"toolSprites[4]",  "L4_Panel_btn4.png",      kLayer,           kOffScreen,       12},
    {"toolSprites[5]",  "L4_bottal.png",          kLayer,           kOffScreen,       12, 1,     kShown,  255,         45},
    {"toolSprites[6]",  "L4_roomal.png",          kLayer,           kOffScreen,       12},
    {"injectionSprite", "L4_injection.png",       "toolSprites[3]", {140, 540},       0,  1,     kShown,  255,         10,       kNotFlipped, kHangs},
    {"oilDrops[1]",     "L4_bottal_drop.png",     "toolSprites[5]", {4, 133},         0,  1,     kHidden},
    {"oilDrops[2]",     "L4_bottal_drop.png",     "toolSprites[5]", {4, 133},         0,  1,     kHidden},
    {"oilDrops[3]",     "L4_bottal_drop.png",     "toolSprites[5]", {4, 133},         0,  1,     kHidden},
};
// clang-format on

constexpr Vec2 kRingStart{217, 450};
constexpr int kRingZ = 10;

// ============================================================================
// 2. Timings (seconds), places and sounds
// ============================================================================

constexpr Vec2 kRubPath[] = {{418, 316}, {413, 264}, {381, 297}};  // the rub hand circles the belly
constexpr float kRubPathStep = 0.5f;
constexpr float kMomBlinkEvery = 2.0f;
constexpr float kBabyBlinkEvery = 2.2f;

constexpr float kHeartsInTime = 1.0f;  // the bar slides in for a wipe
constexpr int kWipeThreshold = 255;    // a wipe's hearts count down from the full layer
constexpr float kPageUnfoldTime = 0.3f;
constexpr Vec2 kPointerAtBelly{132, 311};

constexpr float kAfterDressOn = 1.0f;
constexpr float kDressFrameTime = 0.1f;
constexpr scenekit::PicturePattern<1> kDressPicture{"L4_dress%d.png"};
constexpr float kAfterDressTap = 1.0f;

constexpr Vec2 kTrayIn{84, 493};
constexpr float kTraySlideTime = 0.7f;
constexpr Vec2 kInjectionIn{150, 544};
constexpr float kInjectionPushTime = 0.5f;
constexpr float kInjectionStraightenTime = 0.3f;
constexpr float kAfterInjection = 1.0f;

constexpr float kBandageGrowTime = 0.2f;
constexpr float kAfterBandage = 0.7f;

constexpr Vec2 kBottleOverBelly{461, 360};
constexpr Vec2 kDropFallsTo{4, 61};  // in the bottle's space
constexpr float kBottlePourTime = 2.0f;
constexpr float kBottleHomeTime = 0.5f;
constexpr float kBottleTipBackTime = 0.2f;
constexpr float kBottleTilt = 45;
constexpr float kCreamHeartsInTime = 0.5f;

// The finale, each on its own sprite, from the call of step 9.
constexpr float kPanelGoneX = 1500;
constexpr float kPanelLeaveTime = 0.5f;
constexpr float kBehindTheCloth = 2.0f;  // tray, bandage and newborn change while covered
constexpr float kTrayGoneX = -500;
constexpr float kTrayLeaveTime = 0.5f;
constexpr float kClothComes = 1.0f;
constexpr Vec2 kClothCovers{1, 500};
constexpr float kClothSweepTime = 1.0f;
constexpr float kClothStays = 3.0f;
constexpr Vec2 kClothGone{-1500, 500};
constexpr float kCryToDone = 2.0f;
constexpr Vec2 kBabyClothIn{206, 484};
constexpr Vec2 kBabyIn{211, 495};
constexpr float kBabySlideTime = 0.7f;
constexpr float kMomMoves = 2.2f;
constexpr Vec2 kMomAside{527, 371};
constexpr float kMomMoveTime = 0.5f;
constexpr float kTearWells = 0.3f;
constexpr float kTearFalls = 0.2f;

constexpr const char* kCrySound = "baby_cry.mp3";
constexpr const char* kPinkDressAfter = "L4_PinkDress2.png";
constexpr const char* kCryingFace = "L4_drop2.png";

}  // namespace

// ============================================================================
// 3. The step table and the phase table
// ============================================================================

// What SetNextTool(n) sets up for steps 1 to 8. A delayed offer turns touch
// on again (a dragged tool's landing turned it off) before the hint.
struct Level4_BabyBorn::StepRow {
    Vec2 hint;                 // hintStart
    float rotation;            // hintRotation
    Vec2 target;               // targetPos and targetMarker
    std::optional<Vec2> ring;  // targetRing; none: left where it was
    int phase;                 // 0: unchanged (a sub-step of the phase)
    conventions::Hint type;    // the hint
    float delay;               // 0: the offer at once, with touch as it is
    int offers;                // the icon offered with the hint; 0: none
    bool hearts;               // a wipe begins: the bar slides in, counting from the full layer
    Step extra;                // the step's own part, after the rest; none: nothing
};

// What a phase's tool does: dragged onto a target (the probe must meet the
// marker), wiped over it (the tool's own box must), or tapped.
enum class Use { None, Drop, Wipe, Tap };

struct Level4_BabyBorn::PhaseRow {
    Use use;
    Step atGoal;  // a dropped tool's landing; a wipe's check for being done
};

using L4 = Level4_BabyBorn;
using conventions::Hint;

// clang-format off
const L4::StepRow L4::kSteps[] = {
    {},
    // hint        rotation  target      ring             phase  type         delay  offers  hearts  extra
    {{500, 730},   -200,     {364, 358}, Vec2{364, 358},  1,     Hint::Right, 0,     0,      false,  nullptr},             // the dress
    {{500, 430},   -130,     {496, 322}, std::nullopt,    0,     Hint::Down,  1.2f,  0,      false,  nullptr},             // tap the dress
    {{500, 550},   -200,     {372, 765}, std::nullopt,    2,     Hint::Right, 0,     2,      true,   nullptr},             // the cloth
    {{500, 380},   -200,     {372, 765}, std::nullopt,    3,     Hint::Right, 0,     3,      false,  nullptr},             // the tray
    {{116, 299},   -130,     {110, 186}, std::nullopt,    0,     Hint::Down,  1.2f,  0,      false,  &L4::trayArrived},    // tap the injection
    {{500, 730},   -200,     {207, 208}, Vec2{207, 208},  4,     Hint::Right, 1.2f,  4,      false,  &L4::turnPanelPage},  // the bandage
    {{500, 550},   -200,     {376, 357}, Vec2{376, 357},  5,     Hint::Right, 1.2f,  5,      false,  nullptr},             // the oil
    {{500, 380},   -200,     {377, 327}, std::nullopt,    6,     Hint::Right, 1.0f,  6,      true,   &L4::readyLastCloth}, // the cloth again
};

const L4::PhaseRow L4::kPhases[] = {
    {Use::None, nullptr},
    {Use::Drop, &L4::putDressOn},
    {Use::Wipe, &L4::faceWiped},
    {Use::Tap,  nullptr},
    {Use::Drop, &L4::putBandageOn},
    {Use::Drop, &L4::dropOil},
    {Use::Wipe, &L4::creamWiped},
};
// clang-format on

// ============================================================================
// 4. Creation
// ============================================================================

engine::Scene* Level4_BabyBorn::createScene() { return createSceneOf<Level4_BabyBorn>(); }

Level4_BabyBorn::Level4_BabyBorn() : ActivityScene("Level4_BabyBorn") {
    drag.stopsEffects = true;  // a cloth let go stops its rub sound
}

void Level4_BabyBorn::createLevelSprites() {
    Built built(this);
    built.add(kGuides);
    pointerHand = built.sprite("pointerHand");
    rubHand = built.sprite("rubHand");
    drag.createTargetRing(kRingStart, kRingZ, kHidden);
    fingerRub.setUp(this, backgroundSprite, rubHand, heartBar);
}

void Level4_BabyBorn::buildFromTables() {
    Built built(this);
    built.add(kPlayArea);
    heartBar.build(this, 0);

    momBody = built.sprite("momBody");
    momBlink = built.sprite("momBlink");
    faceDrops = built.sprite("faceDrops");
    pinkDress = built.sprite("pinkDress");
    dressLayer = built.sprite("dressLayer");
    for (int k = 0; k < kCreams; ++k) creamLayers[k] = built.sprite("creamLayers", k);
    bandageSprite = built.sprite("bandageSprite");
    babyBackCloth = built.sprite("babyBackCloth");
    babyBody = built.sprite("babyBody");
    babyBlink = built.sprite("babyBlink");
    babyTear = built.sprite("babyTear");
    coverCloth = built.sprite("coverCloth");
    toolPanel = built.sprite("toolPanel");
    for (int i = 1; i <= kTools; ++i) {
        toolCells[i] = built.sprite("toolCells", i);
        toolIcons[i] = built.sprite("toolIcons", i);
        toolSprites[i] = built.sprite("toolSprites", i);
    }
    injectionSprite = built.sprite("injectionSprite");
    for (int k = 1; k <= kDrops; ++k) oilDrops[k] = built.sprite("oilDrops", k);
}

void Level4_BabyBorn::startIdleMotions() {
    pointerHand->runAction(nudging(pointerHand->getPosition()));
    rubHand->runAction(circling(kRubPath, kRubPathStep));
    momBlink->runAction(blinking(kMomBlinkEvery));
    babyBlink->runAction(blinking(kBabyBlinkEvery));
}

void Level4_BabyBorn::create_playarea() {
    buildFromTables();
    startIdleMotions();
    toolIcons[1]->setOpacity(kOffered);
    SetNextTool(1);
}

// ============================================================================
// 5. Steps
// ============================================================================

void Level4_BabyBorn::SetNextTool(int n) {
    if (n == kFinale) {
        startFinale();
        return;
    }
    if (n < 1 || n >= kFinale) return;

    const StepRow& row = kSteps[n];
    hintStart = row.hint;
    hintRotation = row.rotation;
    if (row.ring) {
        drag.setTarget(row.target, *row.ring);
    } else {
        drag.setTarget(row.target);
    }
    if (row.phase != 0) phase = row.phase;
    if (row.hearts) {
        heartThreshold = kWipeThreshold;
        heartBar.slideIn(kHeartsInTime);
    }
    if (row.extra) (this->*row.extra)();

    if (row.delay > 0) {
        runAction(seq({wait(row.delay), call([this, n] {
                           TouchOn();
                           offer(n);
                       })}));
    } else {
        offer(n);
    }
}

void Level4_BabyBorn::offer(int step) {
    const StepRow& row = kSteps[step];
    PlayIndication(row.type);
    if (row.offers != 0) toolIcons[row.offers]->setOpacity(kOffered);
}

// Page one folds at once (a scale of 0 s, so no shrink is seen); page two
// unfolds on the same spots.
void Level4_BabyBorn::turnPanelPage() {
    for (int i = 1; i <= 3; ++i) toolCells[i]->runAction(scaleTo(0, 0));
    for (int i = 4; i <= 6; ++i) toolCells[i]->runAction(scaleTo(kPageUnfoldTime, 1));
}

// The injection's turn: the dress tap already counted the marker down once;
// the tray's arrival says so again.
void Level4_BabyBorn::trayArrived() { targetMarker->setOpacity(conventions::kSubStep1); }

// The hearts of the cream rub go, and the pointing hand waits at the belly
// for the last cloth; it shows once the cloth is picked.
void Level4_BabyBorn::readyLastCloth() {
    heartBar.hideAll();
    pointerHand->stopAllActions();
    pointerHand->setPosition(kPointerAtBelly);
    pointerHand->runAction(nudging(kPointerAtBelly));
}

void Level4_BabyBorn::celebrateThen(int next) {
    completionPos = targetMarker->getPosition();
    SetToolPlist();
    SetNextTool(next);
}

// ============================================================================
// 6. Touch
// ============================================================================

bool Level4_BabyBorn::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;

    touchPanel();
    if (tapDress() || tapInjection() || touchBelly()) return true;
    if (!handleMenuButton()) handleMoreAppsButton();
    return true;
}

// Every cell under the finger whose icon is offered answers, in order: the
// tray is called in, any other tool is picked up.
void Level4_BabyBorn::touchPanel() {
    const Vec2 onPanel = touchIn(toolPanel);
    for (int i = 1; i <= kTools; ++i) {
        if (!toolCells[i]->getBoundingBox().containsPoint(onPanel)) continue;
        if (toolIcons[i]->getOpacity() <= kNotOffered) continue;
        playTap();
        if (kPhases[i].use == Use::Tap) {
            callTray();
        } else {
            pickUp(i);
        }
    }
}

void Level4_BabyBorn::pickUp(int tool) {
    activeTool = tool;
    engine::Sprite* guide = kPhases[tool].use == Use::Wipe ? pointerHand : drag.targetRing;
    drag.pick({toolSprites[tool], toolIcons[tool], guide}, touchPos);
}

// The tray slides in carrying the injection; its icon stays on show, dimmed.
void Level4_BabyBorn::callTray() {
    handSprite->setVisible(false);
    toolIcons[3]->setOpacity(kNotOffered);
    toolSprites[3]->runAction(seq({moveTo(kTraySlideTime, kTrayIn), call([this] { SetNextTool(5); })}));
}

// A tap answers within the reach a drop has (the probe under the finger
// meeting the marker) and anywhere on the picture the hint points at: the
// marker alone is a 29-point square a child's finger easily misses.
bool Level4_BabyBorn::tappedOn(engine::Sprite* picture) {
    return drag.reaches(touchPos) || picture->getBoundingBox().containsPoint(touchIn(picture->getParent()));
}

bool Level4_BabyBorn::tapDress() {
    if (targetMarker->getOpacity() != kOffered || !dressLayer->isVisible() || phase != 1) return false;
    if (!tappedOn(dressLayer)) return false;
    handSprite->setVisible(false);
    targetMarker->setOpacity(conventions::kSubStep1);
    dressLayer->runAction(seq({frames({kDressPicture.format(2), kDressPicture.format(3)}, kDressFrameTime),
                               wait(kAfterDressTap), call([this] { SetNextTool(3); })}));
    return true;
}

// The injection answers once its tray has come to a stop beside the mother:
// until then the marker still lies on her face, where the cloth was wiped.
bool Level4_BabyBorn::tapInjection() {
    if (targetMarker->getOpacity() != conventions::kSubStep1 || toolIcons[3]->getOpacity() == kOffered ||
        phase != 3 || toolSprites[3]->getNumberOfRunningActions() > 0)
        return false;
    if (!tappedOn(injectionSprite)) return false;
    handSprite->setVisible(false);
    targetMarker->setOpacity(conventions::kSubStep2);
    injectionSprite->runAction(
        seq({spawn({moveTo(kInjectionPushTime, kInjectionIn), rotateTo(kInjectionStraightenTime, 0)}),
             wait(kAfterInjection), call([this] { SetNextTool(6); })}));
    return true;
}

// A rub of the belly begins with a fresh touch on it (the first cream's
// picture) while the rub hand shows.
bool Level4_BabyBorn::touchBelly() {
    return fingerRub.arm(creamLayers[0], toolIcons[5], touchWorld,
                         phase == 5 && creamLayers[2]->getOpacity() != 255);
}

void Level4_BabyBorn::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;

    if (!drag.dragging()) {
        rubCream();
        return;
    }
    const PhaseRow& row = kPhases[phase];
    if (row.use == Use::Drop) {
        if (!drag.follow(touchPos, {0, 0})) return;
        drag.land();
        TouchOff();
        toolIcons[activeTool]->setOpacity(kNotOffered);  // it stays hidden
        (this->*row.atGoal)();
    } else if (row.use == Use::Wipe) {
        drag.follow(touchPos);
        if (!DragKit::meets(drag.tool(), targetMarker)) return;
        wipeStep();
        (this->*row.atGoal)();
    }
}

void Level4_BabyBorn::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    logTouch();
    drag.release();
    fingerRub.lift();
}

// ============================================================================
// 7. The tools at their goal
// ============================================================================

void Level4_BabyBorn::putDressOn() {
    drag.tool()->setVisible(false);
    pinkDress->setVisible(false);
    dressLayer->setVisible(true);
    dressLayer->runAction(seq({wait(kAfterDressOn), call([this] { celebrateThen(2); })}));
}

// One step of a cloth over its target: the rub sound, now and then, and the
// layer under it a little fainter.
void Level4_BabyBorn::wipeStep() {
    rubkit::playRubSound(backgroundSprite);
    engine::Sprite* wiped = phase == 2 ? faceDrops : creamLayers[2];
    if (rubkit::wipeStep(wiped)) ProgressAction();
}

void Level4_BabyBorn::faceWiped() {
    if (faceDrops->getOpacity() != 0 || faceDrops->getTag() == kTagActive) return;
    faceDrops->setTag(kTagActive);
    engine::audio().stopAllEffects();
    clothHomeThen(4);
}

// The rub sound is left to finish here.
void Level4_BabyBorn::creamWiped() {
    engine::Sprite* cream = creamLayers[2];
    if (cream->getOpacity() != 0 || !cream->isVisible()) return;
    cream->setVisible(false);
    clothHomeThen(kFinale);
}

void Level4_BabyBorn::clothHomeThen(int next) {
    heartBar.slideOut();
    drag.returnHome([this, next] { celebrateThen(next); });  // the pointing hand hides
}

void Level4_BabyBorn::putBandageOn() {
    drag.tool()->setVisible(false);
    bandageSprite->setVisible(true);
    bandageSprite->setScale(0);
    bandageSprite->runAction(scaleTo(kBandageGrowTime, 1));
    bandageSprite->runAction(seq({wait(kAfterBandage), call([this] { celebrateThen(7); })}));
}

// The bottle stands over the belly and lets three drops fall, each making
// the first cream a third more opaque; then it goes home and the finger's
// rub begins.
void Level4_BabyBorn::dropOil() {
    engine::Sprite* bottle = drag.tool();
    bottle->setPosition(kBottleOverBelly);
    bottle->setRotation(0);
    rubkit::pourDrops(oilDrops + 1, kDrops, kDropFallsTo, creamLayers[0]);
    const int tool = activeTool;
    bottle->runAction(
        seq({wait(kBottlePourTime),
             spawn({moveTo(kBottleHomeTime, drag.dragHome), rotateTo(kBottleTipBackTime, kBottleTilt)}),
             hide(), call([this, tool] {
                 toolIcons[tool]->setVisible(true);
                 toolIcons[tool]->setOpacity(kNotOffered);
                 completionPos = targetMarker->getPosition();
                 SetToolPlist();
                 TouchOn();
                 fingerRub.offer(heartThreshold, 0, kCreamHeartsInTime);
             })}));
}

// One step of the finger's rub, at most once per 0.01 s and only while the
// finger is on the belly: the first cream gives way to the second, the
// second to the third (the step that fills the second starts the third).
void Level4_BabyBorn::rubCream() {
    engine::Sprite* first = creamLayers[0];
    engine::Sprite* second = creamLayers[1];
    engine::Sprite* third = creamLayers[2];
    if (!fingerRub.step(first, toolIcons[5], touchWorld)) return;

    using conventions::lowered;
    using conventions::raised;
    if (second->getOpacity() != 255 && second->getTag() != kTagActive) {
        second->setOpacity(raised(second->getOpacity()));
        first->setOpacity(lowered(first->getOpacity()));
        ProgressAction();
    }
    if (second->getOpacity() == 255) second->setTag(kTagActive);
    if (second->getTag() == kTagActive && third->getOpacity() != 255) {
        third->setOpacity(raised(third->getOpacity()));
        second->setOpacity(lowered(second->getOpacity()));
        ProgressAction();
    }
    if (third->getOpacity() == 255 && third->getTag() != kTagActive) {
        fingerRub.finish(third, [this] { celebrateThen(8); });
    }
}

// ============================================================================
// 8. The hearts
// ============================================================================

void Level4_BabyBorn::ProgressAction() {
    switch (phase) {
        case 2:
            heartBar.fade(faceDrops->getOpacity(), heartThreshold);
            break;
        case 5:
            creamHearts();
            break;
        case 6:
            heartBar.fade(creamLayers[2]->getOpacity(), heartThreshold);
            break;
        default:
            break;
    }
}

// The threshold climbs with the hearts shown: 10 a heart while the second
// cream rises, back to 0 at the seventh, then 15 a heart while the third
// rises.
void Level4_BabyBorn::creamHearts() {
    constexpr int kLastOfSecond = 6;
    constexpr int kLastOfThird = 13;
    const int second = creamLayers[1]->getOpacity();
    for (int k = 0; k <= kLastOfSecond; ++k) {
        if (heartThreshold < second && !heartBar.isShown(k)) {
            heartBar.show(k);
            heartThreshold = k == kLastOfSecond ? 0 : heartThreshold + 10;
        }
    }
    const int third = creamLayers[2]->getOpacity();
    for (int k = kLastOfSecond + 1; k <= kLastOfThird; ++k) {
        if (heartThreshold < third && !heartBar.isShown(k)) {
            heartBar.show(k);
            heartThreshold += 15;
        }
    }
    if (heartBar.isShown(kLastOfThird) && third == 255) heartBar.show(heartBar.lastIndex());
}

// ============================================================================
// 9. The finale
// ============================================================================

// The cloth covers the room from 2.0 s to 5.0 s: behind it the tray and the
// bandage go, the newborn slides in and the mother steps aside in her pink
// dress. The cloth leaves at 6.0 s, the newborn cries, and 2.0 s later the
// level is done.
void Level4_BabyBorn::startFinale() {
    toolPanel->runAction(moveTo(kPanelLeaveTime, {kPanelGoneX, toolPanel->getPositionY()}));
    engine::Sprite* tray = toolSprites[3];
    tray->runAction(seq({wait(kBehindTheCloth), moveTo(kTrayLeaveTime, {kTrayGoneX, tray->getPositionY()})}));
    bandageSprite->runAction(seq({wait(kBehindTheCloth), hide()}));
    coverCloth->runAction(seq({wait(kClothComes), moveTo(kClothSweepTime, kClothCovers), wait(kClothStays),
                               moveTo(kClothSweepTime, kClothGone), call([this] { cry(); }), wait(kCryToDone),
                               call([this] { finishLevel(); })}));
    babyBackCloth->runAction(seq({wait(kBehindTheCloth), moveTo(kBabySlideTime, kBabyClothIn)}));
    babyBody->runAction(seq({wait(kBehindTheCloth), moveTo(kBabySlideTime, kBabyIn)}));
    momBody->runAction(seq({wait(kMomMoves), moveTo(kMomMoveTime, kMomAside)}));
    pinkDress->runAction(seq({wait(kMomMoves), call([this] {
                                  pinkDress->setTexture(kPinkDressAfter);
                                  pinkDress->setVisible(true);
                                  dressLayer->setVisible(false);
                              })}));
}

void Level4_BabyBorn::cry() {
    babyTear->setVisible(true);
    babyTear->runAction(seq({wait(kTearWells), call([this] {
                                 babyTear->setTexture(kCryingFace);
                                 playEffect(kCrySound);
                             }),
                             wait(kTearFalls), hide()}));
}
