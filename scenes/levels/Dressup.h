#pragma once
// Level 8: dressing up the mother. The player picks a dress, a hairstyle, a
// tiara and a belt from the choose panel (the belt's button lies on the
// button panel's second page); the belt follows the shape of the dress. The
// level celebrates once all four have been used and stays playable until
// the player leaves through the exit popup.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/levels/ChoosePanel.h"

class Dressup : public ActivityScene {
public:
    Dressup();
    static engine::Scene* createScene();

    // The switch call-back: the new category opens on its first page.
    void LeftPanelAction();
    // Apply the item in the category's index member.
    void DressAction();
    void HairAction();
    void TiaraAction();
    void BeltAction();
    // The celebration burst; no overlay.
    void LevelDone();

protected:
    const char* backgroundFile() const override { return "L3_BG.jpg"; }
    bool hasDragMarkers() const override { return false; }
    void create_playarea() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    enum CategoryId { kDress = 1, kHair = 2, kTiara = 3, kBelt = 4 };
    // Belt shape that fits the dress worn (dress 1's before any choice).
    int beltShape() const;
    // The belt picture of beltIndex in the current shape, at that shape's place.
    void fitBelt(bool redraw);
    void finishApply(int id, engine::Vec2 completion);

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
    // Indexed from 1 as the game indexes them.
    engine::Sprite* dressTiles[11] = {};
    engine::Sprite* hairTiles[11] = {};
    engine::Sprite* tiaraTiles[6] = {};
    engine::Sprite* beltTiles[6] = {};

    int category = 0;
    int dressIndex = 0;
    int hairIndex = 0;
    int tiaraIndex = 0;
    int beltIndex = 0;
    int appliedCount = 0;
    bool dressApplied = false;
    bool hairApplied = false;
    bool tiaraApplied = false;
    bool beltApplied = false;

    // Filled by create_playarea: the belt shape of dresses 1..10, and the
    // belt's place in momBody for shapes 1..4.
    int beltVariants[11] = {};
    engine::Vec2 beltPositions[5];

    // leftPanel with its arrows and categoryButtons, rightPanel and the page arrows.
    choose::ChoosePanel panel;
};
