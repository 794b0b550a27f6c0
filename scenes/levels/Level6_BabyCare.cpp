// Level 6, baby care: layout, creation and phases. The touch handlers and
// what each tool does are in Level6_BabyCareTouch.cpp.
//
// Index of this file:
//   1. Layout tables: the baby, the tool panel, the tools, popup and dustbin
//   2. Timings and places of the phases
//   3. Creation: factory, hint sprites, play area, the side panel
//   4. Phases: SetNextTool, the diaper change's spots, the dustbin, the
//      offer of a tool, rubbing, the outfits
//   5. The heart bar and the outfit choices

#include "scenes/levels/Level6_BabyCare.h"

#include <optional>
#include <string>

#include "scenes/framework/Layout.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/levels/Level6_BabyCareShared.h"

using namespace layout;
using namespace level6;

namespace {

// ============================================================================
// 1. Layout tables
// ============================================================================

constexpr Vec2 kToolsAway{3840, 512};  // right of the screen until picked
constexpr const char* kCell = "L3_Tool_Bar.png";
constexpr const char* kRing = "RoundIndication.png";

// clang-format off
// Each table in the order its sprites are made: children of one parent at
// equal z draw in it.
const SpriteRow kBaby[] = {
    // name             picture                   parent      place       z   scale  visible  opacity  rotation  flipped
    {"babyBody",        "L6_baby_body.png",       kLayer,     {383, 502}},
    {"dressSprite",     "L6_dress2.png",          "babyBody", {126, 201}, 0,  1,     kHidden},
    {"teetherSprite",   "L6_theether6.png",       "babyBody", {128, 312}, 5,  1,     kHidden},
    {"capSprite",       "L6_cap1.png",            "babyBody", {121, 539}, 5,  1,     kHidden},
    {"babyFace",        "L6_baby_face.png",       "babyBody", {125, 418}},
    {"babyHands[1]",    "L6_baby_hand.png",       "babyBody", {231, 283}, -1},
    {"babyEyeBacks[1]", "L6_baby_eyeback.png",    "babyBody", {84, 396},  -1},
    {"babyEyeballs[1]", "L6_baby_eyeball.png",    "babyBody", {79, 381},  -1},
    {"babyEyebrows[1]", "L6_baby_eyebrow.png",    "babyBody", {181, 432}},
    {"babyHands[2]",    "L6_baby_hand.png",       "babyBody", {14, 286},  -1, 1,     kShown,  255,     0,        kFlipped},
    {"babyEyeBacks[2]", "L6_baby_eyeback.png",    "babyBody", {171, 396}, -1},
    {"babyEyeballs[2]", "L6_baby_eyeball.png",    "babyBody", {176, 381}, -1, 1,     kShown,  255,     0,        kFlipped},
    {"babyEyebrows[2]", "L6_baby_eyebrow.png",    "babyBody", {68, 432},  0,  1,     kShown,  255,     0,        kFlipped},
    {"babyBlink",       "child_eyeclose_new.png", "babyBody", {126, 418}, 0,  1,     kHidden},
    {"babyLips",        "L6_baby_lips1.png",      "babyBody", {127, 318}},
    {"noseDirt",        "L6_nose_drt.png",        "babyBody", {120, 338}},
    {"powderDirt",      "L6_powder_drt.png",      "babyBody", {127, 231}, 0,  0.5f},
    {"bodyPowder",      "L6_body_powder.png",     "babyBody", {125, 232}, 0,  1,     kShown,  0},
    {"bodyOil",         "L6_oil.png",             "babyBody", {115, 537}, 0,  1,     kShown,  0},
    // The three sore spots, each with its dab of cream and its ring on the layer.
    {"injuries[1]",     "L6_tube_injury.png",     "babyBody", {73, 317}},
    {"creamSpots[1]",   "L6_body_tube.png",       "babyBody", {73, 317},  0,  0},
    {"injuryRings[1]",  kRing,                    kLayer,     {327, 658}, 11, 0.6f,  kHidden},
    {"injuries[2]",     "L6_tube_injury.png",     "babyBody", {170, 247}},
    {"creamSpots[2]",   "L6_body_tube.png",       "babyBody", {170, 247}, 0,  0},
    {"injuryRings[2]",  kRing,                    kLayer,     {428, 587}, 11, 0.6f,  kHidden},
    {"injuries[3]",     "L6_tube_injury.png",     "babyBody", {83, 205}},
    {"creamSpots[3]",   "L6_body_tube.png",       "babyBody", {83, 205},  0,  0},
    {"injuryRings[3]",  kRing,                    kLayer,     {338, 544}, 11, 0.6f,  kHidden},
};

// Buttons 1 to 3 (diaper, towel, powder) and 6 to 8 (the outfits) share three
// places; the oil and the tube stand either side of the middle.
const SpriteRow kToolPanel[] = {
    // name          picture              parent          place                z   scale  visible  opacity
    {"toolPanel",    "L6_Panel.png",      kLayer,         {384, 197},          10},
    {"toolCells[1]", kCell,               "toolPanel",    {80, kHalfH}},
    {"toolCells[2]", kCell,               "toolPanel",    {260, kHalfH}},
    {"toolCells[3]", kCell,               "toolPanel",    {435, kHalfH}},
    {"toolCells[4]", kCell,               "toolPanel",    fromCentre(-100, 0), 0,  0},
    {"toolCells[5]", kCell,               "toolPanel",    fromCentre(100, 0),  0,  0},
    {"toolCells[6]", kCell,               "toolPanel",    {80, kHalfH},        0,  0},
    {"toolCells[7]", kCell,               "toolPanel",    {260, kHalfH},       0,  0},
    {"toolCells[8]", kCell,               "toolPanel",    {435, kHalfH},       0,  0},
    {"toolIcons[1]", "L6_Panel_btn1.png", "toolCells[1]", {62, 60},            0,  1,     kShown,  kOffered},
    {"toolIcons[2]", "L6_Panel_btn2.png", "toolCells[2]", {62, 60},            0,  1,     kShown,  kNotOffered},
    {"toolIcons[3]", "L6_Panel_btn3.png", "toolCells[3]", {62, 60},            0,  1,     kShown,  kNotOffered},
    {"toolIcons[4]", "L6_Panel_btn4.png", "toolCells[4]", {62, 60},            0,  1,     kShown,  kNotOffered},
    {"toolIcons[5]", "L6_Panel_btn5.png", "toolCells[5]", {62, 60},            0,  1,     kShown,  kNotOffered},
    {"toolIcons[6]", "L6_Panel_btn6.png", "toolCells[6]", {62, 60},            0,  1,     kShown,  kNotOffered},
    {"toolIcons[7]", "L6_Panel_btn7.png", "toolCells[7]", {62, 60},            0,  1,     kShown,  kNotOffered},
    {"toolIcons[8]", "L6_Panel_btn8.png", "toolCells[8]", {62, 60},            0,  1,     kShown,  kNotOffered},
};

const SpriteRow kTools[] = {
    // name            picture                 parent         place        z   scale  visible  opacity  rotation
    {"towelSprite",    "L6_towel.png",         kLayer,        kToolsAway,  12},
    {"powderBottle",   "L6_powder_bottel.png", kLayer,        kToolsAway,  12, 1,     kShown,  255,     225},
    {"oilBottle",      "L6_Oil_Bottel.png",    kLayer,        kToolsAway,  12, 1,     kShown,  255,     225},
    {"tubeSprite",     "L6_tube.png",          kLayer,        kToolsAway,  12},
    {"oilDrops[1]",    "L6_oil_drop.png",      "oilBottle",   {138, -15},  0,  1,     kHidden},
    {"oilDrops[2]",    "L6_oil_drop.png",      "oilBottle",   {138, -15},  0,  1,     kHidden},
    {"oilDrops[3]",    "L6_oil_drop.png",      "oilBottle",   {138, -15},  0,  1,     kHidden},
    // The diaper change: a popup over the dimmed room, its spots (the
    // marker picture, never seen) with a pointing hand each.
    {"dimLayer",       "L6_black_layer.png",   kLayer,        {384, 512},  10, 1,     kHidden, 150},
    {"diaperPopup",    "L6_popup.png",         kLayer,        {384, 512},  10, 0},
    {"diaperView",     "L6_Dipper1_1.png",     "diaperPopup", {325, 220}},
    {"diaperSpots[1]", "Icon-29.png",          "diaperPopup", {325, 222},  0,  2.5f,  kHidden},
    {"diaperHands[1]", "L2_hand.png",          "diaperPopup", {325, 192},  0,  0.8f,  kHidden},
    {"diaperSpots[2]", "Icon-29.png",          "diaperPopup", {461, 267},  0,  2.5f,  kHidden},
    {"diaperHands[2]", "L2_hand.png",          "diaperPopup", {461, 237},  0,  0.8f,  kHidden},
    {"diaperSpots[3]", "Icon-29.png",          "diaperPopup", {189, 268},  0,  2.5f,  kHidden},
    {"diaperHands[3]", "L2_hand.png",          "diaperPopup", {189, 238},  0,  0.8f,  kHidden},
    // The dustbin waits right of the screen; the used diaper drops in behind its front.
    {"dustbin",        "L6_dustbin1.png",      kLayer,        {1458, 241}, 11, 0.8f},
    {"binDiaper",      "L6_Dipper.png",        "dustbin",     {120, 317},  0,  0.3f,  kHidden},
    {"binFront",       "L6_dustbin2.png",      "dustbin",     kMiddle},
    {"binLid",         "L6_dustbin3.png",      "dustbin",     kMiddle},
    {"usedDiaper",     "L6_Dipper.png",        kLayer,        {384, 514},  11, 0.8f,  kHidden},
};
// clang-format on

// ============================================================================
// 2. Timings and places of the phases
// ============================================================================

constexpr float kHintRotation = -130;
constexpr Vec2 kFirstHint{195, 365};  // over the diaper button
constexpr Vec2 kRingStart{217, 450};
constexpr int kRingZ = 11;
constexpr int kHintZ = 10;
constexpr Vec2 kWipeHintAt{260, 682};
constexpr float kWipeHintRotation = -200;
constexpr float kRubLegTime = 0.5f;
// The rubbing hand circles the chest for the powder and the head for the oil.
constexpr Vec2 kPowderRubPath[] = {{378, 539}, {345, 592}, {424, 603}};
constexpr Vec2 kOilRubPath[] = {{375, 854}, {388, 834}, {348, 857}};

constexpr float kBlinkEvery = 2.2f;
constexpr float kRingPulseTime = 0.6f;
constexpr float kHandPulseTime = 0.5f;

// The diaper spots in the order they are offered, first half and second.
constexpr int kFirstHalfSpots[kSpotCount] = {1, 2, 3};
constexpr int kSecondHalfSpots[kSpotCount] = {1, 3, 2};

// The end of the first half: the dustbin comes in and its lid hops off.
constexpr Vec2 kUsedDiaperHint{384, 730};
constexpr int kHandOverPopupZ = 11;  // above the dim layer and the popup
constexpr Vec2 kBinRing{658, 385};
constexpr Vec2 kBinTarget{645, 335};
constexpr Vec2 kBinShown{658, 241};
constexpr float kBinSlideTime = 0.7f;
constexpr Vec2 kLidOff{-117, -37};  // in the dustbin's own space
constexpr float kHopTime = 0.5f;
constexpr float kHopHeight = 100;

// Each tool phase: the hint over its button and where its target lies (none:
// left where it was).
struct ToolPhase {
    Vec2 hint;
    std::optional<Vec2> target;
    std::optional<Vec2> ring;
};
// clang-format off
const ToolPhase kToolPhases[L6::kTube + 1] = {
    {}, {},
    // hint         target          ring
    {{384, 365},    Vec2{374, 677}, std::nullopt},    // towel: the nose
    {{553, 365},    Vec2{269, 653}, Vec2{269, 653}},  // powder: shaken beside the face
    {{284, 365},    Vec2{376, 871}, Vec2{376, 871}},  // oil: over the head
    {{473, 365},    std::nullopt,   std::nullopt},    // tube: the three rings
};
// clang-format on
constexpr float kOfferDelay = 1.0f;
constexpr float kHeartBarInTime = 0.7f;
constexpr float kButtonGrowTime = 0.2f;

}  // namespace

// ============================================================================
// 3. Creation
// ============================================================================

engine::Scene* Level6_BabyCare::createScene() { return createSceneOf<Level6_BabyCare>(); }

Level6_BabyCare::Level6_BabyCare() : ChooseScene("Level6_BabyCare") {
    drag.hint = conventions::Hint::Down;
    // What a release adds to the kit's: the towel's pointing hand and the
    // cream's rings go, and the used diaper shrinks back into the popup.
    drag.onRelease = [this] {
        wipeHint->setVisible(false);
        if (currentTool == kTube) {
            for (int k = 1; k <= kSpots; ++k) injuryRings[k]->setVisible(false);
        }
    };
    drag.onBack = [this] {
        if (currentTool != kUsedDiaperPhase) return;
        usedDiaper->setScale(kUsedDiaperScale);
        diaperView->setTexture(kDiaperFirstHalf.format(kAllTabsOpen));
    };
}

void Level6_BabyCare::createLevelSprites() {
    wipeHint = addSprite("wipeHint", "L2_hand.png", this, kWipeHintAt, kHintZ);
    wipeHint->setVisible(false);
    wipeHint->setRotation(kWipeHintRotation);
    wipeHint->runAction(nudging(kWipeHintAt));

    rubHand = addSprite("rubHand", "L2_hand.png", this, kPowderRubPath[0], kHintZ);
    rubHand->setVisible(false);
    rubHand->runAction(circling(kPowderRubPath, kRubLegTime));
    fingerRub.setUp(this, backgroundSprite, rubHand, heartBar);

    // Shown only while a tool it marks is carried (the used diaper, the
    // powder, the oil).
    drag.createTargetRing(kRingStart, kRingZ, kHidden);
}

void Level6_BabyCare::create_playarea() {
    Built built(this);
    built.add(kBaby).add(kToolPanel);

    babyBody = built.sprite("babyBody");
    dressSprite = built.sprite("dressSprite");
    teetherSprite = built.sprite("teetherSprite");
    capSprite = built.sprite("capSprite");
    babyBlink = built.sprite("babyBlink");
    noseDirt = built.sprite("noseDirt");
    powderDirt = built.sprite("powderDirt");
    bodyPowder = built.sprite("bodyPowder");
    bodyOil = built.sprite("bodyOil");
    for (int k = 1; k <= kSpots; ++k) {
        injuries[k] = built.sprite("injuries", k);
        creamSpots[k] = built.sprite("creamSpots", k);
        injuryRings[k] = built.sprite("injuryRings", k);
    }
    toolPanel = built.sprite("toolPanel");
    for (int k = 1; k <= kButtons; ++k) {
        toolCells[k] = built.sprite("toolCells", k);
        toolIcons[k] = built.sprite("toolIcons", k);
    }

    buildChoicePanel();

    built.add(kTools);
    towelSprite = built.sprite("towelSprite");
    powderBottle = built.sprite("powderBottle");
    oilBottle = built.sprite("oilBottle");
    tubeSprite = built.sprite("tubeSprite");
    dragTools[kTowel - 1] = towelSprite;
    dragTools[kPowder - 1] = powderBottle;
    dragTools[kOil - 1] = oilBottle;
    dragTools[kTube - 1] = tubeSprite;
    for (int i = 1; i <= kDrops; ++i) oilDrops[i] = built.sprite("oilDrops", i);
    dimLayer = built.sprite("dimLayer");
    diaperPopup = built.sprite("diaperPopup");
    diaperView = built.sprite("diaperView");
    for (int k = 1; k <= kSpots; ++k) {
        diaperSpots[k] = built.sprite("diaperSpots", k);
        diaperHands[k] = built.sprite("diaperHands", k);
        diaperSpots[k]->setTag(conventions::kTagInactive);
    }
    dustbin = built.sprite("dustbin");
    binDiaper = built.sprite("binDiaper");
    binLid = built.sprite("binLid");
    usedDiaper = built.sprite("usedDiaper");
    // Stretched as the background is, so the dim covers the squashed layer's screen.
    dimLayer->setScaleY(kDimStretch);

    heartBar.build(this, 1);
    startForeverActions();

    hintStart = kFirstHint;
    hintRotation = kHintRotation;
    PlayIndication(conventions::Hint::Down);
}

void Level6_BabyCare::startForeverActions() {
    babyBlink->runAction(blinking(kBlinkEvery));
    for (int k = 1; k <= kSpots; ++k) {
        injuryRings[k]->runAction(pulsing(0.9f, kRingPulseTime));
        diaperHands[k]->runAction(pulsing(0.9f, kHandPulseTime));
    }
}

void Level6_BabyCare::buildChoicePanel() {
    choose::Config config;
    // clang-format off
    config.categories = {
        // id       tiles           thumbnails               n  (no button panel) target         picture              completion
        {kTeether, "teetherTiles", "L6_theether_btn%d.png", 6, 0, 0,             teetherSprite, "L6_theether%d.png", {378, 657},
         [this] { TheetherAction(); }},
        {kDress,   "dressTiles",   "L6_dress_btn%d.png",    6, 0, 0,             dressSprite,   "L6_dress%d.png",    {377, 560},
         [this] { DressAction(); }},
        {kCap,     "capTiles",     "L6_cap_btn%d.png",      6, 0, 0,             capSprite,     "L6_cap%d.png",      {370, 841},
         [this] { CapAction(); }},
    };
    // clang-format on
    config.creationOrder = {{kTeether}, {kDress, kCap}};
    config.hitOrder = {{kTeether, kDress, kCap}};
    // The category buttons are tool buttons 6 to 8 of the bottom panel.
    config.hasButtonPanel = false;
    choose::TilePanelLayout& t = config.tiles;
    t.name = "choicePanel";
    t.picture = "L3_Panal_Left.png";
    t.position = kChoicePanelShown;
    t.downArrowY = 27;
    t.upArrowY = 480;
    t.slotY = {391, 259, 121};
    t.slideOut = kChoicePanelAway;
    t.slideOutTime = 0.3f;
    t.slideInTime = 0.5f;
    t.startsOffScreen = true;
    t.shownCategoryOnly = true;
    config.initialCategory = kNoChoiceYet;
    config.interstitial = {kTeether, choose::AdTiming::AfterCelebration};
    buildPanel(std::move(config));
}

// ============================================================================
// 4. Phases
// ============================================================================

void Level6_BabyCare::SetNextTool(int n) {
    switch (n) {
        case kDiaper:
            if (stepCount < kSpots) {
                nextDiaperSpot();
            } else if (!isSecondHalf()) {
                bringDustbin();
            }
            return;
        case kTowel:
            heartThreshold = kFullOpacity;
            heartBar.slideIn(kHeartBarInTime);
            offerTool(n);
            return;
        case kPowder:
        case kTube:
            offerTool(n);
            return;
        case kOil:
            for (int k = kDiaper; k <= kPowder; ++k) toolCells[k]->setScale(0);
            for (int k = kOil; k <= kTube; ++k) toolCells[k]->runAction(scaleTo(kButtonGrowTime, 1));
            offerTool(n);
            rubHand->stopAllActions();
            rubHand->setPosition(kOilRubPath[0]);
            rubHand->runAction(circling(kOilRubPath, kRubLegTime));
            return;
        case kOutfitPhase:
            startOutfits();
            return;
        default:
            return;
    }
}

void Level6_BabyCare::nextDiaperSpot() {
    const int k = (isSecondHalf() ? kSecondHalfSpots : kFirstHalfSpots)[stepCount];
    diaperHands[k]->setVisible(true);
    diaperSpots[k]->setTag(conventions::kTagActive);
}

void Level6_BabyCare::bringDustbin() {
    diaperPopup->setOpacity(kSecondHalfMark);
    handSprite->setLocalZOrder(kHandOverPopupZ);
    hintStart = kUsedDiaperHint;
    hintRotation = kHintRotation;
    drag.setTarget(kBinTarget, kBinRing);
    currentTool = kUsedDiaperPhase;
    TouchOff();
    dustbin->runAction(moveTo(kBinSlideTime, kBinShown));
    binLid->runAction(seq({wait(kBinSlideTime), jumpTo(kHopTime, kLidOff, kHopHeight), call([this] {
                               PlayIndication(conventions::Hint::Down);
                               usedDiaper->setTag(conventions::kTagActive);
                               TouchOn();
                           })}));
}

void Level6_BabyCare::offerTool(int button) {
    const ToolPhase& phase = kToolPhases[button];
    stepCount = 0;
    hintStart = phase.hint;
    hintRotation = kHintRotation;
    if (phase.target && phase.ring) {
        drag.setTarget(*phase.target, *phase.ring);
    } else if (phase.target) {
        drag.setTarget(*phase.target);
    }
    currentTool = button;
    runAction(seq({wait(kOfferDelay), call([this, button] {
                       PlayIndication(conventions::Hint::Down);
                       toolIcons[button]->setOpacity(kOffered);
                       TouchOn();
                   })}));
}

// The powder shaken out or the oil dropped: the finger may rub it in once
// the rubbing hand shows.
void Level6_BabyCare::startRubbing() {
    TouchOn();
    fingerRub.offer(heartThreshold, kFullOpacity, kHeartBarInTime);
}

void Level6_BabyCare::startOutfits() {
    TouchOn();
    for (int k = kOil; k <= kTube; ++k) toolCells[k]->setScale(0);
    for (int k = kTeether; k <= kCap; ++k) {
        toolCells[k]->runAction(scaleTo(kButtonGrowTime, 1));
        toolIcons[k]->setOpacity(kOffered);
    }
}

// ============================================================================
// 5. The heart bar and the outfit choices
// ============================================================================

void Level6_BabyCare::ProgressAction() {
    engine::Sprite* tracked = currentTool == kTowel    ? noseDirt
                              : currentTool == kPowder ? bodyPowder
                              : currentTool == kOil    ? bodyOil
                                                       : nullptr;
    if (tracked) heartBar.fade(tracked->getOpacity(), heartThreshold);
}

void Level6_BabyCare::TheetherAction() { panel.applyItem(kTeether); }
void Level6_BabyCare::DressAction() { panel.applyItem(kDress); }
void Level6_BabyCare::CapAction() { panel.applyItem(kCap); }
