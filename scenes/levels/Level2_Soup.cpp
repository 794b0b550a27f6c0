// Level 2, the kitchen: the soup. The burner switch lights the stove; water,
// flour and oil go into the pan, the spatula stirs until the soup forms, six
// plates tip their vegetables in; the switch puts the stove out, the pan is
// poured over the bowl and the mother is fed two spoonfuls. Drag modes 7 (a
// prop), 8 (the pan) and 9 (the spoon, whose tip is tested); steps
// SetNextTool(11, 12, 13).
//
// Index of this file:
//   1. Layout: the stove, props, pan, plates, bowl and spoon (table F)
//   2. The start and the steps
//   3. Touch: the switch (check 7), a prop (check 8), the pan and the spoon (check 9)
//   4. The prop drag (mode 7): pouring, flour, stirring, tipping a plate
//   5. The pan (mode 8) and the spoon (mode 9)

#include "scenes/framework/PicturePattern.h"
#include "scenes/levels/Level2_Layout.h"

using namespace level2;

namespace {

// ============================================================================
// 1. Layout
// ============================================================================

constexpr int kStove = 1;
constexpr int kWater = 2;
constexpr int kFlour = 3;
constexpr int kOil = 4;
constexpr int kSpatula = 5;
constexpr int kLastPlate = 11;
constexpr int kBowl = 12;
constexpr int kPlates = 6;
constexpr int kVegetables = 17;

// clang-format off
constexpr Vec2 kHomes[kBowl + 1] = {
    {},
    {470, 268},                                                          // stove
    {122, 315}, {157, 413}, {135, 305}, {135, 305},                       // water, flour, oil, spatula
    {173, 275}, {173, 275}, {173, 275}, {173, 275}, {173, 275}, {173, 275},  // plates
    {173, 275},                                                          // bowl
};  // y - T

struct PropRow {
    const char* picture;
    Vec2 builtAt;  // y - T
};
const PropRow kProps[kBowl + 1] = {
    {},
    {"L2_gas.png",         {1500, 268}},
    {"L2_bottel.png",      {-800, 315}},
    {"L2_spoon.png",       {-800, 413}},
    {"L2_oil_bottel.png",  {-800, 305}},
    {"L2_spatula.png",     {-800, 305}},
    {"L2_Plate.png",       {-800, 275}}, {"L2_Plate.png", {-800, 275}}, {"L2_Plate.png", {-800, 275}},
    {"L2_Plate.png",       {-800, 275}}, {"L2_Plate.png", {-800, 275}}, {"L2_Plate.png", {-800, 275}},
    {"L2_bowl_bottom.png", {-800, 275}},
};

// The vegetables in the pan, as they land.
constexpr Vec2 kPanVeg[kVegetables + 1] = {
    {},
    {68, 72}, {113, 55}, {93, 64}, {52, 68}, {113, 54}, {83, 39}, {73, 86}, {106, 78}, {138, 70},
    {42, 61}, {82, 63}, {107, 44}, {77, 64}, {84, 39}, {121, 68}, {90, 67}, {94, 42},
};
// Three pieces on each plate, two on the last, numbered on from plate to plate.
constexpr int kPlateVegCount[kPlates + 1] = {0, 3, 3, 3, 3, 3, 2};
constexpr Vec2 kPlateVeg[kPlates + 1][4] = {
    {},
    {{}, {62, 39}, {95, 35}, {127, 31}},
    {{}, {63, 46}, {82, 34}, {122, 42}},
    {{}, {57, 40}, {87, 35}, {115, 35}},
    {{}, {53, 43}, {82, 41}, {113, 33}},
    {{}, {60, 44}, {88, 28}, {120, 37}},
    {{}, {72, 37}, {120, 36}},
};
// clang-format on

constexpr int kPropZ = 10;
constexpr int kStoveZ = 3;
constexpr int kPanZ = 5;
constexpr int kSpoonZ = 15;

constexpr Vec2 kFlourBagAway{-383, 329};   // y - T
constexpr Vec2 kFlourBagShown{117, 329};   // y - T
constexpr Vec2 kPanAway{1325, 334};        // y - T
constexpr Vec2 kPanOnStove{525, 334};      // y - T
constexpr Vec2 kSpoonAway{1288, 270};      // y - T
constexpr Vec2 kSpoonShown{488, 270};      // y - T
constexpr Vec2 kBowlForFeeding{223, 275};  // y - T
constexpr Vec2 kBowlGone{-1200, 275};      // y - T
constexpr float kPropAwayX = -800;
constexpr float kStoveAwayX = 1500;

constexpr scenekit::PicturePattern<1> kVegPicture{"L2_bread_veg%d.png"};
constexpr const char* kUnlit[2] = {"L2_gas1.png", "L2_gas2.png"};
constexpr const char* kLit[2] = {"L2_gas1_1.png", "L2_gas2_1.png"};
constexpr std::uint8_t kNotLitYet = 255;  // burnerKnobs[0]'s opacity: not yet lit in this play
constexpr std::uint8_t kLitOnce = 254;

// ---- drop zones, rings and hints (y - T each) ----------------------------
constexpr Vec2 kPanRing{475, 370};
constexpr Vec2 kPanTarget{460, 370};
constexpr Vec2 kOverBowl{183, 361};
constexpr Vec2 kBowlRing{221, 325};
constexpr Vec2 kMouth{333, 759};
constexpr Vec2 kSwitchHint{295, 215};
constexpr Vec2 kFirstPropsHint{122, 550};
constexpr Vec2 kLaterPropsHint{160, 450};
constexpr Vec2 kPanHint{471, 474};
constexpr Vec2 kProbeOffset{-30, -30};  // the spoon's tip, from the finger

// Where a prop stands while it does its work over the pan.
constexpr Vec2 kWaterPours{335, 486};
constexpr Vec2 kFlourTips{518, 397};
constexpr Vec2 kOilPours{338, 462};
constexpr Vec2 kSpatulaStirs{428, 410};
constexpr Vec2 kPlateTips{379, 394};
constexpr float kPlateGoneX = -500;
constexpr Vec2 kPanPours{267, 385};
constexpr Vec2 kSpoonAtMouth{372, 771};

// The spatula's round in the pan, from where it stands.
const Vec2 kStirPath[] = {{44, 143}, {87, 187},  {132, 138}, {70, 125}, {44, 143},
                          {87, 187}, {132, 138}, {70, 125},  {44, 143}};

// ---- timings (seconds) and sounds -------------------------------------------
constexpr float kPropComes = 0.3f;  // a prop waits, then slides in
constexpr float kBottleTilt = 0.3f;
constexpr float kBottleHold = 1.2f;
constexpr float kBottleRight = 0.1f;
constexpr float kBottleAngle = 90;
constexpr float kStreamDelay = 0.3f;
constexpr float kStreamFrame = 0.2f;
constexpr float kStreamTail = 0.5f;
constexpr float kLayerDelay = 0.3f;
constexpr float kLayerGrows = 1.0f;
constexpr float kFlourSpoonWaits = 0.7f;
constexpr float kFlourDelay = 0.2f;
constexpr float kFlourTime = 0.5f;
constexpr float kFlourSettles = 0.6f;
constexpr float kStirLeg = 0.5f;
constexpr float kStirAfter = 1.0f;
constexpr float kSoupFormsDelay = 1.0f;
constexpr float kSoupForms = 2.0f;
constexpr float kPlateTilt = 0.2f;
constexpr float kPlateAngle = 50;
constexpr float kPlateHold = 1.0f;
constexpr float kPlateRight = 0.3f;
constexpr float kVegSlide = 0.3f;
constexpr float kVegDX = 30;
constexpr float kPourFrame = 0.1f;
constexpr float kAfterPour = 0.5f;
constexpr float kFeedingComes = 0.5f;
constexpr float kDipTime = 0.2f;
constexpr float kDipTakes = 0.5f;  // of the bowl's soup, a spoonful
constexpr float kSwallow = 0.4f;
constexpr float kSpoonAwayDX = 800;
constexpr int kSpoonfuls = 2;

constexpr const char* kBottleFrames = "L2_bottel_anim%d.png";
constexpr const char* kOilFrames = "L2_oilanim%d.png";
constexpr const char* kSoupFrames = "L2_soup_pan%d.png";
constexpr const char* kSoupAtRest = "L2_soup_pan0.png";

}  // namespace

void Level2::buildSoup() {
    for (int k = 1; k <= kBowl; ++k) kitchenHomes[k] = minusT(kHomes[k]);

    for (int k = 1; k <= kBowl; ++k)
        kitchenItems[k] =
            addSprite(indexed("kitchenItems", k), kProps[k].picture, this, minusT(kProps[k].builtAt), kPropZ);
    kitchenItems[kStove]->setLocalZOrder(kStoveZ);

    // clang-format off
    static const SpriteRow kPanRows[] = {
        // name        picture              parent       place                     z      scale  visible  opacity
        {"flourBag",   "L2_flour_bag.png",  kLayer,      minusTall(kFlourBagAway), kPanZ},
        {"panSprite",  "L2_pan.png",        kLayer,      minusTall(kPanAway),      kPanZ},
        {"panWater",   "L2_pan_water.png",  "panSprite", {88, 68},                 0,     0},
        {"panFlour",   "L2_flour_pan.png",  "panSprite", {82, 75},                 0,     0},
        {"panOil",     "L2_spread_oil.png", "panSprite", {82, 75},                 0,     0},
        {"panSoup",    "L2_soup.png",       "panSprite", {86, 66},                 0,     1,     kShown,  0},
        {"panSpatula", "L2_spatula.png",    "panSprite", kStirPath[0],             0,     1,     kHidden},
    };
    // clang-format on
    Built built(this, tallOffset);
    built.add(kPanRows);
    flourBag = built.sprite("flourBag");
    panSprite = built.sprite("panSprite");
    panWater = built.sprite("panWater");
    panFlour = built.sprite("panFlour");
    panOil = built.sprite("panOil");
    panSoup = built.sprite("panSoup");
    panSpatula = built.sprite("panSpatula");

    for (int i = 1; i <= kVegetables; ++i) {
        panVeg[i] = addSprite(indexed("panVeg", i), kVegPicture.format(i), panSprite, kPanVeg[i]);
        panVeg[i]->setVisible(false);
    }
    for (int p = 1, n = 1; p <= kPlates; ++p) {
        for (int j = 1; j <= kPlateVegCount[p]; ++j, ++n)
            plateVeg[p][j] = addSprite(indexed("plateVeg", p, j), kVegPicture.format(n),
                                       kitchenItems[kSpatula + p], kPlateVeg[p][j]);
    }
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = i == 0 ? Vec2{30, 21} : Vec2{165, 21};
        burnerKnobs[i] = addSprite(indexed("burnerKnobs", i), kUnlit[i], kitchenItems[kStove], at);
    }

    engine::Sprite* bottle = kitchenItems[kWater];
    engine::Sprite* spoon = kitchenItems[kFlour];
    engine::Sprite* oil = kitchenItems[kOil];
    engine::Sprite* bowl = kitchenItems[kBowl];
    bottleStream = addSprite("bottleStream", "L2_bottel_anim1.png", bottle, {110, 121});
    bottleStream->setRotation(-90);
    bottleStream->setVisible(false);
    spoonFlour = addSprite("spoonFlour", "L2_flour_spoon.png", spoon, {28, 38});
    spoonFlour->setVisible(false);
    oilStream = addSprite("oilStream", "L2_oilanim1.png", oil, {87, 130});
    oilStream->setRotation(-90);
    oilStream->setVisible(false);
    soupPour = addSprite("soupPour", kSoupAtRest, bowl, {167, 162});
    soupPour->setVisible(false);
    bowlSoup = addSprite("bowlSoup", "L2_soup_pan14.png", bowl, {75, 58});
    bowlSoup->setVisible(false);
    bowlTop = addSprite("bowlTop", "L2_bowl_top.png", bowl, {74, 42});
    feedSpoon = addSprite("feedSpoon", "L2_spoon_s.png", this, minusT(kSpoonAway), kSpoonZ);
    spoonSoup = addSprite("spoonSoup", "L2_spoon_in.png", feedSpoon, {42, 24});
    spoonSoup->setVisible(false);
}

// ============================================================================
// 2. The start and the steps
// ============================================================================

void Level2::startSoup() {
    panSprite->setPosition(minusT(kPanAway));
    for (engine::Sprite* layer : {panWater, panFlour, panOil}) {
        layer->setScale(0);
        layer->setOpacity(255);
    }
    panSoup->setOpacity(0);
    panSpatula->setVisible(false);
    panSpatula->setScale(1);
    spoonFlour->setScale(1);
    spoonFlour->setVisible(false);
    soupPour->setVisible(false);
    soupPour->setScale(1);
    soupPour->setTexture(kSoupAtRest);
    bowlSoup->setScale(1);
    // The last play left the bowl's soup on show; the pour shows it again.
    bowlSoup->setVisible(false);
    for (int i = 1; i <= kVegetables; ++i) panVeg[i]->setVisible(false);
    for (int p = 1; p <= kPlates; ++p) {
        for (int j = 1; j <= kPlateVegCount[p]; ++j) {
            plateVeg[p][j]->setVisible(true);
            plateVeg[p][j]->setPosition(kPlateVeg[p][j]);
        }
    }
    burnerKnobs[0]->setOpacity(kNotLitYet);
    SetNextTool(11);
}

// SetNextTool(11): the switch, to light the stove or to put it out.
void Level2::offerBurner() {
    hintStart = minusT(kSwitchHint);
    hintRotation = kSwitchHintRotation;
    burnerKnobs[0]->setTag(kTagActive);
    kitchenItems[kStove]->runAction(seq(
        {moveTo(kSlide, kitchenHomes[kStove]), call([this] { offerHint(Hint::Right, burnerKnobs[0]); })}));
    if (burnerKnobs[0]->getOpacity() == kNotLitYet) panSprite->runAction(moveTo(kSlide, minusT(kPanOnStove)));
}

// SetNextTool(12): prop stepCount + 2 comes in and the one before leaves;
// after the ten props, the pan over the bowl.
void Level2::offerSoupProp() {
    const int s = stepCount;
    const int k = s + kWater;
    if (k > kBowl) return;
    hintStart = minusT(s == 10 ? kPanHint : s >= 3 && s <= 9 ? kLaterPropsHint : kFirstPropsHint);
    hintRotation = kHintRotation;
    if (s == 10) {
        drag.setTarget(minusT(kOverBowl), minusT(kOverBowl));
        dragMode = 8;
    } else {
        drag.setTarget(minusT(kPanTarget), minusT(kPanRing));
        dragMode = 7;
    }
    engine::Sprite* offered = k == kBowl ? panSprite : kitchenItems[k];
    offered->setTag(kTagActive);
    kitchenItems[k]->runAction(seq({wait(kPropComes), moveTo(kSlide, kitchenHomes[k]),
                                    call([this, offered] { offerHint(Hint::Down, offered); })}));
    if (s == 1) flourBag->runAction(seq({wait(kPropComes), moveTo(kSlide, minusT(kFlourBagShown))}));
    if (s > 0) {
        kitchenItems[k - 1]->runAction(moveTo(kSlide, {kPropAwayX, kitchenHomes[k - 1].y}));
        if (s == 2) flourBag->runAction(moveTo(kSlide, {kPropAwayX, flourBag->getPositionY()}));
    }
}

// SetNextTool(13): the stove and the pan leave; the bowl and the spoon come.
void Level2::offerSpoon() {
    stepCount = 0;
    hintStart = minusT(kPanHint);
    hintRotation = kHintRotation;
    drag.targetRing->setPosition(minusT(kBowlRing));
    dragMode = 9;
    kitchenItems[kStove]->runAction(moveTo(kSlide, {kStoveAwayX, kitchenHomes[kStove].y}));
    panSprite->runAction(moveTo(kSlide, minusT(kPanAway)));
    kitchenItems[kBowl]->runAction(seq({wait(kFeedingComes), moveTo(kSlide, minusT(kBowlForFeeding))}));
    feedSpoon->runAction(seq({wait(kFeedingComes), moveTo(kSlide, minusT(kSpoonShown)), call([this] {
                                  bowlSoup->setVisible(true);
                                  feedSpoon->setTag(kTagActive);
                                  PlayIndication(Hint::Down);
                                  TouchOn();
                              })}));
}

// ============================================================================
// 3. Touch
// ============================================================================

// Check 7. Lit before the water, put out before the pan is poured.
bool Level2::touchBurner() {
    engine::Sprite* knob = burnerKnobs[0];
    if (!activeAt(knob, touchIn(kitchenItems[kStove]))) return false;
    playTap();
    knob->setTag(kTagInactive);
    const bool lighting = knob->getOpacity() == kNotLitYet;
    if (lighting) knob->setOpacity(kLitOnce);
    for (int i = 0; i < 2; ++i) burnerKnobs[i]->setTexture(lighting ? kLit[i] : kUnlit[i]);
    handSprite->setVisible(false);
    SetNextTool(12);
    return true;
}

// Check 8. The prop offered, once it has come to rest.
bool Level2::pickSoupProp() {
    bool picked = false;
    for (int k = kWater; k <= kLastPlate; ++k) {
        engine::Sprite* prop = kitchenItems[k];
        if (!activeAt(prop, touchPos) || prop->getNumberOfRunningActions() != 0) continue;
        playTap();
        dragItem = k;
        drag.hint = Hint::Down;
        drag.pick({prop, nullptr, drag.targetRing, false}, touchPos, prop->getPosition());
        if (k == kFlour && !spoonFlour->isVisible()) spoonFlour->setVisible(true);
        picked = true;
    }
    return picked;
}

// Check 9, its first part: the pan, else the spoon.
bool Level2::pickPanOrSpoon() {
    for (engine::Sprite* carried : {panSprite, feedSpoon}) {
        if (!activeAt(carried, touchPos) || carried->getNumberOfRunningActions() != 0) continue;
        playTap();
        drag.hint = Hint::Down;
        drag.pick({carried, nullptr, drag.targetRing, false}, touchPos, carried->getPosition());
        return true;
    }
    return false;
}

// ============================================================================
// 4. The prop drag
// ============================================================================

// Mode 7. A prop over the pan does its work; touch stays off until its step
// call-back.
void Level2::moveSoupProp() {
    engine::Sprite* prop = kitchenItems[dragItem];
    drag.follow(touchPos);
    if (!DragKit::meets(prop, targetMarker)) return;
    prop->setTag(kTagInactive);
    drag.land();
    TouchOff();
    ++stepCount;
    switch (dragItem) {
        case kWater:
            pourLiquid(kWaterPours, bottleStream, kBottleFrames, panWater);
            break;
        case kFlour:
            addFlour();
            break;
        case kOil:
            pourLiquid(kOilPours, oilStream, kOilFrames, panOil);
            break;
        case kSpatula:
            stirSoup();
            break;
        default:
            tipPlate(dragItem - kSpatula);
            break;
    }
}

void Level2::soupPropDone(int next) {
    completionPos = targetMarker->getPosition();
    SetToolPlist();
    TouchOn();
    SetNextTool(next);
}

void Level2::pourLiquid(Vec2 placed, engine::Sprite* stream, const char* streamFrames,
                        engine::Sprite* layer) {
    engine::Sprite* bottle = kitchenItems[dragItem];
    bottle->setPosition(minusT(placed));
    bottle->runAction(seq({rotateTo(kBottleTilt, kBottleAngle), wait(kBottleHold), rotateTo(kBottleRight, 0),
                           moveTo(kSlide, drag.dragHome)}));
    stream->runAction(seq({wait(kStreamDelay), call([this] { playEffect(kPourSound, true); }), show(),
                           frames(streamFrames, 1, 5, kStreamFrame), hide(), stopSounds(), wait(kStreamTail),
                           call([this] { soupPropDone(12); })}));
    layer->runAction(seq({wait(kLayerDelay), scaleTo(kLayerGrows, 1)}));
}

void Level2::addFlour() {
    engine::Sprite* spoon = kitchenItems[kFlour];
    spoon->setPosition(minusT(kFlourTips));
    spoon->runAction(seq({wait(kFlourSpoonWaits), moveTo(kSlide, drag.dragHome)}));
    spoonFlour->runAction(seq({wait(kFlourDelay), scaleTo(kFlourTime, 0)}));
    panFlour->runAction(seq({wait(kFlourDelay), scaleTo(kFlourTime, 1), wait(kFlourSettles),
                             call([this] { soupPropDone(12); })}));
}

void Level2::stirSoup() {
    engine::Sprite* spatula = kitchenItems[kSpatula];
    spatula->setPosition(minusT(kSpatulaStirs));
    spatula->setVisible(false);

    std::vector<engine::Action*> round{show()};
    for (Vec2 p : kStirPath) round.push_back(moveTo(kStirLeg, p));
    round.push_back(hide());
    round.push_back(call([this] {
        engine::Sprite* prop = kitchenItems[kSpatula];
        prop->setVisible(true);
        prop->runAction(moveTo(kSlide, drag.dragHome));
    }));
    round.push_back(wait(kStirAfter));
    round.push_back(call([this] { soupPropDone(12); }));
    panSpatula->runAction(seq(round));

    panSoup->runAction(seq({wait(kSoupFormsDelay), fadeTo(kSoupForms, 255)}));
    for (engine::Sprite* layer : {panWater, panOil, panFlour})
        layer->runAction(seq({wait(kSoupFormsDelay), fadeTo(kSoupForms, 0)}));
}

// Plate p's vegetables slide off into the pan, where the same pictures appear.
void Level2::tipPlate(int plate) {
    engine::Sprite* dish = kitchenItems[kSpatula + plate];
    dish->setPosition(minusT(kPlateTips));
    const int next = plate == kPlates ? 11 : 12;  // after the last plate the stove goes out
    dish->runAction(seq(
        {rotateTo(kPlateTilt, kPlateAngle), call([this, plate] {
             int n = 1;
             for (int p = 1; p < plate; ++p) n += kPlateVegCount[p];
             for (int j = 1; j <= kPlateVegCount[plate]; ++j, ++n) {
                 engine::Sprite* piece = plateVeg[plate][j];
                 piece->runAction(seq({moveTo(kVegSlide, piece->getPosition() + Vec2(kVegDX, 0)), hide()}));
                 panVeg[n]->runAction(seq({wait(kVegSlide), show()}));
             }
         }),
         wait(kPlateHold), spawn({moveTo(kSlide, drag.dragHome), rotateTo(kPlateRight, 0)}),
         moveTo(kSlide, minusT({kPlateGoneX, kPlateTips.y})), call([this, next] { soupPropDone(next); })}));
}

// ============================================================================
// 5. The pan and the spoon
// ============================================================================

// Mode 8. The pan tips over the bowl: the pour frames play on the bowl.
void Level2::movePan() {
    drag.follow(touchPos);
    if (!DragKit::meets(panSprite, targetMarker)) return;
    drag.land();
    TouchOff();
    panSprite->setTag(kTagInactive);
    panSprite->setVisible(false);
    panSprite->setPosition(minusT(kPanPours));
    soupPour->setVisible(true);
    soupPour->runAction(seq({frames(kSoupFrames, 1, 13, kPourFrame), hide(), call([this] {
                                 bowlSoup->setVisible(true);
                                 panSoup->setOpacity(0);
                                 for (int i = 1; i <= kVegetables; ++i) panVeg[i]->setVisible(false);
                                 panSprite->setVisible(true);
                                 panSprite->runAction(moveTo(kSlide, drag.dragHome));
                             }),
                             wait(kAfterPour), call([this] { soupPropDone(13); })}));
}

// Mode 9. The spoon's tip, not its middle, meets the ring: in the bowl an
// empty spoon fills and the drag goes on; at the mouth a full one feeds.
void Level2::moveSpoon() {
    drag.follow(touchPos, kProbeOffset);
    engine::Sprite* ring = drag.targetRing;
    if (!DragKit::meets(touchProbe, ring)) return;
    ring->setVisible(false);
    if (spoonSoup->isVisible()) {
        feedSpoonful();
        return;
    }
    spoonSoup->setVisible(true);
    spoonSoup->setScale(1);
    drag.setTarget(minusT(kMouth), minusT(kMouth));
    ring->setVisible(true);
    bowlSoup->runAction(scaleTo(kDipTime, bowlSoup->getScale() - kDipTakes));
}

void Level2::feedSpoonful() {
    drag.land();
    ++stepCount;
    TouchOff();
    drag.targetRing->setPosition(minusT(kBowlRing));
    feedSpoon->setPosition(minusT(kSpoonAtMouth));
    spoonSoup->runAction(seq({scaleTo(kDipTime, 0), hide()}));
    playEffect(kEatingSound);
    momLip->setTexture(kLipOpen);
    momLip->runAction(seq({wait(kSwallow), call([this] { momLip->setTexture(kLipClosed); })}));

    if (stepCount < kSpoonfuls) {
        bowlSoup->setScale(kDipTakes);
        feedSpoon->runAction(seq({wait(kSwallow), moveTo(kSlide, drag.dragHome), call([this] {
                                      TouchOn();
                                      PlayIndication(Hint::Down);
                                  })}));
        return;
    }
    bowlSoup->setScale(0);
    feedSpoon->setTag(kTagInactive);
    feedSpoon->runAction(
        seq({wait(kSwallow), moveTo(kSlide, drag.dragHome), moveBy(kSlide, {kSpoonAwayDX, 0}), call([this] {
                 kitchenItems[kBowl]->runAction(moveTo(kSlide, minusT(kBowlGone)));
                 finishDish(soupDone, minusT(kMouth));
                 TouchOn();
             })}));
}
