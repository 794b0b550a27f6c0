#pragma once
// Level 8: dressing up the mother. The player picks a dress, a hairstyle, a
// tiara and a belt from the choose panel (the belt's button lies on the
// button panel's second page); the belt follows the shape of the dress. The
// level celebrates once all four have been used and stays playable until
// the player leaves through the exit popup.

#include "engine/engine.h"
#include "scenes/framework/ChooseScene.h"

class Dressup : public ChooseScene {
public:
    Dressup();
    static engine::Scene* createScene();

    // Apply the item chosen in the category.
    void DressAction();
    void HairAction();
    void TiaraAction();
    void BeltAction();

protected:
    const char* backgroundFile() const override { return "L3_BG.jpg"; }
    void create_playarea() override;

private:
    enum CategoryId { kDress = 1, kHair = 2, kTiara = 3, kBelt = 4 };
    // Belt shape that fits the dress worn (dress 1's before any choice).
    int beltShape() const;
    // The belt moved to the current shape's place, and redrawn in that shape.
    void fitBelt(bool redraw);

    engine::Sprite* momBody = nullptr;
    engine::Sprite* momBackLayer = nullptr;
    engine::Sprite* momEyeballs = nullptr;
    engine::Sprite* momFace = nullptr;
    engine::Sprite* momBlink = nullptr;
    engine::Sprite* momEyebrows[3] = {};  // [1], [2]
    engine::Sprite* momLip = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* tiaraSprite = nullptr;
    engine::Sprite* beltSprite = nullptr;

    // Filled by create_playarea: the belt shape of dresses 1..10, and the
    // belt's place in momBody for shapes 1..4.
    int beltVariants[11] = {};
    engine::Vec2 beltPositions[5];
};
