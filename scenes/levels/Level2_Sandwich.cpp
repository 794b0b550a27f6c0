// Level 2, the kitchen: the sandwich. Bread, tomato, cucumber, onion,
// lettuce, cheese and the top slice come in one at a time and are dragged
// onto the board, where the matching layer grows; then the whole sandwich
// goes to the mother, who eats it in six bites. Drag mode 5; SetNextTool(9),
// whose branch follows stepCount.
//
// Index of this file:
//   1. Layout: the board, slices and trays (table D), the copies (table G)
//   2. The start and the steps
//   3. Touch: picking an item (check 5)
//   4. The drag: move and hits

#include "scenes/levels/Level2_Layout.h"

using namespace level2;

namespace {

// ============================================================================
// 1. Layout
// ============================================================================

constexpr int kBoard = 1;
constexpr int kBread = 2;
constexpr int kFirstTray = 3;
constexpr int kLastTray = 7;
constexpr int kTopSlice = 8;
constexpr int kItems = 8;
constexpr int kToppings = 5;
constexpr int kLayers = 7;
constexpr int kTopLayer = 6;

constexpr Vec2 kHomes[kItems + 1] = {
    {},         {476, 237},                                      // the board
    {168, 296},                                                  // the bread
    {147, 283}, {147, 283}, {147, 283}, {147, 283}, {147, 283},  // the trays
    {168, 296},                                                  // the top slice
};                                                               // y - T
constexpr float kBoardAwayX = 1500;
constexpr float kItemAwayX = -800;
constexpr Vec2 kCopyAway{6200, 215};
constexpr Vec2 kBiteAway{5120, 384};
constexpr float kTrayScale = 0.5f;
constexpr float kToppingOnTrayScale = 1.5f;

struct LayerRow {
    const char* picture;
    Vec2 position;  // on the board
};
// clang-format off
const LayerRow kLayerRows[kLayers] = {
    {"L2_bread.png",          {186, 78}},
    {"L2_bread_tomato.png",   {209, 87}},
    {"L2_bread_cucumber.png", {151, 102}},
    {"L2_bread_onion.png",    {185, 97}},
    {"L2_bread_lecttuce.png", {182, 101}},
    {"L2_bread_cheese.png",   {177, 95}},
    {"L2_bread_top.png",      {190, 113}},
};
// clang-format on
const char* const kToppingPictures[kToppings] = {
    "L2_bread_tomato.png",   "L2_bread_cucumber.png", "L2_bread_onion.png",
    "L2_bread_lecttuce.png", "L2_bread_cheese.png",
};
constexpr const char* kBitePicture = "L2_bread_eat1.png";
constexpr const char* kBiteFrames = "L2_bread_eat%d.png";

// ---- drop zones, rings and hints (y - T each) ----------------------------
constexpr Vec2 kBoardRing{460, 310};
constexpr Vec2 kBoardTarget{460, 280};
constexpr Vec2 kBreadHint{165, 450};
constexpr Vec2 kSandwichHint{460, 480};
constexpr Vec2 kBitePlace{331, 738};

// ---- timings (seconds) ------------------------------------------------------
constexpr float kFirstHint = 0.5f;  // SetNextTool(9) to the bread's hint
constexpr float kItemSettles = 0.3f;
constexpr float kBiteFrame = 0.3f;
constexpr float kEating = 3.0f;  // the bites, then the board leaves

}  // namespace

void Level2::buildSandwich() {
    for (int k = 1; k <= kItems; ++k) sandwichHomes[k] = minusT(kHomes[k]);

    for (int k = 1; k <= kItems; ++k) {
        const bool tray = k >= kFirstTray && k <= kLastTray;
        const char* picture = k == kBread      ? "L2_bread.png"
                              : k == kTopSlice ? "L2_bread_top.png"
                                               : "L2_bread_tray.png";
        const Vec2 away{k == kBoard ? kBoardAwayX : kItemAwayX, sandwichHomes[k].y};
        sandwichItems[k] = addSprite(indexed("sandwichItems", k), picture, this, away);
        if (tray) sandwichItems[k]->setScale(kTrayScale);
    }
    for (int i = 0; i < kLayers; ++i) {
        sandwichLayers[i] = addSprite(indexed("sandwichLayers", i), kLayerRows[i].picture,
                                      sandwichItems[kBoard], kLayerRows[i].position);
        sandwichLayers[i]->setScale(0);
    }
    for (int i = 0; i < kToppings; ++i) {
        engine::Sprite* tray = sandwichItems[kFirstTray + i];
        const engine::Size size = tray->getContentSize();
        toppingOnTray[i] = addSprite(indexed("toppingOnTray", i), kToppingPictures[i], tray,
                                     {size.width / 2, size.height / 2});
        toppingOnTray[i]->setScale(kToppingOnTrayScale);
    }
}

void Level2::buildSandwichCopies() {
    for (int i = 0; i < kToppings; ++i)
        dragTopping[i] = addSprite(indexed("dragTopping", i), kToppingPictures[i], this, kCopyAway, 15);
    sandwichBite = addSprite("sandwichBite", kBitePicture, this, kBiteAway, 15);
}

// ============================================================================
// 2. The start and the steps
// ============================================================================

void Level2::startSandwich() {
    sandwichItems[kBoard]->setPosition(kBoardAwayX, sandwichHomes[kBoard].y);
    for (int k = kBread; k <= kItems; ++k) {
        sandwichItems[k]->setPosition(kItemAwayX, sandwichHomes[k].y);
        sandwichItems[k]->setVisible(true);
    }
    for (int k = 1; k <= kItems; ++k) sandwichItems[k]->setTag(kTagInactive);
    for (engine::Sprite* layer : sandwichLayers) {
        layer->setVisible(true);
        layer->setScale(0);
    }
    for (engine::Sprite* topping : toppingOnTray) topping->setVisible(true);
    sandwichBite->setTexture(kBitePicture);
    // Copies used in the last play lie hidden where they were dropped, tag 10.
    for (engine::Sprite* copy : dragTopping) {
        copy->setTag(kTagInactive);
        copy->setPosition(kCopyAway);
    }
    sandwichItems[kBoard]->runAction(moveTo(kSlide, sandwichHomes[kBoard]));
    sandwichItems[kBread]->runAction(moveTo(kSlide, sandwichHomes[kBread]));
    after(kStartHint, [this] { SetNextTool(9); });
}

// SetNextTool(9): the bread (stepCount 0), a topping tray or the top slice
// (1 to 6), or, the sandwich complete, the sandwich to the mouth.
void Level2::nextSandwichStep() {
    engine::Sprite* board = sandwichItems[kBoard];
    if (stepCount == 0) {
        hintStart = minusT(kBreadHint);
        hintRotation = kHintRotation;
        drag.setTarget(minusT(kBoardTarget), minusT(kBoardRing));
        engine::Sprite* bread = sandwichItems[kBread];
        bread->setTag(kTagActive);
        board->runAction(moveTo(kSlide, sandwichHomes[kBoard]));
        bread->runAction(moveTo(kSlide, sandwichHomes[kBread]));
        board->runAction(seq({wait(kFirstHint), call([this, bread] { offerHint(Hint::Down, bread); })}));
    } else if (stepCount >= 1 && stepCount <= kTopSlice - kBread) {
        const int k = stepCount + kBread;
        engine::Sprite* item = sandwichItems[k];
        item->setTag(kTagActive);
        item->runAction(seq({moveTo(kSlide, sandwichHomes[k]), wait(kItemSettles),
                             call([this, item] { offerHint(Hint::Down, item); })}));
    } else {
        drag.setTarget(minusT(kMouthTarget), minusT(kMouthRing));
        hintStart = minusT(kSandwichHint);
        hintRotation = kHintRotation;
        board->setTag(kTagActive);
        after(kFirstHint, [this, board] { offerHint(Hint::Down, board); });
    }
}

// ============================================================================
// 3. Touch
// ============================================================================

// Check 5. Only the item of the current step is offered, and only once it
// has arrived.
bool Level2::pickSandwichItem() {
    bool picked = false;
    for (int k = 1; k <= kItems; ++k) {
        engine::Sprite* item = sandwichItems[k];
        if (!activeAt(item, touchPos) || drag.dragging() || item->getNumberOfRunningActions() != 0) continue;
        playTap();
        dragItem = k;
        dragMode = 5;
        drag.hint = Hint::Down;
        const Vec2 home = sandwichHomes[k];
        if (k == kBread || k == kTopSlice) {
            drag.pick({item, nullptr, drag.targetRing, false}, touchPos, home);
        } else if (k == kBoard) {
            // The finished sandwich is carried as one picture.
            for (engine::Sprite* layer : sandwichLayers) layer->setVisible(false);
            drag.pick({sandwichBite, nullptr, drag.targetRing}, touchPos, home);
        } else {
            const int i = k - kFirstTray;
            drag.pick({dragTopping[i], toppingOnTray[i], drag.targetRing}, touchPos, home);
        }
        picked = true;
    }
    return picked;
}

// ============================================================================
// 4. The drag
// ============================================================================

// Mode 5. The sandwich at the mouth, a slice on the board, or a topping.
void Level2::moveSandwichItem() {
    drag.follow(touchPos);
    const int k = dragItem;
    if (k == kBoard && DragKit::meets(sandwichBite, targetMarker)) {
        eatSandwich();
    } else if ((k == kBread || k == kTopSlice) && DragKit::meets(sandwichItems[k], targetMarker)) {
        engine::Sprite* slice = sandwichItems[k];
        slice->setTag(kTagInactive);
        drag.land();
        ++stepCount;
        slice->setVisible(false);
        popLayer(k == kBread ? 0 : kTopLayer, k == kTopSlice);
    }
    // A used copy keeps tag 10 where it was dropped, on the drop zone, so it
    // is never counted twice.
    for (int i = 0; i < kToppings; ++i) {
        engine::Sprite* copy = dragTopping[i];
        if (copy->getTag() == kTagActive || !DragKit::meets(copy, targetMarker)) continue;
        engine::Sprite* tray = sandwichItems[kFirstTray + i];
        tray->setTag(kTagInactive);
        drag.land();
        ++stepCount;
        copy->setTag(kTagActive);
        copy->setVisible(false);
        tray->runAction(moveTo(kSlide, {kItemAwayX, sandwichHomes[kFirstTray + i].y}));
        popLayer(stepCount - 1, false);
    }
}

void Level2::popLayer(int layer, bool praise) {
    sandwichLayers[layer]->runAction(seq({pulseDown(), call([this, praise] {
                                              if (praise) {
                                                  completionPos = targetMarker->getPosition();
                                                  SetToolPlist();
                                              }
                                              SetNextTool(9);
                                          })}));
}

void Level2::eatSandwich() {
    engine::Sprite* board = sandwichItems[kBoard];
    board->setTag(kTagInactive);
    drag.land();
    sandwichBite->setPosition(minusT(kBitePlace));
    playEffect(kEatingSound);
    sandwichBite->runAction(seq({frames(kBiteFrames, 1, 6, kBiteFrame), hide()}));
    board->runAction(seq({wait(kEating), moveTo(kSlide, {kBoardAwayX, sandwichHomes[kBoard].y}),
                          call([this] { finishDish(sandwichDone, targetMarker->getPosition()); })}));
}
