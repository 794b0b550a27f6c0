/*
 * Builds the mother as one body sprite with her parts as children, then describes four categories
 * to the choose panel, each with an operation to run when an item is picked. Hair and tiara need
 * nothing beyond the panel's own applyItem. The belt depends on two choices, its own number and
 * the dress worn, so DressAction and BeltAction both go through fitBelt. create_playarea must come
 * first, as it fills the belt tables and creates the sprites these operations use.
 */
#include "scenes/levels/Dressup.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "scenes/framework/Actions.h"
#include "scenes/framework/PicturePattern.h"

namespace {

// The belt picture takes the belt number and the belt shape.
constexpr scenekit::PicturePattern<2> kBeltPicture{"L3_balt%d_%d.png"};
// Belt shape for dresses 1 to 10 in order; dresses 4 and 5, for instance, share shape 4. Each
// value must be a valid shape number, 1 to 4, because it indexes beltPositions.
const int kBeltVariants[] = {1, 2, 3, 4, 4, 1, 3, 1, 3, 3};
const engine::Vec2 kBeltPositions[] = {{152, 549}, {148, 550}, {153, 548}, {153, 550}};

constexpr float kBlinkEvery = 2.0f;

}  // namespace

Dressup::Dressup() : ChooseScene("Dressup") {}

engine::Scene* Dressup::createScene() { return createSceneOf<Dressup>(); }

void Dressup::create_playarea() {
    // Copied from entry 1 so that dress and shape numbers index directly. std::copy does not check
    // room: a longer table here needs a larger array in the class.
    std::copy(std::begin(kBeltVariants), std::end(kBeltVariants), beltVariants + 1);
    std::copy(std::begin(kBeltPositions), std::end(kBeltPositions), beltPositions + 1);

    const float tall = static_cast<float>(tallOffset);
    // Only the body is lowered by the offset. The other parts are placed relative to momBody and
    // move down with it.
    momBody = addSprite("momBody", "L3_Body.png", this, {381, 481 - tall});
    // Negative z draws the back layer and the eyeballs behind the body, while the face, at the
    // default z, is drawn over it.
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
    beltSprite = addSprite("beltSprite", kBeltPicture.format(1, 1), momBody, beltPositions[1]);
    tiaraSprite->setVisible(false);
    beltSprite->setVisible(false);

    momBlink->setScale(0.53f);
    momBlink->setVisible(false);
    momBlink->runAction(actions::blinking(kBlinkEvery));

    choose::Config config;
    // clang-format off
    config.categories = {
        // (n items; the button on page pg at height y; the completion before the tall offset)
        // id    tiles         thumbnails             n   pg  y    target       picture            completion
        {kDress, "dressTiles", "L3_BTN_Dress_%d.png", 10, 1,  391, dressSprite, "L3_Dress_%d.png", {387, 566},
         [this] { DressAction(); }},
        {kHair,  "hairTiles",  "L3_BTN_Hair_%d.png",  10, 1,  259, hairSprite,  "L3_Hair_%d.png",  {387, 898},
         [this] { HairAction(); }},
        {kTiara, "tiaraTiles", "L3_BTN_Tiara_%d.png", 5,  1,  121, tiaraSprite, "L3_tiara_%d.png", {376, 919},
         [this] { TiaraAction(); }},
        // The belt draws itself: its picture depends on the dress (kBeltPicture).
        {kBelt,  "beltTiles",  "L3_BTN_Belt_%d.png",  5,  2,  391, beltSprite,  {},                {387, 566},
         [this] { BeltAction(); }},
    };
    // clang-format on
    config.creationOrder = {{kDress}, {kHair}, {kTiara, kBelt}};
    // Dress and hair tiles are tested alternately, item by item, although they are created one
    // category after the other.
    config.hitOrder = {{kDress, kHair}, {kTiara, kBelt}};
    config.buttons.icons = "L3_Panel_btn%d.png";
    config.completionLowering = tallOffset;
    buildPanel(std::move(config));
}

// Dress 5 gives shape 4; 0, no choice yet, gives shape 1. A number above 10 trips the assert, and
// where asserts are disabled it falls back to shape 1.
int Dressup::beltShape() const {
    const int dress = panel.index(kDress);
    const bool known = dress >= 1 && dress < static_cast<int>(std::size(beltVariants));
    assert((dress == 0 || known) &&
           "a dress without a belt shape: give beltVariants a shape for every dress");
    return known ? beltVariants[dress] : 1;
}

// Belt 2 with dress 4 loads "L3_balt2_4.png" and moves it to {153, 550}. Without redraw only the
// place changes, which is for when no belt is chosen and index 0 would name a picture for belt 0.
void Dressup::fitBelt(bool redraw) {
    const int shape = beltShape();
    if (redraw) beltSprite->setTexture(kBeltPicture.format(panel.index(kBelt), shape));
    beltSprite->setPosition(beltPositions[shape]);
}

// The dress is always worn; a chosen belt follows it into the new shape.
void Dressup::DressAction() {
    // The belt is refitted between showing the dress and finishing it, which is why this does not
    // use applyItem as hair and tiara do.
    panel.showItem(kDress);
    fitBelt(panel.index(kBelt) != 0);
    panel.finishItem(kDress);
}

void Dressup::HairAction() { panel.applyItem(kHair); }

void Dressup::TiaraAction() { panel.applyItem(kTiara); }

void Dressup::BeltAction() {
    // The belt starts hidden, so the first choice has to reveal it. fitBelt reads the belt's index
    // from the panel, so that must already hold the new choice.
    beltSprite->setVisible(true);
    fitBelt(true);
    panel.finishItem(kBelt);
}
