// Level 2, the kitchen: the scene, the mother, the dish panel, touch
// dispatch and the dish ends.
//
// Index of this file:
//   1. Creation: factory, the ring, the play area, the table builder
//   2. The mother
//   3. The dish panel: tiles, pages, the opening
//   4. Touch: the nine checks of a touch's start, the move rules, the end
//   5. Steps: BtnAction, SetNextTool, a dish's end, LevelDone

#include <cassert>
#include <iterator>

#include "scenes/framework/PicturePattern.h"
#include "scenes/levels/Level2_Layout.h"

using namespace level2;
using L2 = Level2;

namespace {

constexpr int kRingZ = 11;
constexpr int kProbeZ = 15;

// The mother blinks every 2 s.
constexpr float kBlinkEvery = 2.0f;

// The panel's tiles: page one holds tiles 1 to 3, page two tile 4 alone, on
// the place of tile 1.
constexpr float kTileY[Level2::kDishes + 1] = {0, 392, 256, 123, 392};
constexpr int kPageOneLast = 3;
constexpr float kPageTurn = 0.2f;
constexpr float kOpeningPulseHalf = 0.3f;
constexpr float kPanelSlideIn = -800;
constexpr std::uint8_t kArrowDim = conventions::kNotOffered;

constexpr scenekit::PicturePattern<1> kDishThumb{"L2_panel_th%d.png"};

}  // namespace

// ============================================================================
// 1. Creation
// ============================================================================

engine::Scene* Level2::createScene() { return createSceneOf<Level2>(); }

Level2::Level2() : ActivityScene("Level2") {
    drag.onRelease = [this] { onDragReleased(); };
}

void Level2::createLevelSprites() {
    // The probe rides above the dish props; only the feeding spoon uses it.
    touchProbe->setLocalZOrder(kProbeZ);
    drag.createTargetRing(minusT(kRingHome), kRingZ, kHidden);
}

void Level2::create_playarea() {
    buildMother();
    buildJuice();
    buildSandwich();
    buildFruitPlate();
    buildSoup();
    buildJuiceCopies();
    buildSandwichCopies();
    buildFruitCopies();
    buildDishPanel();
    openPanel();
}

// ============================================================================
// 2. The mother
// ============================================================================

void Level2::buildMother() {
    // clang-format off
    static const SpriteRow kMother[] = {
        // name        picture                  parent     place                  z   scale  visible
        {"momBody",    "mom_body.png",          kLayer,    minusTall({337, 572})},
        {"momHair",    "mom_Hair.png",          "momBody", {185, 465},            -1},
        {"momFace",    "mom_face.png",          "momBody", {192, 483}},
        {"momBlink",   "mom_Eye-close_new.png", "momBody", {187, 476},            0,  1,     kHidden},
        {"momEyebrow", "mom_Eyebro.png",        "momBody", {186, 499}},
        {"momLip",     kLipClosed,              "momBody", {186, 408}},
    };
    // clang-format on
    Built built(this, tallOffset);
    built.add(kMother);
    momBody = built.sprite("momBody");
    momHair = built.sprite("momHair");
    momFace = built.sprite("momFace");
    momBlink = built.sprite("momBlink");
    momEyebrow = built.sprite("momEyebrow");
    momLip = built.sprite("momLip");
    momBlink->runAction(blinking(kBlinkEvery));
}

// ============================================================================
// 3. The dish panel
// ============================================================================

void Level2::buildDishPanel() {
    // clang-format off
    static const SpriteRow kPanel[] = {
        // name           picture              parent       place          z  scale  visible  opacity
        {"dishPanel",     "L2_Panal_bg.png",   kLayer,      kPanelAway},
        {"pageDownArrow", "L2_panel_erow.png", "dishPanel", {kHalfW, 26}},
        {"pageUpArrow",   "L2_panel_erow.png", "dishPanel", {kHalfW, 483}, 0, 1,     kShown,  kArrowDim},
    };
    // clang-format on
    Built built(this, tallOffset);
    built.add(kPanel);
    dishPanel = built.sprite("dishPanel");
    pageDownArrow = built.sprite("pageDownArrow");
    pageUpArrow = built.sprite("pageUpArrow");
    pageUpArrow->setFlippedY(true);

    const float halfW = dishPanel->getContentSize().width / 2;
    for (int i = 1; i <= kDishes; ++i) {
        dishTiles[i] = addSprite(indexed("dishTiles", i), "L2_tool_BG.png", dishPanel, {halfW, kTileY[i]});
        const engine::Size tile = dishTiles[i]->getContentSize();
        dishThumbs[i] = addSprite(indexed("dishThumbs", i), kDishThumb.format(i), dishTiles[i],
                                  {tile.width / 2, tile.height / 2});
    }
    // The second page lies folded on the first.
    dishTiles[kSoup]->setScale(0);
    dishTiles[kSoup]->setTag(kTagActive);
}

void Level2::openPanel() {
    openingPulse = dishTiles[1]->runAction(pulsing(0.9f, kOpeningPulseHalf));
    dishPanel->runAction(moveBy(kSlide, {kPanelSlideIn, 0}));
}

// Check 1. A tile answers while its page is on show (its tag is not 10) and
// no dish is under way.
bool Level2::chooseDish() {
    const Vec2 onPanel = touchIn(dishPanel);
    bool chosen = false;
    for (int i = 1; i <= kDishes; ++i) {
        engine::Sprite* tile = dishTiles[i];
        if (tile->getTag() == kTagActive || !tile->getBoundingBox().containsPoint(onPanel)) continue;
        if (dishUnderWay) continue;
        playTap();
        if (openingPulse) {
            dishTiles[1]->stopAction(openingPulse);
            openingPulse = nullptr;
            dishTiles[1]->setScale(1);
        }
        tile->runAction(pulseDown());
        chosenDish = i;
        BtnAction();
        chosen = true;
    }
    return chosen;
}

// Check 2. The dim arrow leads to the page already on show; an arrow that
// still pulses does not answer.
bool Level2::turnPage() {
    const Vec2 onPanel = touchIn(dishPanel);
    auto turn = [&](engine::Sprite* tapped, engine::Sprite* other, bool toPageTwo) {
        scenekit::takeArrow(tapped, other);
        for (int i = 1; i <= kDishes; ++i) {
            const bool onPageOne = i <= kPageOneLast;
            const bool shows = onPageOne != toPageTwo;
            dishTiles[i]->runAction(scaleTo(kPageTurn, shows ? 1.0f : 0.0f));
            dishTiles[i]->setTag(shows ? kTagInactive : kTagActive);
        }
    };
    if (scenekit::arrowAnswers(pageDownArrow, onPanel)) {
        turn(pageDownArrow, pageUpArrow, true);
        return true;
    }
    if (scenekit::arrowAnswers(pageUpArrow, onPanel)) {
        turn(pageUpArrow, pageDownArrow, false);
        return true;
    }
    return false;
}

// ============================================================================
// 4. Touch
// ============================================================================

bool Level2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;

    // In this order, every one of them for every touch: a hit does not stop
    // the checks after it.
    using Check = bool (Level2::*)();
    static const Check kChecks[] = {
        &L2::chooseDish,           // 1 the dish tiles
        &L2::turnPage,             // 2 the page arrows
        &L2::pickMelon,            // 3 juice: a melon piece on the tray
        &L2::touchMixer,           // 4 juice: lid, switch, jar, straw, glass
        &L2::pickSandwichItem,     // 5 sandwich: the slice, tray or board offered
        &L2::touchFruit,           // 6 fruit: a button, then a piece on the dish
        &L2::touchBurner,          // 7 soup: the burner switch
        &L2::pickSoupProp,         // 8 soup: the prop offered
        &L2::touchPanSpoonOrMenu,  // 9 soup: the pan or the spoon; else menu, more apps
    };
    for (Check check : kChecks) (this->*check)();
    return true;
}

bool Level2::touchPanSpoonOrMenu() {
    if (pickPanOrSpoon()) return true;
    return handleMenuButton() || handleMoreAppsButton();
}

void Level2::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded() || !drag.dragging()) return;

    using Rule = void (Level2::*)();
    static const Rule kMoveRules[] = {
        nullptr,
        &L2::moveMelon,         // 1
        &L2::moveJar,           // 2
        &L2::moveStraw,         // 3
        &L2::moveGlass,         // 4
        &L2::moveSandwichItem,  // 5
        &L2::moveFruit,         // 6
        &L2::moveSoupProp,      // 7
        &L2::movePan,           // 8
        &L2::moveSpoon,         // 9
    };
    assert(dragMode >= 1 && dragMode < static_cast<int>(std::size(kMoveRules)) &&
           "every pick sets the drag mode its move rule answers to");
    const Rule rule = kMoveRules[dragMode];
    (this->*rule)();
}

// A release short of the target (or a cancelled touch) sends the item back
// through the kit: what goes back and what shows again was given at the pick.
void Level2::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    logTouch();
    drag.release();
}

void Level2::onDragReleased() {
    // The whole sandwich was carried as one picture; its seven layers come
    // back on the board as the picture lands there.
    if (dragMode != 5 || dragItem != 1) return;
    for (engine::Sprite* layer : sandwichLayers) layer->runAction(seq({wait(DragKit::kFlyBackTime), show()}));
}

// ============================================================================
// 5. Steps
// ============================================================================

void Level2::BtnAction() {
    using Start = void (Level2::*)();
    static const Start kStarts[kDishes + 1] = {nullptr, &L2::startJuice, &L2::startSandwich,
                                               &L2::startFruitPlate, &L2::startSoup};
    stepCount = 0;
    dishPanel->runAction(moveTo(kSlide, kPanelAway));
    if (chosenDish < 1 || chosenDish > kDishes) return;
    dishUnderWay = true;
    // Called through a copy: GCC 12's bounds check misreads an index into an
    // array of member-function pointers of a class with a vtable.
    const Start start = kStarts[chosenDish];
    (this->*start)();
}

void Level2::SetNextTool(int n) {
    using Step = void (Level2::*)();
    static const Step kSteps[] = {
        nullptr,                // 0
        nullptr,                // 1
        &L2::offerMelon,        // 2 juice: melon into the jar
        &L2::offerLid,          // 3 juice: close the lid
        nullptr,                // 4
        nullptr,                // 5
        &L2::offerJar,          // 6 juice: pour
        &L2::offerStraw,        // 7 juice: the straw
        &L2::offerGlass,        // 8 juice: drink
        &L2::nextSandwichStep,  // 9 sandwich: the next layer, or the bites
        &L2::offerFruits,       // 10 fruit: the buttons
        &L2::offerBurner,       // 11 soup: the burner switch
        &L2::offerSoupProp,     // 12 soup: the next prop, or the pan
        &L2::offerSpoon,        // 13 soup: feeding
    };
    if (n < 0 || n >= static_cast<int>(std::size(kSteps)) || !kSteps[n]) return;
    const Step step = kSteps[n];
    (this->*step)();
}

void Level2::finishDish(bool& done, Vec2 completion, float panelDelay) {
    completionPos = completion;
    SetToolPlist();
    engine::Action* back = moveTo(kSlide, kPanelShown);
    dishPanel->runAction(panelDelay > 0 ? seq({wait(panelDelay), back}) : back);
    dishUnderWay = false;
    if (done) return;  // a replayed dish counts nothing
    done = true;
    ++dishesDone;
    LevelDone();
}

void Level2::LevelDone() {
    if (dishesDone != kDishes) return;
    dishesDone = 0;  // the done flags stay set
    dishPanel->stopAllActions();
    dishPanel->setPosition(kPanelAway);
    finishLevel();
}

// A quick player may have taken the prop before its hint came: the hand
// would then show over a carried item, or stay on after the dish's end
// pointing at a step already done.
void Level2::offerHint(conventions::Hint type, engine::Sprite* prop) {
    if (drag.dragging()) return;
    if (prop && prop->getTag() != kTagActive) return;
    PlayIndication(type);
}

void Level2::after(float seconds, std::function<void()> fn) {
    runAction(seq({wait(seconds), call(std::move(fn))}));
}
