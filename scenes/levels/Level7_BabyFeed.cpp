// Level 7, feeding the baby.
//
// Index of this file:
//   1. Layout tables: the scene's sprites, the foods' places
//   2. Timings, pictures and sounds
//   3. Creation: factory, level sprites, play area
//   4. Requests: OpenPopup, SetPopup
//   5. Touch: the panel, its pages, the spoon; moves and releases
//   6. A food given: drunk, eaten, or put on the tray
//   7. Spoon feeding: dips, spoonfuls, the bowl taken away

#include "scenes/levels/Level7_BabyFeed.h"

#include <string>
#include <vector>

#include "scenes/framework/Actions.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/PicturePattern.h"
#include "scenes/framework/SceneKit.h"

using engine::Vec2;
using namespace actions;
using namespace layout;

namespace {

// ============================================================================
// 1. Layout tables
// ============================================================================

constexpr float kTall = 80;  // tallOffset: the layout is drawn for the tall screen, always taken
using conventions::kNotOffered;
using conventions::kOffered;

constexpr Vec2 kOffScreen{3840, 512};

// clang-format off
// In the order they are added: children of a parent at equal z draw in it.
// The baby's eyes and hands lie behind its body (z -1), seen through the
// face's eye holes and beside its sleeves.
const SpriteRow kSprites[] = {
    // name             picture                   parent           place                z   scale  visible  opacity      rotation  flipped
    {"chairBack",       "L7_chair_back.png",      kLayer,          {379, 481 - kTall}},
    {"chairTop",        "L7_chair_top.png",       kLayer,          {379, 481 - kTall},  2},
    {"babyBody",        "L7_body.png",            kLayer,          {383, 502 - kTall}},
    {"babyFace",        "L7_face.png",            "babyBody",      {125, 418}},
    {"babyHands[1]",    "L7_Hand.png",            "babyBody",      {231, 283},          -1},
    {"babyEyeBacks[1]", "L7_EyeBack.png",         "babyBody",      {84, 396},           -1},
    {"babyEyeBalls[1]", "L7_EyeBall.png",         "babyBody",      {79, 381},           -1},
    {"babyEyebrows[1]", "L7_Eyebrow.png",         "babyBody",      {181, 432}},
    {"babyHands[2]",    "L7_Hand.png",            "babyBody",      {14, 286},           -1, 1,     kShown,  255,         0,        kFlipped},
    {"babyEyeBacks[2]", "L7_EyeBack.png",         "babyBody",      {171, 396},          -1},
    {"babyEyeBalls[2]", "L7_EyeBall.png",         "babyBody",      {176, 381},          -1, 1,     kShown,  255,         0,        kFlipped},
    {"babyEyebrows[2]", "L7_Eyebrow.png",         "babyBody",      {68, 432},           0,  1,     kShown,  255,         0,        kFlipped},
    {"babyBlink",       "child_eyeclose_new.png", "babyBody",      {126, 418},          0,  1,     kHidden},
    {"babyLip",         "L7_Lips1.png",           "babyBody",      {127, 318}},
    {"thinkingPopup",   "L7_thinking_popup.png",  kLayer,          {545, 849 - kTall},  2,  0},
    {"popupItem",       "L7_TP_item1.png",        "thinkingPopup", kMiddle},
    {"foodPanel",       "L7_panal_BG.png",        kLayer,          {384, 200 - kTall},  10},
    // Page one holds foods 1 to 3; page two (4 to 6) lies on the same spots, folded to scale 0.
    {"toolCells[1]",    "L3_Tool_Bar.png",        "foodPanel",     {132, kHalfH}},
    {"toolCells[2]",    "L3_Tool_Bar.png",        "foodPanel",     {283, kHalfH}},
    {"toolCells[3]",    "L3_Tool_Bar.png",        "foodPanel",     {435, kHalfH}},
    {"toolCells[4]",    "L3_Tool_Bar.png",        "foodPanel",     {132, kHalfH},       0,  0,     kShown,  0},
    {"toolCells[5]",    "L3_Tool_Bar.png",        "foodPanel",     {283, kHalfH},       0,  0,     kShown,  0},
    {"toolCells[6]",    "L3_Tool_Bar.png",        "foodPanel",     {435, kHalfH},       0,  0,     kShown,  0},
    {"toolIcons[1]",    "L7_panel_item1.png",     "toolCells[1]",  {62, 60}},
    {"toolIcons[2]",    "L7_panel_item2.png",     "toolCells[2]",  {62, 60}},
    {"toolIcons[3]",    "L7_panel_item3.png",     "toolCells[3]",  {62, 60}},
    {"toolIcons[4]",    "L7_panel_item4.png",     "toolCells[4]",  {62, 60}},
    {"toolIcons[5]",    "L7_panel_item5.png",     "toolCells[5]",  {62, 60}},
    {"toolIcons[6]",    "L7_panel_item6.png",     "toolCells[6]",  {62, 60}},
    {"pageNextArrow",   "L7_btn.png",             "foodPanel",     {538, kHalfH}},
    {"pagePrevArrow",   "L7_btn.png",             "foodPanel",     {33, kHalfH},        0,  1,     kShown,  kNotOffered, 0,        kFlipped},
    {"toolSprites[1]",  "L7_usetool1_1.png",      kLayer,          kOffScreen,          12},
    {"toolSprites[2]",  "L7_usetool2_1.png",      kLayer,          kOffScreen,          12},
    {"toolSprites[3]",  "L7_usetool3_1.png",      kLayer,          kOffScreen,          12},
    {"toolSprites[4]",  "L7_usetool4_1.png",      kLayer,          kOffScreen,          12},
    {"toolSprites[5]",  "L7_usetool5_1.png",      kLayer,          kOffScreen,          12},
    {"toolSprites[6]",  "L7_usetool6_1.png",      kLayer,          kOffScreen,          12},
    // The spoon waits off screen to the right until the bowl is on the tray.
    {"feedSpoon",       "L7_spoon.png",           kLayer,          {1435, 592 - kTall}, 15},
    {"spoonFood",       "L7_food.png",            "feedSpoon",     kMiddle,             0,  1,     kHidden},
};

// Where each food is fixed when it is given: the bottle at the mouth, the
// juice, apple, banana and cookie held a little lower, the bowl on the tray.
const Vec2 kFeedTargets[] = {
    {},
    {382, 586 - kTall},
    {414, 565 - kTall}, {414, 565 - kTall}, {414, 565 - kTall}, {414, 565 - kTall},
    {298, 593 - kTall},
};
// clang-format on

// The drop zone (targetMarker, targetRing): the mouth, or the tray for the bowl.
constexpr Vec2 kMouthTarget{381, 662 - kTall};
constexpr Vec2 kTrayTarget{299, 534};
constexpr int kRingZ = 11;
constexpr float kProbeScale = 0.5f;  // the spoon's probe: half the marker's box
constexpr int kProbeZ = -20;

// The hand nudging the empty spoon down towards the bowl.
constexpr Vec2 kSpoonHint{293, 756};
constexpr float kHintRotation = -130;

constexpr Vec2 kSpoonProbe{-30, -20};  // the bowl of the spoon, from the finger on its handle
constexpr Vec2 kSpoonAtTray{435, 592 - kTall};
constexpr Vec2 kSpoonAtMouth{415, 671 - kTall};
constexpr float kSpoonGoneX = 1200;

constexpr int kPageSize = 3;
constexpr int kSpoonfuls = 3;  // the bowl is dipped into and fed this often
constexpr float kBubbleScale = 0.6f;

// ============================================================================
// 2. Timings (seconds), pictures and sounds
// ============================================================================

constexpr float kBubbleWait = 1.0f;  // a request to the bubble growing
constexpr float kBubbleGrowTime = 0.5f;
constexpr float kPageTurnTime = 0.2f;
constexpr float kBlinkEvery = 2.2f;

constexpr float kBackTime = 0.5f;      // a given food back to where it was picked
constexpr float kDrinkTime = 3.0f;     // the bottle at the mouth
constexpr float kEatFrameTime = 0.2f;  // each of the six pictures of a food being eaten
constexpr int kEatFrames = 6;

constexpr float kSpoonInTime = 0.5f;  // the spoon comes to the tray
constexpr float kSpoonPulseTime = 0.3f;
constexpr float kSpoonPulseSmall = 0.9f;
constexpr float kSpoonHomeTime = 0.5f;
constexpr float kSwallowTime = 0.2f;       // the food on the spoon shrinks away
constexpr float kSpoonfulRest = 2.0f;      // at the mouth before going back to the tray
constexpr float kLastSpoonfulRest = 1.0f;  // the third, before the spoon goes away
constexpr float kSpoonOffTime = 0.5f;

constexpr const char* kDrinkSound = "baby_drinks.mp3";
constexpr const char* kEatingSound = "sound_eating.mp3";
constexpr scenekit::PicturePattern<1> kBubblePicture{"L7_TP_item%d.png"};
constexpr scenekit::PicturePattern<2> kFoodPicture{"L7_usetool%d_%d.png"};  // food, frame

}  // namespace

using L7 = Level7_BabyFeed;

// ============================================================================
// 3. Creation
// ============================================================================

engine::Scene* Level7_BabyFeed::createScene() { return createSceneOf<Level7_BabyFeed>(); }

Level7_BabyFeed::Level7_BabyFeed() : ActivityScene("Level7_BabyFeed") {
    // A food let go short of the baby flies back and touch comes on again; no
    // hand hint returns, since the bubble shows what to give.
    drag.hint = std::nullopt;
    drag.onRelease = [this] {
        if (inSpoonMode()) handSprite->setVisible(false);
    };
    drag.onBack = [this] {
        if (inSpoonMode()) pulseSpoon();
    };
}

Vec2 Level7_BabyFeed::markerStartPosition() const { return kMouthTarget; }

void Level7_BabyFeed::createLevelSprites() {
    touchProbe->setScale(kProbeScale);
    touchProbe->setLocalZOrder(kProbeZ);
    drag.createTargetRing(kMouthTarget, kRingZ, kHidden);
}

void Level7_BabyFeed::buildFromTables() {
    Built built(this);
    built.add(kSprites);
    chairBack = built.sprite("chairBack");
    chairTop = built.sprite("chairTop");
    babyBody = built.sprite("babyBody");
    babyFace = built.sprite("babyFace");
    for (int k = 1; k <= 2; ++k) {
        babyHands[k] = built.sprite("babyHands", k);
        babyEyeBacks[k] = built.sprite("babyEyeBacks", k);
        babyEyeBalls[k] = built.sprite("babyEyeBalls", k);
        babyEyebrows[k] = built.sprite("babyEyebrows", k);
    }
    babyBlink = built.sprite("babyBlink");
    babyLip = built.sprite("babyLip");
    thinkingPopup = built.sprite("thinkingPopup");
    popupItem = built.sprite("popupItem");
    foodPanel = built.sprite("foodPanel");
    for (int n = 1; n <= kFoods; ++n) {
        toolCells[n] = built.sprite("toolCells", n);
        toolIcons[n] = built.sprite("toolIcons", n);
        toolSprites[n] = built.sprite("toolSprites", n);
        feedTargets[n] = kFeedTargets[n];
    }
    pageNextArrow = built.sprite("pageNextArrow");
    pagePrevArrow = built.sprite("pagePrevArrow");
    feedSpoon = built.sprite("feedSpoon");
    spoonFood = built.sprite("spoonFood");
}

void Level7_BabyFeed::create_playarea() {
    buildFromTables();
    babyBlink->runAction(blinking(kBlinkEvery));
    hintStart = kSpoonHint;
    hintRotation = kHintRotation;
    OpenPopup();
}

// ============================================================================
// 4. Requests
// ============================================================================

void Level7_BabyFeed::OpenPopup() {
    if (requestCount >= kRequests) {
        // Nothing is asked any more, so no food can be given a second time
        // under the overlay; and the frame's buttons answer whichever food
        // came last (the bowl's end has touch on, the others' had it off).
        wantedFood = 0;
        TouchOn();
        finishLevel();
        return;
    }
    const auto asked = [this](int food) {
        for (int i = 1; i <= requestCount; ++i)
            if (requestedFoods[i] == food) return true;
        return false;
    };
    int food = 0;
    do {
        food = engine::randomInt(1, kFoods);
    } while (asked(food));
    wantedFood = food;
    ++requestCount;
    requestedFoods[requestCount] = food;
    SetPopup();
}

void Level7_BabyFeed::SetPopup() {
    TouchOff();
    popupItem->setTexture(kBubblePicture.format(wantedFood));
    thinkingPopup->runAction(
        seq({wait(kBubbleWait), scaleTo(kBubbleGrowTime, kBubbleScale), call([this] { TouchOn(); })}));
    const Vec2 target = wantedFood == kBowl ? kTrayTarget : kMouthTarget;
    drag.setTarget(target, target);
}

// ============================================================================
// 5. Touch
// ============================================================================

bool Level7_BabyFeed::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;

    // The panel's cells and arrows, the spoon and the frame's buttons lie
    // apart, so a touch answers one of them at most.
    const Vec2 onPanel = touchIn(foodPanel);
    if (pickFood(onPanel) || turnPage(onPanel, true) || turnPage(onPanel, false) || pickSpoon()) return true;
    if (!handleMenuButton()) handleMoreAppsButton();
    return true;
}

bool Level7_BabyFeed::pickFood(Vec2 onPanel) {
    // While the bowl is fed the spoon is the only thing to pick.
    if (inSpoonMode()) return false;
    for (int n = 1; n <= kFoods; ++n) {
        if (!toolCells[n]->getBoundingBox().containsPoint(onPanel)) continue;
        if (toolIcons[n]->getOpacity() <= kNotOffered) continue;
        playTap();
        activeTool = n;
        drag.pick({toolSprites[n], toolIcons[n], drag.targetRing}, touchPos);
        dragHome = touchPos;
        return true;
    }
    return false;
}

bool Level7_BabyFeed::turnPage(Vec2 onPanel, bool forward) {
    engine::Sprite* arrow = forward ? pageNextArrow : pagePrevArrow;
    engine::Sprite* other = forward ? pagePrevArrow : pageNextArrow;
    if (!scenekit::arrowAnswers(arrow, onPanel)) return false;
    scenekit::takeArrow(arrow, other);
    const int leaving = forward ? 1 : 1 + kPageSize;
    const int coming = forward ? 1 + kPageSize : 1;
    for (int i = 0; i < kPageSize; ++i) {
        toolCells[leaving + i]->setScale(0);
        toolCells[leaving + i]->setOpacity(0);
        toolCells[coming + i]->runAction(scaleTo(kPageTurnTime, 1));
        toolCells[coming + i]->setOpacity(kOffered);
    }
    return true;
}

bool Level7_BabyFeed::pickSpoon() {
    if (!inSpoonMode() || !feedSpoon->getBoundingBox().containsPoint(touchPos)) return false;
    playTap();
    spoonHome = feedSpoon->getPosition();
    feedSpoon->stopAllActions();
    feedSpoon->setScale(1.0f);
    // A full spoon is guided to the mouth by the ring; an empty one by the
    // hand nudging down towards the bowl.
    const bool full = spoonFood->isVisible();
    drag.pick({feedSpoon, nullptr, full ? drag.targetRing : nullptr, false}, spoonHome, spoonHome);
    if (!full) PlayIndication(conventions::Hint::Down);
    return true;
}

void Level7_BabyFeed::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded() || !drag.dragging()) return;
    if (inSpoonMode()) {
        moveSpoon();
    } else {
        moveFood();
    }
}

void Level7_BabyFeed::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return;
    logTouch();
    drag.release();
}

// ============================================================================
// 6. A food given
// ============================================================================

void Level7_BabyFeed::moveFood() {
    drag.follow(touchPos);
    // Any food may be carried about; only the wanted one is taken.
    if (wantedFood != activeTool || !DragKit::meets(drag.tool(), targetMarker)) return;
    TouchOff();
    drag.land();
    thinkingPopup->setScale(0);
    drag.tool()->setPosition(feedTargets[activeTool]);
    giveFood(activeTool);
}

void Level7_BabyFeed::giveFood(int food) {
    if (food == kBowl) {
        // The bowl stays on the tray; the spoon comes to feed it.
        drag.targetRing->setPosition(kMouthTarget);
        feedSpoon->setTag(conventions::kTagActive);
        feedSpoon->runAction(seq({moveTo(kSpoonInTime, kSpoonAtTray), call([this] {
                                      TouchOn();
                                      pulseSpoon();
                                  })}));
        return;
    }
    playEffect(kDrinkSound, true);
    engine::Action* use = nullptr;
    if (food == 1) {
        use = wait(kDrinkTime);
    } else {
        std::vector<std::string> eaten;
        for (int k = 1; k <= kEatFrames; ++k) eaten.push_back(kFoodPicture.format(food, k));
        use = frames(eaten, kEatFrameTime);
    }
    toolSprites[food]->runAction(seq(
        {use, stopSounds(), moveTo(kBackTime, dragHome), hide(), call([this, food] { finishFood(food); })}));
}

void Level7_BabyFeed::finishFood(int food) {
    toolIcons[food]->setVisible(true);
    completionPos = targetMarker->getPosition();
    SetToolPlist();
    OpenPopup();
}

// ============================================================================
// 7. Spoon feeding
// ============================================================================

bool L7::inSpoonMode() const { return feedSpoon->getTag() == conventions::kTagActive; }

void Level7_BabyFeed::pulseSpoon() { feedSpoon->runAction(pulsing(kSpoonPulseSmall, kSpoonPulseTime)); }

void Level7_BabyFeed::moveSpoon() {
    const bool atBowl = drag.follow(touchPos, kSpoonProbe);
    if (atBowl && !spoonFood->isVisible() && bowlDips < kSpoonfuls) {
        dipSpoon();
        return;
    }
    // An empty spoon at the mouth does nothing.
    if (DragKit::meets(touchProbe, drag.targetRing) && spoonFood->isVisible() && spoonfuls < kSpoonfuls)
        feedSpoonful();
}

void Level7_BabyFeed::dipSpoon() {
    handSprite->stopAllActions();
    handSprite->setVisible(false);
    spoonFood->setVisible(true);
    spoonFood->setScale(1.0f);
    drag.targetRing->setVisible(true);  // now over the mouth
    ++bowlDips;
    toolSprites[kBowl]->setTexture(kFoodPicture.format(kBowl, bowlDips + 1));  // emptying
}

void Level7_BabyFeed::feedSpoonful() {
    drag.land();
    drag.targetRing->setVisible(false);
    ++spoonfuls;
    TouchOff();
    feedSpoon->setPosition(kSpoonAtMouth);
    playEffect(kEatingSound);
    spoonFood->runAction(seq({scaleTo(kSwallowTime, 0), hide()}));
    if (spoonfuls < kSpoonfuls) {
        feedSpoon->runAction(seq({wait(kSpoonfulRest), moveTo(kSpoonHomeTime, spoonHome), call([this] {
                                      TouchOn();
                                      pulseSpoon();
                                  })}));
        return;
    }
    feedSpoon->setTag(conventions::kTagInactive);
    feedSpoon->runAction(
        seq({wait(kLastSpoonfulRest), moveTo(kSpoonHomeTime, spoonHome), wait(kSpoonHomeTime),
             moveTo(kSpoonOffTime, {kSpoonGoneX, spoonHome.y}), call([this] { finishBowl(); })}));
}

void Level7_BabyFeed::finishBowl() {
    toolSprites[kBowl]->runAction(seq({moveTo(kBackTime, dragHome), hide()}));
    toolIcons[kBowl]->runAction(seq({wait(kBackTime), show()}));
    TouchOn();
    completionPos = drag.targetRing->getPosition();
    SetToolPlist();
    OpenPopup();
}
