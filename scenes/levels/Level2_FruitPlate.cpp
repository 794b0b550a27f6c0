// Level 2, the kitchen: the fruit plate. The player picks one of four fruits
// with a button, a dish of five pieces of it slides in, and the pieces go to
// the mother's mouth one by one; she eats each (fruit 4 has no eating
// frames: it shrinks away). Drag mode 6; SetNextTool(10).
//
// Index of this file:
//   1. Layout: the buttons, the dish and its pieces (table E), the copies (table G)
//   2. The start and the step
//   3. Touch: a button, then a piece (check 6)
//   4. The drag: move, bite, the dish's end

#include "scenes/framework/PicturePattern.h"
#include "scenes/levels/Level2_Layout.h"

using namespace level2;

namespace {

// ============================================================================
// 1. Layout
// ============================================================================

constexpr int kFruits = 4;
constexpr int kPieces = 5;
constexpr int kShrinkingFruit = 4;  // no eating frames

constexpr float kThumbHomeX[kFruits + 1] = {0, 229, 332, 435, 542};
constexpr float kThumbHomeY = 188;  // y - T
constexpr float kThumbBuiltY = -600;
constexpr float kThumbGoneY = -500;
constexpr Vec2 kDishAway{-384, 255};  // y - T
constexpr Vec2 kDishShown{384, 255};  // y - T
constexpr float kDishGoneX = -500;
constexpr Vec2 kCopyAway{5000, 2950};

// clang-format off
// Where each fruit's five pieces lie on the dish.
constexpr Vec2 kPiecePlaces[kFruits + 1][kPieces + 1] = {
    {},
    {{}, {100, 76}, {164, 70}, {75, 60}, {175, 49}, {109, 46}},
    {{}, {94, 74},  {167, 75}, {82, 57}, {165, 51}, {115, 45}},
    {{}, {97, 72},  {172, 76}, {84, 57}, {162, 56}, {119, 41}},
    {{}, {93, 76},  {167, 79}, {129, 62}, {89, 50}, {167, 50}},
};
// clang-format on

constexpr scenekit::PicturePattern<1> kThumbPicture{"L2_thumb%d.png"};
constexpr scenekit::PicturePattern<1> kPiecePicture{"L2_fruit%d_1.png"};
constexpr scenekit::PicturePattern<2> kBiteFrame{"L2_fruit%d_%d.png"};
constexpr int kBiteFrames = 4;

// ---- places (y - T each) and timings (seconds) ---------------------------------
constexpr Vec2 kFruitHint{384, 395};
constexpr Vec2 kAtMouth{329, 750};
constexpr Vec2 kShrinkingAtMouth{329, 760};
constexpr float kBiteFrameTime = 0.2f;
constexpr float kShrinkTime = 0.5f;
constexpr float kPanelWaits = 0.5f;  // the dish leaves first

}  // namespace

void Level2::buildFruitPlate() {
    for (int f = 1; f <= kFruits; ++f) fruitThumbHomes[f] = minusT({kThumbHomeX[f], kThumbHomeY});
    for (int f = 1; f <= kFruits; ++f)
        fruitThumbs[f] = addSprite(indexed("fruitThumbs", f), kThumbPicture.format(f), this,
                                   {kThumbHomeX[f], kThumbBuiltY});
    fruitDish = addSprite("fruitDish", "L2_dish.png", this, minusT(kDishAway));
    for (int f = 1; f <= kFruits; ++f) {
        for (int j = 1; j <= kPieces; ++j) {
            engine::Sprite* piece =
                addSprite(indexed("dishFruit", f, j), kPiecePicture.format(f), fruitDish, kPiecePlaces[f][j]);
            piece->setVisible(false);
            dishFruit[f][j] = piece;
        }
    }
}

void Level2::buildFruitCopies() {
    for (int f = 1; f <= kFruits; ++f) {
        dragFruit[f] = addSprite(indexed("dragFruit", f), kPiecePicture.format(f), this, kCopyAway, 15);
        dragFruit[f]->setVisible(false);
    }
}

// ============================================================================
// 2. The start and the step
// ============================================================================

void Level2::startFruitPlate() {
    for (int f = 1; f <= kFruits; ++f) {
        dragFruit[f]->setTexture(kPiecePicture.format(f));
        dragFruit[f]->setPosition(kCopyAway);
    }
    dragFruit[kShrinkingFruit]->setScale(1);
    SetNextTool(10);
}

// SetNextTool(10): the four buttons rise; the hand waits for the dish.
void Level2::offerFruits() {
    dragMode = 6;
    drag.setTarget(minusT(kMouthTarget), minusT(kMouthRing));
    hintStart = minusT(kFruitHint);
    hintRotation = kHintRotation;
    for (int f = 1; f <= kFruits; ++f) fruitThumbs[f]->runAction(moveTo(kSlide, fruitThumbHomes[f]));
}

// ============================================================================
// 3. Touch
// ============================================================================

// Check 6: a button that has come to rest; then, in the same touch, a piece
// of the chosen fruit, from the fifth to the first, so the higher number wins
// where two overlap. Neither plays the tap sound.
bool Level2::touchFruit() {
    bool hit = false;
    for (int f = 1; f <= kFruits; ++f) {
        engine::Sprite* thumb = fruitThumbs[f];
        if (thumb->getNumberOfRunningActions() != 0 || !thumb->getBoundingBox().containsPoint(touchPos))
            continue;
        for (int g = 1; g <= kFruits; ++g)
            fruitThumbs[g]->runAction(moveTo(kSlide, {fruitThumbHomes[g].x, kThumbGoneY}));
        fruitDish->runAction(
            seq({moveTo(kSlide, minusT(kDishShown)), call([this] { offerHint(Hint::Down, nullptr); })}));
        for (int j = 1; j <= kPieces; ++j) dishFruit[f][j]->setVisible(true);
        chosenFruit = f;
        hit = true;
        break;
    }

    if (chosenFruit == 0 || drag.dragging()) return hit;
    const Vec2 onDish = touchIn(fruitDish);
    for (int j = kPieces; j >= 1; --j) {
        engine::Sprite* piece = dishFruit[chosenFruit][j];
        if (!piece->isVisible() || !piece->getBoundingBox().containsPoint(onDish)) continue;
        dragItem = j;
        drag.hint = Hint::Down;
        drag.pick({dragFruit[chosenFruit], piece, drag.targetRing}, touchPos, fruitDish->getPosition());
        return true;
    }
    return hit;
}

// ============================================================================
// 4. The drag
// ============================================================================

// Mode 6. A piece at the mouth: one bite; the fifth ends the dish.
void Level2::moveFruit() {
    engine::Sprite* copy = dragFruit[chosenFruit];
    drag.follow(touchPos);
    if (!DragKit::meets(copy, targetMarker)) return;
    drag.land();
    TouchOff();
    const bool shrinks = chosenFruit == kShrinkingFruit;
    copy->setPosition(minusT(shrinks ? kShrinkingAtMouth : kAtMouth));
    playEffect(kEatingSound);
    ++stepCount;

    const bool last = stepCount >= kPieces;
    engine::Action* then = call([this, last] {
        if (last) {
            fruitDish->runAction(moveTo(kSlide, {kDishGoneX, fruitDish->getPositionY()}));
            finishDish(fruitDone, targetMarker->getPosition(), kPanelWaits);
            TouchOn();
        } else {
            nextFruitPiece();
        }
    });
    if (shrinks) {
        copy->runAction(seq({scaleTo(kShrinkTime, 0), hide(), then}));
    } else {
        std::vector<std::string> bites;
        for (int k = 1; k <= kBiteFrames; ++k) bites.push_back(kBiteFrame.format(chosenFruit, k));
        copy->runAction(seq({frames(bites, kBiteFrameTime), hide(), then}));
    }
}

void Level2::nextFruitPiece() {
    PlayIndication(Hint::Down);
    engine::Sprite* copy = dragFruit[chosenFruit];
    if (chosenFruit == kShrinkingFruit) {
        copy->setScale(1);
    } else {
        copy->setTexture(kPiecePicture.format(chosenFruit));
    }
    TouchOn();
}
