// Level 1, the mother's check-up.
//
// Index of this file:
//   1. Layout tables: the scene's sprites and labels, the phase table
//   2. Timings and sounds
//   3. Creation: factory, level sprites, play area
//   4. Phases: SetNextTool, the offer of a tool, the finale
//   5. Touch: the panel, the drag (on the drag kit)
//   6. Drag tools in use: stethoscope, thermometer, glass of water
//   7. Tap tools: oximeter, heart monitor, scanner; the two readings

#include "scenes/levels/Level1_MomCheckUp.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/GameState.h"
#include "scenes/framework/Actions.h"
#include "scenes/framework/Layout.h"

using engine::Vec2;
using namespace actions;
using namespace layout;

namespace {

// ============================================================================
// 1. Layout tables
// ============================================================================

constexpr Vec2 kHangs{0.5f, 0.9f};     // the stethoscope hangs from its top
constexpr Vec2 kProbeTip{0.2f, 1.0f};  // the scanner's probe is held at its tip
using conventions::kNotOffered;
using conventions::kOffered;

constexpr engine::Color3B kInk{0, 0, 0};
constexpr Vec2 kOffScreen{3840, 512};
constexpr Vec2 kMonitorHome{108, 1698};  // above the screen, the monitor slides down from here

// clang-format off
// In the order they are added: children of the layer at equal z draw in it.
const SpriteRow kSprites[] = {
    // name             picture                  parent            place          z   scale  visible  opacity      rotation  flipped      anchor
    {"momBody",         "L1_mom.png",            kLayer,           {377, 224}},
    {"momEyes",         "L1_Eyeopen.png",        "momBody",        {382, 1368}},
    {"momBlink",        "mom_Eye-close_new.png", "momBody",        {382, 1369},   0,  1,     kHidden},
    {"momLip",          "L1_close_lip.png",      "momBody",        {383, 1303}},
    {"toolPanel",       "L3_Panal_Left.png",     kLayer,           {669, 545},    10},
    // Page one holds tools 1 to 3; page two (4 to 6) lies on the same spots, folded to scale 0.
    {"toolCells[1]",    "L3_Tool_Bar.png",       "toolPanel",      {kHalfW, 421}},
    {"toolCells[2]",    "L3_Tool_Bar.png",       "toolPanel",      {kHalfW, 259}},
    {"toolCells[3]",    "L3_Tool_Bar.png",       "toolPanel",      {kHalfW, 91}},
    {"toolCells[4]",    "L3_Tool_Bar.png",       "toolPanel",      {kHalfW, 421}, 0,  0},
    {"toolCells[5]",    "L3_Tool_Bar.png",       "toolPanel",      {kHalfW, 259}, 0,  0},
    {"toolCells[6]",    "L3_Tool_Bar.png",       "toolPanel",      {kHalfW, 91},  0,  0},
    {"toolIcons[1]",    "L1_PanelBtn1.png",      "toolCells[1]",   {62, 60},      0,  1,     kShown,  kNotOffered},
    {"toolIcons[2]",    "L1_PanelBtn2.png",      "toolCells[2]",   {62, 60},      0,  1,     kShown,  kNotOffered},
    {"toolIcons[3]",    "L1_PanelBtn3.png",      "toolCells[3]",   {62, 60},      0,  1,     kShown,  kNotOffered},
    {"toolIcons[4]",    "L1_PanelBtn4.png",      "toolCells[4]",   {62, 60},      0,  1,     kShown,  kNotOffered},
    {"toolIcons[5]",    "L1_PanelBtn5.png",      "toolCells[5]",   {62, 60},      0,  1,     kShown,  kNotOffered},
    {"toolIcons[6]",    "L1_PanelBtn6.png",      "toolCells[6]",   {62, 60},      0,  1,     kShown,  kNotOffered},
    {"toolSprites[1]",  "L1_usetool1.png",       kLayer,           kOffScreen,    12, 1,     kShown,  255,         0,        kNotFlipped, kHangs},
    {"toolSprites[2]",  "L1_usetool2.png",       kLayer,           kOffScreen,    12},
    {"toolSprites[3]",  "L1_usetool3.png",       kLayer,           kOffScreen,    12},
    {"toolSprites[4]",  "L1_usetool4.png",       kLayer,           kMonitorHome,  12},
    {"toolSprites[5]",  "L1_usetool5.png",       kLayer,           kOffScreen,    12},
    {"toolSprites[6]",  "L1_usetool6.png",       kLayer,           kOffScreen,    12},
    {"heartbeatSprite", "L1_heatbit.png",        "toolSprites[4]", {98, 87}},
    {"toolOneCopy",     "L1_usetool1.png",       kLayer,           {417, -523},   12, 1,     kShown,  255,         0,        kNotFlipped, kHangs},
    {"glassSprite",     "L1_Glass_1.png",        kLayer,           {-377, 681},   12},
    {"oximeterBox",     "L1_Box.png",            kLayer,           {384, 512},    0,  0},
    {"oximeterHand",    "L1_Hand_2.png",         "oximeterBox",    {223, 441}},
    {"oximeterTool",    "L1_usetool3.png",       "oximeterBox",    {229, 190}},
    {"machineSprite",   "L1_Machin.png",         kLayer,           {-1500, 485}},
    {"sonogramSprite",  "L1_image.png",          "machineSprite",  {100, 197},    0,  1,     kShown,  0},
    {"probeSprite",     "L1_usetool6.png",       "machineSprite",  {215, 118},    -1, 1,     kShown,  255,         0,        kNotFlipped, kProbeTip},
};
// clang-format on

// clang-format off
// The readings, in the seven-segment font, black.
const LabelRow kLabels[] = {
    // name            text     size  colour  parent            place        z  visible
    {"tempLabel",      "00",    18,   kInk,   "toolSprites[2]", {85, 140}},
    {"readingLabelA",  "00",    60,   kInk,   "oximeterBox",    {224, 256}},
    {"readingLabelB",  "00",    60,   kInk,   "oximeterBox",    {223, 197}},
    {"pulseLabel",     "P-155", 40,   kInk,   "oximeterBox",    {225, 137},  0, kHidden},
};
// clang-format on

enum class Kind { Drag, Tap };

constexpr float kHintRotation = -200;
constexpr int kFinale = 7;
constexpr Vec2 kRingStart{217, 450};
constexpr int kRingZ = 11;

// The scanner's probe sweeps the belly along these points, one move each.
const Vec2 kScanPath[] = {
    {224, 118}, {224, 100}, {200, 118}, {224, 100}, {224, 118},
    {153, 100}, {224, 118}, {153, 118}, {215, 118},
};

constexpr Vec2 kGlassAway{-377, 681};
constexpr Vec2 kGlassAtLips{377, 681};
constexpr Vec2 kMachineAtBed{107, 485};
constexpr float kPanelGoneX = 1200;

// ============================================================================
// 2. Timings (seconds) and sounds
// ============================================================================

constexpr float kOfferDelay = 1.2f;   // a phase's end to the next tool's offer
constexpr float kReturnTime = 0.7f;   // a used tool back to its cell
constexpr float kPagePopTime = 0.2f;  // page two of the panel unfolds
constexpr float kPanelLeaveTime = 0.5f;
constexpr float kBlinkEvery = 2.0f;

constexpr float kSlideTime = 0.7f;  // monitor, stethoscope copy, glass, machine
constexpr float kSlideDistance = 800;

constexpr float kListenTime = 3.0f;  // stethoscope on the belly
constexpr float kThermometerHold = 8.0f;
constexpr float kTempStep = 0.2f;
constexpr int kTempLast = 30;

constexpr float kBoxOpenTime = 0.5f;
constexpr float kOxStep = 0.1f;
constexpr int kPulseShownAt = 20;  // readingLabelA stops here and the pulse appears
constexpr int kOxLast = 98;        // readingLabelB stops here
constexpr float kBoxHold = 1.0f;
constexpr float kBoxCloseTime = 0.3f;
constexpr float kAfterBoxClosed = 0.5f;

constexpr float kMonitorWatch = 4.0f;

constexpr float kGlassShrinkTime = 0.3f;  // the glass tool folds away as the real glass comes
constexpr float kDrinkTime = 1.0f;

constexpr float kScanMoveTime = 0.7f;
constexpr float kScanTail = 0.5f;
constexpr float kSonogramFadeTime = 5.0f;
constexpr float kMachineLeaveTime = 1.0f;

constexpr const char* kHeartbeatSound = "heartbeat.mp3";
constexpr const char* kTempGunSound = "temp_gun.mp3";
constexpr const char* kOximeterSound = "Pulse_Oximeter.mp3";
constexpr const char* kDrinkSound = "mom_drink.mp3";
constexpr const char* kSonogramSound = "sonogrambaby.mp3";
constexpr const char* kLipClosed = "L1_close_lip.png";
constexpr const char* kLipOpen = "L1_Open_Lip.png";
constexpr const char* kGlassFull = "L1_Glass_1.png";
constexpr const char* kGlassDrinking = "L1_Glass_2.png";

std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, n < 10 ? "0%d" : "%d", n);
    return text;
}

}  // namespace

// What a phase's tool is and does. Tool n is offered in phase n.
struct Level1_MomCheckUp::PhaseRow {
    Kind kind;
    Vec2 hint;                   // hintStart of the nudging hand
    std::optional<Vec2> target;  // targetRing / targetMarker; none: left where it was
    Vec2 probe;                  // touchProbe relative to the finger while dragging
    Vec2 placed;                 // where a dragged tool is fixed on a hit
    Vec2 completion;             // completionPos of the phase's burst
    Step onPick;                 // a tap tool's play; what a drag tool's pick adds
    Step onLand;                 // a drag tool's use, once it is fixed on the mother
    Step onMiss;                 // what a drag tool let go off target undoes
};

using L1 = Level1_MomCheckUp;

// clang-format off
const L1::PhaseRow L1::kPhases[] = {
    {},
    // kind      hint        target          probe      placed      completion  on pick                 on land               on miss
    {Kind::Drag, {500, 730}, Vec2{330, 599}, {-25, 50}, {361, 536}, {384, 512}, nullptr,                &L1::listenToHeart,   nullptr},
    {Kind::Drag, {500, 550}, Vec2{415, 833}, {-30, 60}, {467, 778}, {415, 833}, nullptr,                &L1::takeTemperature, nullptr},
    {Kind::Tap,  {500, 410}, std::nullopt,   {},        {},         {393, 392}, &L1::startOximeter,     nullptr,              nullptr},
    {Kind::Tap,  {500, 730}, Vec2{330, 599}, {},        {},         {384, 512}, &L1::startHeartMonitor, nullptr,              nullptr},
    {Kind::Drag, {500, 550}, Vec2{379, 723}, {0, 0},    {379, 723}, {374, 723}, &L1::openLips,          &L1::drinkWater,      &L1::closeLips},
    {Kind::Tap,  {500, 410}, std::nullopt,   {},        {},         {384, 512}, &L1::startScanner,      nullptr,              nullptr},
};
// clang-format on

bool L1::isDragPhase() const { return phase >= 1 && phase <= kTools && kPhases[phase].kind == Kind::Drag; }

// ============================================================================
// 3. Creation
// ============================================================================

engine::Scene* Level1_MomCheckUp::createScene() { return createSceneOf<Level1_MomCheckUp>(); }

Level1_MomCheckUp::Level1_MomCheckUp() : ActivityScene("Level1_MomCheckUp") {
    // Only the touch's start is held off under the exit popup here: a tool
    // already carried goes on following the finger, and may land, under it.
    drag.goesOnUnderPopup = true;
    drag.onRelease = [this] {
        if (!isDragPhase()) return;
        if (Step undo = kPhases[phase].onMiss) (this->*undo)();
    };
}

void Level1_MomCheckUp::createLevelSprites() { drag.createTargetRing(kRingStart, kRingZ, kHidden); }

void Level1_MomCheckUp::buildFromTables() {
    Built built(this);
    built.add(kSprites).add(kLabels);
    momBody = built.sprite("momBody");
    momEyes = built.sprite("momEyes");
    momBlink = built.sprite("momBlink");
    momLip = built.sprite("momLip");
    toolPanel = built.sprite("toolPanel");
    for (int i = 1; i <= kTools; ++i) {
        toolCells[i] = built.sprite("toolCells", i);
        toolIcons[i] = built.sprite("toolIcons", i);
        toolSprites[i] = built.sprite("toolSprites", i);
    }
    heartbeatSprite = built.sprite("heartbeatSprite");
    toolOneCopy = built.sprite("toolOneCopy");
    glassSprite = built.sprite("glassSprite");
    oximeterBox = built.sprite("oximeterBox");
    machineSprite = built.sprite("machineSprite");
    sonogramSprite = built.sprite("sonogramSprite");
    probeSprite = built.sprite("probeSprite");
    tempLabel = built.label("tempLabel");
    readingLabelA = built.label("readingLabelA");
    readingLabelB = built.label("readingLabelB");
    pulseLabel = built.label("pulseLabel");
}

void Level1_MomCheckUp::create_playarea() {
    buildFromTables();
    momBlink->runAction(blinking(kBlinkEvery));
    toolIcons[1]->setOpacity(kOffered);
    SetNextTool(1);
}

// ============================================================================
// 4. Phases
// ============================================================================

void Level1_MomCheckUp::SetNextTool(int n) {
    if (n == kFinale) {
        toolPanel->runAction(moveTo(kPanelLeaveTime, {kPanelGoneX, toolPanel->getPositionY()}));
        finishLevel();
        return;
    }
    if (n < 1 || n > kTools) return;

    const PhaseRow& row = kPhases[n];
    hintStart = row.hint;
    hintRotation = kHintRotation;
    if (n >= 2) stepCount = 0;
    if (row.target) {
        if (n == 4) toolSprites[4]->setPosition(kMonitorHome);
        drag.setTarget(*row.target, *row.target);
    }
    phase = n;
    if (n == 4) {
        for (int i = 1; i <= 3; ++i) toolCells[i]->setScale(0);
        for (int i = 4; i <= 6; ++i) toolCells[i]->runAction(scaleTo(kPagePopTime, 1));
    }
    if (n == 1) {
        PlayIndication(conventions::Hint::Right);
    } else {
        runAction(seq({wait(kOfferDelay), call([this, n] { offerTool(n); })}));
    }
}

void Level1_MomCheckUp::offerTool(int tool) {
    TouchOn();
    PlayIndication(conventions::Hint::Right);
    toolIcons[tool]->setOpacity(kOffered);
}

void Level1_MomCheckUp::finishPhase(int n) {
    completionPos = kPhases[n].completion;
    SetToolPlist();
    SetNextTool(n + 1);
}

// ============================================================================
// 5. Touch
// ============================================================================

bool Level1_MomCheckUp::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;

    const Vec2 onPanel = touchIn(toolPanel);
    for (int i = 1; i <= kTools; ++i) {
        if (!toolCells[i]->getBoundingBox().containsPoint(onPanel)) continue;
        if (toolIcons[i]->getOpacity() <= kNotOffered) continue;
        playTap();
        const PhaseRow& row = kPhases[i];
        if (row.kind == Kind::Drag) pickUpTool(i);
        if (row.onPick) (this->*row.onPick)();
    }
    if (!handleMenuButton()) handleMoreAppsButton();
    return true;
}

void Level1_MomCheckUp::pickUpTool(int tool) {
    activeTool = tool;
    engine::Sprite* ring = isDragPhase() ? drag.targetRing : nullptr;
    drag.pick({toolSprites[tool], toolIcons[tool], ring}, touchPos);
}

void Level1_MomCheckUp::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (!drag.dragging() || !isDragPhase()) return;
    const PhaseRow& row = kPhases[phase];
    if (!drag.follow(touchPos, row.probe)) return;
    drag.land();
    toolIcons[activeTool]->setOpacity(kNotOffered);
    drag.tool()->setPosition(row.placed);
    (this->*row.onLand)();
}

void Level1_MomCheckUp::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    logTouch();
    drag.release();
}

void Level1_MomCheckUp::openLips() { momLip->setTexture(kLipOpen); }
void Level1_MomCheckUp::closeLips() { momLip->setTexture(kLipClosed); }

// ============================================================================
// 6. Drag tools in use
// ============================================================================

void Level1_MomCheckUp::listenToHeart() {
    const int tool = activeTool;
    engine::Sprite* stethoscope = toolSprites[tool];
    playEffect(kHeartbeatSound);

    engine::Sprite* monitor = toolSprites[4];
    const Vec2 monitorFrom = monitor->getPosition();
    monitor->runAction(seq({moveBy(kSlideTime, {0, -kSlideDistance}), wait(kListenTime),
                            moveTo(kSlideTime, monitorFrom + Vec2(0, kSlideDistance))}));
    stethoscope->runAction(seq({wait(kListenTime), stopSounds(), backToCell(tool)}));
}

void Level1_MomCheckUp::takeTemperature() {
    const int tool = activeTool;
    engine::Sprite* thermometer = toolSprites[tool];
    playEffect(kTempGunSound);
    TempratureShow();
    thermometer->runAction(seq({wait(kThermometerHold), backToCell(tool)}));
}

engine::Action* Level1_MomCheckUp::backToCell(int tool) {
    return seq({moveTo(kReturnTime, drag.dragHome), hide(), call([this, tool] {
                    toolIcons[tool]->setVisible(true);
                    finishPhase(tool);
                })});
}

void Level1_MomCheckUp::drinkWater() {
    // Its icon stays hidden from here on: the water is drunk.
    engine::Sprite* glassTool = toolSprites[activeTool];
    closeLips();
    glassTool->runAction(scaleTo(kGlassShrinkTime, 0));
    glassSprite->runAction(seq({wait(kGlassShrinkTime), moveTo(kSlideTime, kGlassAtLips), call([this] {
                                    playEffect(kDrinkSound, true);
                                    glassSprite->setTexture(kGlassDrinking);
                                }),
                                wait(kDrinkTime), stopSounds(), moveTo(kSlideTime, kGlassAway), call([this] {
                                    glassSprite->setTexture(kGlassFull);
                                    finishPhase(5);
                                })}));
}

// ============================================================================
// 7. Tap tools and readings
// ============================================================================

void Level1_MomCheckUp::startOximeter() {
    handSprite->setVisible(false);
    toolIcons[3]->setOpacity(kNotOffered);
    oximeterBox->runAction(scaleTo(kBoxOpenTime, 1));
    runAction(seq({wait(kBoxOpenTime), call([this] { OxcygenShow(); })}));
}

void Level1_MomCheckUp::OxcygenShow() {
    const bool first = stepCount == 0;
    ++stepCount;
    ++oximeterCount;
    if (first) playEffect(kOximeterSound, true);
    if (stepCount <= kPulseShownAt) {
        readingLabelA->setString(twoDigits(stepCount));
        if (stepCount == kPulseShownAt) pulseLabel->setVisible(true);
    }
    if (oximeterCount <= kOxLast) {
        readingLabelB->setString(twoDigits(oximeterCount));
        runAction(seq({wait(kOxStep), call([this] { OxcygenShow(); })}));
        return;
    }
    oximeterBox->runAction(seq({call([this] {
                                    engine::audio().stopAllEffects();
                                    completionPos = kPhases[3].completion;
                                    SetToolPlist();
                                }),
                                wait(kBoxHold), scaleTo(kBoxCloseTime, 0), wait(kAfterBoxClosed),
                                call([this] { SetNextTool(4); })}));
}

void Level1_MomCheckUp::TempratureShow() {
    ++stepCount;
    tempLabel->setString(twoDigits(stepCount));
    if (stepCount < kTempLast) runAction(seq({wait(kTempStep), call([this] { TempratureShow(); })}));
}

void Level1_MomCheckUp::startHeartMonitor() {
    handSprite->setVisible(false);
    toolIcons[4]->setOpacity(kNotOffered);

    engine::Sprite* monitor = toolSprites[4];
    const Vec2 monitorFrom = monitor->getPosition();
    monitor->runAction(
        seq({moveBy(kSlideTime, {0, -kSlideDistance}), call([] { playEffect(kHeartbeatSound); }),
             wait(kMonitorWatch), stopSounds(), moveTo(kSlideTime, monitorFrom + Vec2(0, kSlideDistance))}));

    const Vec2 copyFrom = toolOneCopy->getPosition();
    toolOneCopy->runAction(
        seq({moveBy(kSlideTime, {0, kSlideDistance}), wait(kMonitorWatch),
             moveTo(kSlideTime, copyFrom - Vec2(0, kSlideDistance)), call([this] { finishPhase(4); })}));
}

void Level1_MomCheckUp::startScanner() {
    handSprite->setVisible(false);
    toolIcons[6]->setOpacity(kNotOffered);

    machineSprite->runAction(
        seq({moveTo(kSlideTime, kMachineAtBed), call([] { playEffect(kSonogramSound); })}));

    std::vector<engine::Action*> sweep{wait(kSlideTime)};
    for (Vec2 p : kScanPath) sweep.push_back(moveTo(kScanMoveTime, p));
    sweep.push_back(wait(kScanTail));
    sweep.push_back(stopSounds());
    sweep.push_back(call([this] {
        machineSprite->runAction(moveTo(kMachineLeaveTime, {-1500, machineSprite->getPositionY()}));
        finishPhase(6);
    }));
    probeSprite->runAction(seq(sweep));

    sonogramSprite->runAction(seq({wait(kSlideTime), fadeTo(kSonogramFadeTime, 255)}));
}
