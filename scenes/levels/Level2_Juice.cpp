// Level 2, the kitchen: the watermelon juice. The lid opens, six melon
// pieces go into the jar, the lid closes, the blender runs for 5 s, the lid
// opens again, the jar is poured into the glass, the straw goes in and the
// mother drinks. Drag modes 1 (a melon piece), 2 (the jar), 3 (the straw)
// and 4 (the glass); steps SetNextTool(2, 3, 6, 7, 8).
//
// Index of this file:
//   1. Layout: the props (table C), the drag copies (table G)
//   2. The start and the steps
//   3. Touch: the melon pieces (check 3), the mixer and the glass (check 4)
//   4. The drags: moves and hits

#include "scenes/levels/Level2_Layout.h"

using namespace level2;

namespace {

// ============================================================================
// 1. Layout
// ============================================================================

enum JuiceHome { kTrayHome, kBaseHome, kGlassHome, kStrawHome };
// clang-format off
constexpr Vec2 kJuiceHomes[] = {{193, 260}, {441, 162}, {215, 298}, {453, 255}};  // y - T
// clang-format on
constexpr Vec2 kMelonSlots[] = {{100, 91}, {79, 71}, {127, 66}, {159, 94}, {182, 65}, {223, 87}};
constexpr int kMelonPieces = 6;

constexpr Vec2 kTrayAway{-800, 260};   // y - T
constexpr Vec2 kBaseAway{1500, 162};   // y - T
constexpr Vec2 kGlassAway{-800, 298};  // y - T
constexpr Vec2 kStrawAway{1500, 255};  // y - T
constexpr Vec2 kCopiesAway{5120, 384};

// The lid, in the mixer base's space: on the jar, or set down at its lower right.
constexpr Vec2 kLidOn{95, 382};
constexpr Vec2 kLidOff{298, 59};
// Its opacity counts the lid's state.
constexpr std::uint8_t kLidClosed = 255;  // before the melon
constexpr std::uint8_t kLidOpenForMelon = 254;
constexpr std::uint8_t kLidClosedToBlend = 253;
constexpr std::uint8_t kLidOpenAfter = 252;

// ---- drop zones, rings and hints (y - T each) ----------------------------
constexpr Vec2 kJarMouth{438, 526};
constexpr Vec2 kOverGlass{217, 411};
constexpr Vec2 kJarPoured{377, 521};
constexpr Vec2 kGlassAtMouth{397, 612};
constexpr Vec2 kLidHint{243, 513};
constexpr Vec2 kSwitchHint{243, 275};
constexpr Vec2 kMelonHint{167, 378};
constexpr Vec2 kMelonHintEnd{394, 570};
constexpr float kMelonHintRotation = -180;
constexpr Vec2 kCloseLidHint{624, 352};
constexpr Vec2 kJarHint{440, 615};
constexpr Vec2 kStrawHint{444, 350};
constexpr Vec2 kGlassHint{209, 480};

// ---- timings (seconds) and sounds -----------------------------------------
constexpr float kLidTime = 0.5f;
constexpr float kLidSettled = 1.0f;  // a lid tap to the next offer
constexpr float kDropJump = 0.5f;    // a piece hops in the jar, then shrinks away
constexpr float kDropJumpHeight = 20;
constexpr float kDropShrink = 0.2f;
constexpr float kDropOffsetX = -20;  // from the middle of the jar
constexpr float kDropY = 210;
constexpr float kBlendTime = 5.0f;
constexpr float kShakeHalf = 0.3f;
constexpr float kShakeY = 0.9f;
constexpr float kTiltTime = 0.2f;  // the jar tips over the glass, holds, rights itself
constexpr float kTiltAngle = -60;
constexpr float kPourHold = 1.2f;
constexpr float kJarBack = 0.2f + 1.2f + 0.2f + 0.5f;  // the jar is shown again on the mixer
constexpr float kStreamDelay = 0.3f;
constexpr float kStreamFrame = 0.2f;
constexpr float kFillDelay = 0.4f;
constexpr float kFillTime = 1.0f;
constexpr float kLidJumpHeight = 100;
constexpr float kBaseLeaves = 0.7f;
constexpr float kStrawComes = 1.2f;
constexpr float kStrawJump = 0.3f;
constexpr float kStrawJumpHeight = 50;
constexpr float kGlassHintDelay = 1.0f;
constexpr float kDrinkTime = 3.0f;
constexpr float kGlassJumpHeight = 50;
constexpr float kGlassRests = 0.7f;
constexpr float kEmptyDelay = 0.1f;
constexpr float kEmptyTime = 2.9f;
constexpr float kEmptyScaleX = 0.8f;
constexpr float kFillEmptyX = 0.85f;  // the glass as built: empty

constexpr const char* kMelonPicture = "L2_mixcer_watermelon.png";
constexpr const char* kBlenderSound = "food_processor.mp3";
constexpr const char* kDrinkSound = "mom_drink.mp3";
constexpr const char* kPourFrames = "L2_mixcer_anim%d.png";
// What the clear jar holds, drawn the jar's size behind it: the pieces
// dropped so far, then the juice they were blended into.
constexpr scenekit::PicturePattern<1> kJarMelon{"L2_jar_melon%d.png"};
constexpr const char* kJarEmpty = "L2_jar_melon0.png";
constexpr const char* kJarJuice = "L2_jar_juice.png";
constexpr engine::Vec2 kJarMiddle{90, 120};

}  // namespace

void Level2::buildJuice() {
    for (int i = 0; i < 4; ++i) juiceHomes[i] = minusT(kJuiceHomes[i]);

    // clang-format off
    static const SpriteRow kProps[] = {
        // name         picture                parent  place                  z  scale  visible  opacity  rotation  flipped      anchor
        {"mixerTray",   "L2_mixcer_tray.png",  kLayer, minusTall(kTrayAway)},
        {"mixerBase",   "L2_mixcerbottum.png", kLayer, minusTall(kBaseAway),  0, 1,     kShown,  255,     0,        kNotFlipped, {0.5f, 0.1f}},
        {"glassSprite", "L2_glass_top.png",    kLayer, minusTall(kGlassAway)},
        {"strawSprite", "L2_Stor.png",         kLayer, minusTall(kStrawAway)},
    };
    static const SpriteRow kParts[] = {
        {"mixerJar",     "L2_mixcer_top2.png",   "mixerBase",   {117, 272}},
        {"jarContents",  kJarEmpty,              "mixerJar",    kJarMiddle, -1},
        {"mixerCap",     "L2_mixcer_cap_up.png", "mixerBase",   kLidOn},
        {"mixerSwitch",  "L2_mixcer_off.png",    "mixerBase",   {57, 97}},
        {"glassBack",    "L2_glass_back.png",    "glassSprite", {62, 215}},
        {"juiceFill",    "L2_juice1.png",        "glassSprite", {63, 17},   -2, 1,     kShown,  255,     0,        kNotFlipped, {0.5f, 0.0f}},
        {"strawInGlass", "L2_Stor_in.png",       "glassSprite", {29, 145},  -1, 1,     kHidden},
    };
    // clang-format on
    Built built(this, tallOffset);
    built.add(kProps);
    mixerTray = built.sprite("mixerTray");
    mixerBase = built.sprite("mixerBase");
    glassSprite = built.sprite("glassSprite");
    strawSprite = built.sprite("strawSprite");
    for (int k = 1; k <= kMelonPieces; ++k)
        trayMelon[k] = addSprite(indexed("trayMelon", k), kMelonPicture, mixerTray, kMelonSlots[k - 1]);
    built.add(kParts);
    mixerJar = built.sprite("mixerJar");
    jarContents = built.sprite("jarContents");
    mixerCap = built.sprite("mixerCap");
    mixerSwitch = built.sprite("mixerSwitch");
    glassBack = built.sprite("glassBack");
    juiceFill = built.sprite("juiceFill");
    strawInGlass = built.sprite("strawInGlass");
    juiceFill->setScale(kFillEmptyX, 0);
}

void Level2::buildJuiceCopies() {
    // clang-format off
    static const SpriteRow kCopies[] = {
        // name        picture                parent     place        z   scale  visible  opacity  rotation
        {"dragMelon",  kMelonPicture,         kLayer,    kPanelAway,  15},
        {"dragJar",    "L2_mixcer_top2.png",  kLayer,    kCopiesAway, 15},
        {"pourStream", "L2_mixcer_anim1.png", "dragJar", {-94, 159},  0,  1,     kHidden, 255,     60},
        {"dragJarContents", kJarJuice,        "dragJar", kJarMiddle,  -1},
        {"dragStraw",  "L2_Stor.png",         kLayer,    kCopiesAway, 15},
    };
    // clang-format on
    Built built(this, tallOffset);
    built.add(kCopies);
    dragMelon = built.sprite("dragMelon");
    dragJar = built.sprite("dragJar");
    pourStream = built.sprite("pourStream");
    dragJarContents = built.sprite("dragJarContents");
    dragStraw = built.sprite("dragStraw");
}

// ============================================================================
// 2. The start and the steps
// ============================================================================

void Level2::startJuice() {
    for (int k = 1; k <= kMelonPieces; ++k) trayMelon[k]->setVisible(true);
    jarContents->setTexture(kJarEmpty);
    mixerCap->setOpacity(kLidClosed);
    drag.setTarget(minusT(kJarMouth), minusT(kRingHome));
    dragStraw->setPosition(kCopiesAway);
    dragStraw->setVisible(true);
    strawSprite->setPosition(minusT(kStrawAway));
    strawSprite->setVisible(true);
    strawInGlass->setVisible(false);
    mixerTray->runAction(moveTo(kSlide, juiceHomes[kTrayHome]));
    mixerBase->runAction(moveTo(kSlide, juiceHomes[kBaseHome]));
    after(kStartHint, [this] {
        hintStart = minusT(kLidHint);
        hintRotation = kSwitchHintRotation;
        PlayIndication(Hint::Right);
        mixerCap->setTag(kTagActive);
    });
}

// SetNextTool(2): the pieces, from the tray into the open jar.
void Level2::offerMelon() {
    dragMode = 1;
    hintStart = minusT(kMelonHint);
    hintEnd = minusT(kMelonHintEnd);
    hintRotation = kMelonHintRotation;
    PlayIndication(Hint::Sweep);
    mixerTray->setTag(kTagActive);
    drag.setTarget(minusT(kJarMouth));
}

// SetNextTool(3): the tray leaves and the lid goes back on.
void Level2::offerLid() {
    hintStart = minusT(kCloseLidHint);
    hintRotation = kHintRotation;
    PlayIndication(Hint::Down);
    mixerCap->setTag(kTagActive);
    mixerTray->runAction(seq({moveTo(kSlide, minusT(kTrayAway)), call([this] { TouchOn(); })}));
}

// SetNextTool(6): the glass comes for the pour. The jar is offered once the
// glass has arrived: during its slide it could be poured into a glass still
// off screen.
void Level2::offerJar() {
    dragMode = 2;
    hintStart = minusT(kJarHint);
    hintRotation = kHintRotation;
    drag.setTarget(minusT(kOverGlass));
    glassSprite->runAction(seq({moveTo(kSlide, juiceHomes[kGlassHome]), call([this] {
                                    mixerJar->setTag(kTagActive);
                                    offerHint(Hint::Down, mixerJar);
                                })}));
}

// SetNextTool(7): the lid back on the empty jar, the mixer leaves, the straw comes.
void Level2::offerStraw() {
    hintStart = minusT(kStrawHint);
    hintRotation = kHintRotation;
    strawSprite->setTag(kTagActive);
    mixerCap->runAction(jumpTo(kLidTime, kLidOn, kLidJumpHeight));
    mixerBase->runAction(seq({wait(kBaseLeaves), moveTo(kSlide, minusT(kBaseAway))}));
    strawSprite->runAction(seq({wait(kStrawComes), moveTo(kSlide, juiceHomes[kStrawHome]),
                                call([this] { offerHint(Hint::Down, strawSprite); })}));
}

// SetNextTool(8): the glass to the mother's mouth.
void Level2::offerGlass() {
    hintStart = minusT(kGlassHint);
    hintRotation = kHintRotation;
    drag.setTarget(minusT(kMouthTarget), minusT(kMouthTarget));
    glassSprite->setTag(kTagActive);
    glassSprite->runAction(
        seq({wait(kGlassHintDelay), call([this] { offerHint(Hint::Down, glassSprite); })}));
}

// ============================================================================
// 3. Touch
// ============================================================================

// Check 3. A piece left on the tray can be picked while the tray is offered.
// A piece already in the jar stays out of play: its slot on the tray is empty.
bool Level2::pickMelon() {
    const Vec2 onTray = touchIn(mixerTray);
    bool picked = false;
    for (int k = 1; k <= kMelonPieces; ++k) {
        engine::Sprite* piece = trayMelon[k];
        if (!piece->isVisible() || !piece->getBoundingBox().containsPoint(onTray)) continue;
        if (mixerTray->getTag() != kTagActive || drag.dragging()) continue;
        playTap();
        dragItem = k;
        drag.hint = Hint::Sweep;
        drag.pick({dragMelon, piece, nullptr}, touchPos);
        picked = true;
    }
    return picked;
}

// Check 4: the lid, else the switch, else the jar, else the straw, else the glass.
bool Level2::touchMixer() {
    const Vec2 onMixer = touchIn(mixerBase);
    if (activeAt(mixerCap, onMixer)) {
        tapLid();
    } else if (activeAt(mixerSwitch, onMixer)) {
        runBlender();
    } else if (activeAt(mixerJar, onMixer)) {
        playTap();
        dragMode = 2;
        drag.hint = Hint::Down;
        drag.pick({dragJar, mixerJar, drag.targetRing}, touchPos);
    } else if (activeAt(strawSprite, touchPos)) {
        playTap();
        dragMode = 3;
        drag.hint = Hint::Down;
        drag.pick({dragStraw, strawSprite, drag.targetRing}, touchPos, strawSprite->getPosition());
    } else if (activeAt(glassSprite, touchPos)) {
        // The glass itself is carried; it follows from the first move on.
        playTap();
        dragMode = 4;
        drag.hint = Hint::Down;
        const Vec2 at = glassSprite->getPosition();
        drag.pick({glassSprite, nullptr, drag.targetRing, false}, at, at);
    } else {
        return false;
    }
    return true;
}

void Level2::tapLid() {
    playTap();
    mixerCap->setTag(kTagInactive);
    handSprite->setVisible(false);
    auto lidMoves = [this](Vec2 to, engine::Action* then) {
        std::vector<engine::Action*> together{moveTo(kLidTime, to), rotateBy(kLidTime, 360)};
        if (then) together.push_back(then);
        mixerCap->runAction(spawn(together));
    };
    switch (mixerCap->getOpacity()) {
        case kLidClosed:
            mixerCap->setOpacity(kLidOpenForMelon);
            lidMoves(kLidOff, call([this] { SetNextTool(2); }));
            break;
        case kLidOpenForMelon:
            mixerCap->setOpacity(kLidClosedToBlend);
            lidMoves(kLidOn, nullptr);
            after(kLidSettled, [this] {
                hintStart = minusT(kSwitchHint);
                hintRotation = kSwitchHintRotation;
                PlayIndication(Hint::Right);
                mixerSwitch->setTag(kTagActive);
            });
            break;
        case kLidClosedToBlend:
            mixerCap->setOpacity(kLidOpenAfter);
            lidMoves(kLidOff, nullptr);
            after(kLidSettled, [this] { SetNextTool(6); });
            break;
        default:
            break;
    }
}

void Level2::runBlender() {
    playTap();
    mixerSwitch->setTag(kTagInactive);
    handSprite->setVisible(false);
    playEffect(kBlenderSound, true);
    mixerBase->runAction(forever(seq({scaleTo(kShakeHalf, 1, kShakeY), scaleTo(kShakeHalf, 1, 1)})));
    mixerJar->runAction(seq({wait(kBlendTime), call([this] {
                                 engine::audio().stopAllEffects();
                                 mixerBase->stopAllActions();
                                 mixerBase->setScale(1);
                                 jarContents->setTexture(kJarJuice);
                                 dragJarContents->setTexture(kJarJuice);
                                 hintStart = minusT(kLidHint);
                                 hintRotation = kSwitchHintRotation;
                                 PlayIndication(Hint::Right);
                                 mixerCap->setTag(kTagActive);
                             })}));
}

// ============================================================================
// 4. The drags
// ============================================================================

// Mode 1. The count of pieces in the jar, not which piece, ends the step.
void Level2::moveMelon() {
    drag.follow(touchPos);
    if (!DragKit::meets(dragMelon, targetMarker)) return;
    drag.land();
    dragMelon->setVisible(false);
    ++stepCount;

    const float x = mixerJar->getContentSize().width * 0.5f + kDropOffsetX;
    engine::Sprite* inJar = addSprite("jarMelon", kMelonPicture, mixerJar, {x, kDropY});
    const int inside = stepCount;
    inJar->runAction(
        seq({jumpBy(kDropJump, {0, 0}, kDropJumpHeight), scaleTo(kDropShrink, 0), call([this, inside] {
                 jarContents->setTexture(kJarMelon.format(inside));
                 TouchOn();
                 if (stepCount <= kMelonPieces - 1) offerHint(Hint::Sweep, mixerTray);
             })}));

    if (stepCount == kMelonPieces) {
        mixerTray->setTag(kTagInactive);
        completionPos = targetMarker->getPosition();
        SetToolPlist();
        TouchOff();
        SetNextTool(3);
    }
}

// Mode 2. The jar tips over the glass and the juice runs in.
void Level2::moveJar() {
    drag.follow(touchPos);
    if (!DragKit::meets(dragJar, targetMarker)) return;
    mixerJar->setTag(kTagInactive);
    drag.land();
    dragJar->setPosition(minusT(kJarPoured));
    dragJar->runAction(seq({rotateTo(kTiltTime, kTiltAngle), wait(kPourHold), rotateTo(kTiltTime, 0),
                            moveTo(kSlide, drag.dragHome), hide()}));
    mixerJar->runAction(seq({wait(kJarBack), show(), call([this] {
                                 jarContents->setTexture(kJarEmpty);
                                 completionPos = targetMarker->getPosition();
                                 SetToolPlist();
                                 SetNextTool(7);
                             })}));
    pourStream->runAction(seq({wait(kStreamDelay), call([this] { playEffect(kPourSound, true); }), show(),
                               frames(kPourFrames, 1, 4, kStreamFrame), hide(), stopSounds(),
                               call([this] { dragJarContents->setTexture(kJarEmpty); })}));
    juiceFill->runAction(seq({wait(kFillDelay), scaleTo(kFillTime, 1)}));
}

// Mode 3. The straw drops into the glass.
void Level2::moveStraw() {
    drag.follow(touchPos);
    if (!DragKit::meets(dragStraw, targetMarker)) return;
    strawSprite->setTag(kTagInactive);
    drag.land();
    dragStraw->setVisible(false);
    strawInGlass->setVisible(true);
    strawInGlass->runAction(seq({jumpBy(kStrawJump, {0, 0}, kStrawJumpHeight), call([this] {
                                     completionPos = targetMarker->getPosition();
                                     SetToolPlist();
                                     SetNextTool(8);
                                 })}));
}

// Mode 4. The glass at the mouth: the mother drinks.
void Level2::moveGlass() {
    drag.follow(touchPos);
    if (!DragKit::meets(glassSprite, targetMarker)) return;
    glassSprite->setTag(kTagInactive);
    drag.land();
    stepCount = 0;
    drinkJuice();
}

void Level2::drinkJuice() {
    playEffect(kDrinkSound, true);
    momLip->setTexture(kLipOpen);
    momLip->runAction(seq({wait(kDrinkTime), call([this] {
                               engine::audio().stopAllEffects();
                               momLip->setTexture(kLipClosed);
                           })}));
    glassSprite->setPosition(minusT(kGlassAtMouth));
    glassSprite->runAction(seq({wait(kDrinkTime), jumpTo(kSlide, drag.dragHome, kGlassJumpHeight),
                                wait(kGlassRests), moveTo(kSlide, minusT(kGlassAway)),
                                call([this] { finishDish(juiceDone, targetMarker->getPosition()); })}));
    juiceFill->runAction(seq({wait(kEmptyDelay), scaleTo(kEmptyTime, kEmptyScaleX, 0)}));
}
