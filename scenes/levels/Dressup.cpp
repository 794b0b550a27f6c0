#include "scenes/levels/Dressup.h"

#include <algorithm>

namespace {

// What each category puts on the mother, and where its burst plays.
// (Completion points are lowered by tallOffset.)
struct OutfitCategory {
    const char* tiles;
    const char* thumbnail;
    const char* applied;
    int items;
    int buttonPage;
    float buttonY;
    engine::Vec2 completion;
};

// clang-format off
//                             tiles         thumbnail              applied picture     items page y    completion
const OutfitCategory kDressRow{"dressTiles", "L3_BTN_Dress_%d.png", "L3_Dress_%d.png",  10,   1,   391, {387, 566}};
const OutfitCategory kHairRow {"hairTiles",  "L3_BTN_Hair_%d.png",  "L3_Hair_%d.png",   10,   1,   259, {387, 898}};
const OutfitCategory kTiaraRow{"tiaraTiles", "L3_BTN_Tiara_%d.png", "L3_tiara_%d.png",  5,    1,   121, {376, 919}};
// The belt picture takes the belt number and the belt shape.
const OutfitCategory kBeltRow {"beltTiles",  "L3_BTN_Belt_%d.png",  "L3_balt%d_%d.png", 5,    2,   391, {387, 566}};
// clang-format on

const int kBeltVariants[] = {1, 2, 3, 4, 4, 1, 3, 1, 3, 3};
const engine::Vec2 kBeltPositions[] = {{152, 549}, {148, 550}, {153, 548}, {153, 550}};

constexpr float kBlinkEvery = 2.0f;
constexpr float kBlinkLength = 0.3f;

}  // namespace

Dressup::Dressup() : ActivityScene("Dressup") {}

engine::Scene* Dressup::createScene() { return createSceneOf<Dressup>(); }

void Dressup::create_playarea() {
    category = kDress;
    std::copy(std::begin(kBeltVariants), std::end(kBeltVariants), beltVariants + 1);
    std::copy(std::begin(kBeltPositions), std::end(kBeltPositions), beltPositions + 1);

    const float tall = static_cast<float>(tallOffset);
    momBody = addSprite("momBody", "L3_Body.png", this, {381, 481 - tall});
    momBackLayer = addSprite("momBackLayer", "L3_BackLayer.png", momBody, {110, 764}, -1);
    momEyeballs = addSprite("momEyeballs", "L3_eyrboll0.png", momBody, {111, 763}, -1);
    momFace = addSprite("momFace", "L3_Face.png", momBody, {111, 764});
    momBlink = addSprite("momBlink", "mom_Eye-close_new.png", momBody, {110, 762});
    momEyebrows[1] = addSprite("momEyebrows[1]", "L3_Eyebro1.png", momBody, {110, 764});
    momEyebrows[2] = addSprite("momEyebrows[2]", "L3_Eyebro2.png", momBody, {110, 764});
    momLip = addSprite("momLip", "L3_lip_1.png", momBody, {110, 724});
    dressSprite = addSprite("dressSprite", "L3_Dress_1.png", momBody, {113, 298});
    hairSprite = addSprite("hairSprite", "L3_Hair_0.png", momBody, {96, 694}, 5);
    tiaraSprite = addSprite("tiaraSprite", "L3_tiara_1.png", momBody, {109, 816}, 5);
    beltSprite = addSprite("beltSprite", choose::picture(kBeltRow.applied, 1, 1), momBody, beltPositions[1]);
    tiaraSprite->setVisible(false);
    beltSprite->setVisible(false);

    momBlink->setScale(0.53f);
    momBlink->setVisible(false);
    momBlink->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(kBlinkEvery),
        engine::Show::create(),
        engine::DelayTime::create(kBlinkLength),
        engine::Hide::create(),
    })));

    auto row = [](int id, const OutfitCategory& r, engine::Sprite** tiles, int* index, bool* applied,
                  std::function<void()> apply) {
        return choose::Category{id,    r.tiles, r.thumbnail, r.items,         r.buttonPage, r.buttonY,  //
                                tiles, index,   applied,     std::move(apply)};
    };
    choose::Config config;
    config.categories = {
        row(kDress, kDressRow, dressTiles, &dressIndex, &dressApplied, [this] { DressAction(); }),
        row(kHair, kHairRow, hairTiles, &hairIndex, &hairApplied, [this] { HairAction(); }),
        row(kTiara, kTiaraRow, tiaraTiles, &tiaraIndex, &tiaraApplied, [this] { TiaraAction(); }),
        row(kBelt, kBeltRow, beltTiles, &beltIndex, &beltApplied, [this] { BeltAction(); }),
    };
    config.creationOrder = {{kDress}, {kHair}, {kTiara, kBelt}};
    config.hitOrder = {{kDress, kHair}, {kTiara, kBelt}};
    config.buttons.iconPattern = "L3_Panel_btn%d.png";
    config.category = &category;
    config.appliedCount = &appliedCount;
    config.switchMidway = [this] { LeftPanelAction(); };
    panel.build(this, std::move(config));
}

bool Dressup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;
    if (panel.touchBegan(touchWorld)) return true;
    // The more-apps button answers here as in every other level.
    if (!handleMenuButton()) handleMoreAppsButton();
    return true;
}

void Dressup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (!touchGuarded()) logTouch();
}

void Dressup::LeftPanelAction() { panel.openFirstPage(category); }

int Dressup::beltShape() const { return dressIndex == 0 ? 1 : beltVariants[dressIndex]; }

void Dressup::fitBelt(bool redraw) {
    const int shape = beltShape();
    if (redraw) beltSprite->setTexture(choose::picture(kBeltRow.applied, beltIndex, shape));
    beltSprite->setPosition(beltPositions[shape]);
}

void Dressup::finishApply(int id, engine::Vec2 completion) {
    completionPos = {completion.x, completion.y - static_cast<float>(tallOffset)};
    SetToolPlist();
    if (panel.markApplied(id)) LevelDone();
}

void Dressup::DressAction() {
    dressSprite->setTexture(choose::picture(kDressRow.applied, dressIndex));
    fitBelt(beltIndex != 0);
    finishApply(kDress, kDressRow.completion);
}

void Dressup::HairAction() {
    hairSprite->setTexture(choose::picture(kHairRow.applied, hairIndex));
    finishApply(kHair, kHairRow.completion);
}

void Dressup::TiaraAction() {
    tiaraSprite->setVisible(true);
    tiaraSprite->setTexture(choose::picture(kTiaraRow.applied, tiaraIndex));
    finishApply(kTiara, kTiaraRow.completion);
}

void Dressup::BeltAction() {
    beltSprite->setVisible(true);
    fitBelt(true);
    finishApply(kBelt, kBeltRow.completion);
}

void Dressup::LevelDone() { choose::ChoosePanel::celebrate(this); }
