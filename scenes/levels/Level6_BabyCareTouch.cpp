// Level 6, baby care: the touch handlers and what each tool does.
//
// Index of this file:
//   1. Timings and places of the tools at work
//   2. Touch began: the popup's spots and the used diaper; the tool buttons,
//      the outfit tiles, the start of a rub, the page arrows
//   3. Touch moved: the item under the finger, by phase; rubbing
//   4. Touch ended: an item let go before its work was done
//   5. The diaper change: spots, the popup, the used diaper into the dustbin
//   6. The tools at work: towel, powder, oil, cream
//   7. Rubbing the powder and the oil in

#include "scenes/framework/RubKit.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/levels/Level6_BabyCare.h"
#include "scenes/levels/Level6_BabyCareShared.h"

using namespace level6;

namespace {

// ============================================================================
// 1. Timings and places
// ============================================================================

using conventions::kTagActive;
using conventions::kTagInactive;

// The popup pops in and, after the second half, folds away.
constexpr float kPopStep = 0.2f;
constexpr float kPopupHold = 1.0f;
constexpr float kPopupCloseTime = 0.5f;
constexpr Vec2 kDiaperDone{384, 514};  // the bursts of the diaper change

// The used diaper in the dustbin.
constexpr float kCarriedDiaperScale = 0.3f;
constexpr float kBeforeDrop = 0.3f;
constexpr Vec2 kInTheBin{120, 158};  // in the dustbin's own space
constexpr float kDropTime = 0.5f;
constexpr float kDropHeight = 100;
constexpr float kDropSpinTime = 0.4f;
constexpr float kLidBackAfter = 0.8f;
constexpr float kLidBackTime = 0.5f;
constexpr float kBinLeavesAfter = 1.6f;
constexpr float kBinLeaveTime = 0.5f;
constexpr float kBinGoneX = 1500;
constexpr float kSecondHalfAfter = 1.0f;

// A tool back where it was picked.
constexpr float kToolHomeTime = 0.5f;

// The powder: tipped, shaken in two hops with its sound, tipped back.
constexpr Vec2 kPowderShakeAt{216, 730};
constexpr float kTipTime = 0.3f;
constexpr float kShakeTime = 0.5f;
constexpr float kShakeHeight = 100;
constexpr int kShakes = 2;
constexpr float kTipBackTime = 0.2f;
constexpr float kCarriedTilt = 225;  // how the bottles are held while carried
constexpr float kPowderIconBack = 1.5f;
constexpr const char* kPowderSound = "powder1.mp3";
// The powder shows a moment at half strength before it settles.
constexpr float kPowderShowsAfter = 0.3f;
constexpr std::uint8_t kPowderHalf = 150;
constexpr float kPowderFadeTime = 0.1f;
constexpr float kPowderSettles = 0.5f;

// The oil: tipped over the head, three drops half a second apart.
constexpr Vec2 kOilPourAt{308, 994};
constexpr float kOilPourTime = 2.0f;
constexpr float kOilIconBack = 3.0f;
constexpr Vec2 kDropFallsTo{138, -53};  // in the bottle's own space
constexpr float kRubOilAfter = 1.8f;

// The cream: the tube's nozzle sits left of and below the finger.
constexpr Vec2 kTubeNozzle{-45, -22};
constexpr float kDabTime = 0.2f;
constexpr float kSpotsFadeAfter = 0.5f;
constexpr float kSpotsFadeTime = 1.0f;
constexpr float kTubeHomeAfter = 0.3f;
constexpr float kTubeIconBack = 0.8f;
constexpr float kAfterCream = 1.5f;
constexpr Vec2 kCreamDone{378, 585};

// Rubbing in.
constexpr Vec2 kPowderDone{379, 571};

constexpr Vec2 kUnderTheFinger{0, 0};

bool holds(const engine::Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }

}  // namespace

// ============================================================================
// 2. Touch began
// ============================================================================

bool Level6_BabyCare::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;
    if (isPopupOpen()) {
        touchPopup();
        return true;
    }

    if (!handleMenuButton()) handleMoreAppsButton();
    const Vec2 onPanel = touchIn(toolPanel);
    for (int k = 1; k <= kButtons; ++k) {
        if (holds(toolCells[k], onPanel) && toolIcons[k]->getOpacity() > kNotOffered && !panel.isSliding()) {
            playTap();
            tapToolButton(k);
        }
    }
    panel.tapTiles(touchWorld);
    if (startsRubbing()) return true;
    panel.tapPageArrows(touchWorld);
    return true;
}

bool Level6_BabyCare::isPopupOpen() const { return dimLayer->isVisible(); }

bool Level6_BabyCare::isSecondHalf() const { return diaperPopup->getOpacity() == kSecondHalfMark; }

void Level6_BabyCare::touchPopup() {
    const Vec2 inPopup = touchIn(diaperPopup);
    for (int k = 1; k <= kSpots; ++k) {
        if (holds(diaperSpots[k], inPopup) && diaperSpots[k]->getTag() == kTagActive) tapDiaperSpot(k);
    }
    pickUsedDiaper();
}

void Level6_BabyCare::tapToolButton(int k) {
    switch (k) {
        case kDiaper:
            openPopup();
            return;
        case kTowel:
        case kPowder:
        case kOil:
        case kTube:
            pickTool(k);
            return;
        default:
            panel.chooseCategory(k);
            return;
    }
}

void Level6_BabyCare::pickTool(int k) {
    dragTool = k - 1;
    engine::Sprite* guide = k == kTowel ? wipeHint : k == kTube ? nullptr : drag.targetRing;
    drag.stopsEffects = true;
    drag.pick({dragTools[dragTool], toolIcons[k], guide}, touchPos);
    if (k != kTube) return;
    for (int s = 1; s <= kSpots; ++s) {
        if (injuryRings[s]->getOpacity() == kOffered) injuryRings[s]->setVisible(true);
    }
}

bool Level6_BabyCare::startsRubbing() {
    auto starts = [this](engine::Sprite* rubbed, int tool) {
        return fingerRub.arm(rubbed, toolIcons[tool], touchWorld,
                             currentTool == tool && rubbed->getOpacity() != 0);
    };
    return starts(bodyPowder, kPowder) || starts(bodyOil, kOil);
}

// ============================================================================
// 3. Touch moved
// ============================================================================

void Level6_BabyCare::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    if (!drag.dragging()) {
        // A finger that began beside the powder or the oil, or was down
        // before the rub was offered, rubs from where it meets the picture.
        if (!fingerRub.rubbing()) startsRubbing();
        rub();
        return;
    }
    switch (currentTool) {
        case kUsedDiaperPhase:
            moveUsedDiaper();
            return;
        case kTowel:
            wipeNose();
            return;
        case kPowder:
            shakePowder();
            return;
        case kOil:
            dropOil();
            return;
        case kTube:
            dabCream();
            return;
        default:
            return;
    }
}

// ============================================================================
// 4. Touch ended
// ============================================================================

void Level6_BabyCare::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    logTouch();
    drag.release();
    fingerRub.lift();
}

// ============================================================================
// 5. The diaper change
// ============================================================================

void Level6_BabyCare::openPopup() {
    TouchOff();
    dimLayer->setVisible(true);
    handSprite->setVisible(false);
    diaperPopup->runAction(
        seq({scaleTo(kPopStep, 1.1f), scaleTo(kPopStep, 0.9f), scaleTo(kPopStep, 1.0f), call([this] {
                 TouchOn();
                 SetNextTool(kDiaper);
             })}));
}

// No sound for a spot: the picture changing is the answer.
void Level6_BabyCare::tapDiaperSpot(int k) {
    diaperSpots[k]->setTag(kTagInactive);
    diaperHands[k]->setVisible(false);
    ++stepCount;
    if (!isSecondHalf()) {
        diaperView->setTexture(kDiaperFirstHalf.format(stepCount + 1));
    } else {
        diaperView->setTexture(kDiaperSecondHalf.format(stepCount + 1));
        if (stepCount == kSpots) closePopup();
    }
    if (!isSecondHalf() || stepCount < kSpots) SetNextTool(kDiaper);
}

void Level6_BabyCare::closePopup() {
    toolIcons[kDiaper]->setOpacity(kNotOffered);
    completionPos = kDiaperDone;
    SetToolPlist();
    diaperPopup->runAction(seq({wait(kPopupHold), scaleTo(kPopupCloseTime, 0), call([this] {
                                    dimLayer->setVisible(false);
                                    SetNextTool(kTowel);
                                })}));
}

// The used diaper answers wherever it lies, seen or not: in the popup it is
// drawn as part of diaperView until it is lifted.
void Level6_BabyCare::pickUsedDiaper() {
    if (!holds(usedDiaper, touchPos) || usedDiaper->getTag() != kTagActive) return;
    playTap();
    drag.stopsEffects = false;
    drag.pick({usedDiaper, nullptr, drag.targetRing}, touchPos, usedDiaper->getPosition());
    usedDiaper->setScale(kCarriedDiaperScale);
    diaperView->setTexture(kDiaperFirstHalf.format(kDiaperLifted));
}

void Level6_BabyCare::moveUsedDiaper() {
    if (drag.follow(touchPos, kUnderTheFinger)) binTheDiaper();
}

void Level6_BabyCare::binTheDiaper() {
    drag.land();
    usedDiaper->setVisible(false);
    // In the bin for good: a touch on the place it was picked from (which
    // the second half's first spot shares) must not lift it again.
    usedDiaper->setTag(kTagInactive);

    binDiaper->setVisible(true);
    binDiaper->runAction(
        seq({wait(kBeforeDrop),
             spawn({jumpTo(kDropTime, kInTheBin, kDropHeight), rotateBy(kDropSpinTime, 360)}), call([this] {
                 completionPos = drag.targetPos;
                 SetToolPlist();
             })}));
    const engine::Size bin = dustbin->getContentSize();
    binLid->runAction(
        seq({wait(kLidBackAfter), jumpTo(kLidBackTime, {bin.width / 2, bin.height / 2}, kDropHeight)}));
    dustbin->runAction(
        seq({wait(kBinLeavesAfter), moveTo(kBinLeaveTime, {kBinGoneX, dustbin->getPositionY()}), call([this] {
                 diaperView->setTexture(kDiaperSecondHalf.format(kFreshDiaperOn));
                 completionPos = kDiaperDone;
                 SetToolPlist();
             }),
             wait(kSecondHalfAfter), call([this] {
                 stepCount = 0;
                 SetNextTool(kDiaper);
             })}));
}

// ============================================================================
// 6. The tools at work
// ============================================================================

// The towel wipes only while it moves over the nose, a step at most every
// 0.1 s, its sound at most every 0.79 s.
void Level6_BabyCare::wipeNose() {
    if (!drag.follow(touchPos, kUnderTheFinger)) return;
    rubkit::playRubSound(backgroundSprite);
    if (rubkit::wipeStep(noseDirt)) ProgressAction();
    if (noseDirt->getOpacity() == 0 && noseDirt->getTag() != kTagActive) noseClean();
}

void Level6_BabyCare::noseClean() {
    noseDirt->setTag(kTagActive);
    engine::audio().stopAllEffects();
    heartBar.slideOut();
    drag.returnHome([this] {
        completionPos = targetMarker->getPosition();
        SetToolPlist();
        SetNextTool(kPowder);
    });
}

void Level6_BabyCare::shakePowder() {
    if (!drag.follow(touchPos, kUnderTheFinger)) return;
    TouchOff();
    drag.land();
    powderBottle->setPosition(kPowderShakeAt);
    powderBottle->runAction(seq({
        rotateTo(kTipTime, 0),
        call([this] { playEffect(kPowderSound, true); }),
        engine::JumpTo::create(kShakeTime, kPowderShakeAt, kShakeHeight, kShakes),
        call([] { engine::audio().stopAllEffects(); }),
        rotateTo(kTipBackTime, kCarriedTilt),
        moveTo(kToolHomeTime, drag.dragHome),
        hide(),
    }));
    toolIcons[kPowder]->setOpacity(kNotOffered);
    toolIcons[kPowder]->runAction(seq({wait(kPowderIconBack), show()}));
    bodyPowder->runAction(
        seq({wait(kPowderShowsAfter), fadeTo(kPowderFadeTime, kPowderHalf), wait(kPowderSettles),
             fadeTo(kPowderFadeTime, kFullOpacity), call([this] { startRubbing(); })}));
}

void Level6_BabyCare::dropOil() {
    if (!drag.follow(touchPos, kUnderTheFinger)) return;
    TouchOff();
    drag.land();
    oilBottle->setPosition(kOilPourAt);
    oilBottle->runAction(seq({rotateTo(kTipTime, 0), wait(kOilPourTime), rotateTo(kTipBackTime, kCarriedTilt),
                              moveTo(kToolHomeTime, drag.dragHome), hide()}));
    toolIcons[kOil]->setOpacity(kNotOffered);
    toolIcons[kOil]->runAction(seq({wait(kOilIconBack), show()}));
    rubkit::pourDrops(oilDrops + 1, kDrops, kDropFallsTo, bodyOil);
    runAction(seq({wait(kRubOilAfter), call([this] { startRubbing(); })}));
}

// Each sore spot counts once: its ring keeps a mark of having been reached.
void Level6_BabyCare::dabCream() {
    drag.follow(touchPos, kTubeNozzle);
    for (int k = 1; k <= kSpots; ++k) {
        engine::Sprite* ring = injuryRings[k];
        if (!DragKit::meets(touchProbe, ring) || ring->getOpacity() != kOffered) continue;
        ring->setOpacity(kRingReached);
        ring->setVisible(false);
        ++stepCount;
        creamSpots[k]->runAction(scaleTo(kDabTime, 1));
    }
    if (stepCount == kSpots) creamDone();
}

void Level6_BabyCare::creamDone() {
    stepCount = 0;
    drag.land();
    TouchOff();
    for (int k = 1; k <= kSpots; ++k) {
        for (engine::Sprite* s : {creamSpots[k], injuries[k]}) {
            s->runAction(seq({wait(kSpotsFadeAfter), fadeTo(kSpotsFadeTime, 0)}));
        }
    }
    tubeSprite->runAction(seq({wait(kTubeHomeAfter), moveTo(kToolHomeTime, drag.dragHome), hide()}));
    toolIcons[kTube]->setOpacity(kNotOffered);
    toolIcons[kTube]->runAction(seq({wait(kTubeIconBack), show(), wait(kAfterCream), call([this] {
                                         completionPos = kCreamDone;
                                         SetToolPlist();
                                         SetNextTool(kOutfitPhase);
                                     })}));
}

// ============================================================================
// 7. Rubbing in
// ============================================================================

// A step at most every 0.01 s while a finger that met the powder (or the
// oil) once its rub was offered moves over it; the powder takes the rash
// with it.
void Level6_BabyCare::rub() {
    struct Rub {
        engine::Sprite* rubbed;
        engine::Sprite* alsoFades;
        int tool;
    };
    const Rub rubs[] = {{bodyPowder, powderDirt, kPowder}, {bodyOil, nullptr, kOil}};
    for (const Rub& r : rubs) {
        if (!fingerRub.step(r.rubbed, toolIcons[r.tool], touchWorld)) continue;
        if (r.rubbed->getOpacity() != 0 && r.rubbed->getTag() != kTagActive) {
            r.rubbed->setOpacity(conventions::lowered(r.rubbed->getOpacity()));
            if (r.alsoFades) r.alsoFades->setOpacity(conventions::lowered(r.alsoFades->getOpacity()));
            ProgressAction();
        }
        if (r.rubbed->getOpacity() == 0 && r.rubbed->getTag() != kTagActive) rubbedAway(r.rubbed);
        return;
    }
}

void Level6_BabyCare::rubbedAway(engine::Sprite* rubbed) {
    const bool powder = rubbed == bodyPowder;
    fingerRub.finish(rubbed, [this, powder] {
        completionPos = powder ? kPowderDone : targetMarker->getPosition();
        SetToolPlist();
        SetNextTool(powder ? kOil : kTube);
    });
}
