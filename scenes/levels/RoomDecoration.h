#pragma once
// Level 3: the party room. The player picks a wallpaper, a cake and a floor
// from the choose panel; the room celebrates once all three have been used
// and stays playable until the player leaves through the exit popup.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/levels/ChoosePanel.h"

class RoomDecoration : public ActivityScene {
public:
    RoomDecoration();
    static engine::Scene* createScene();

    // The switch call-back: the new category opens on its first page.
    void LeftPanelAction();
    // Apply the item in the category's index member.
    void WallAction();
    void CakeAction();
    void FloorAction();
    // The celebration burst; no overlay.
    void LevelDone();

protected:
    const char* backgroundFile() const override { return "RD_BG.jpg"; }
    bool hasDragMarkers() const override { return false; }
    void create_playarea() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    enum CategoryId { kWall = 1, kCake = 2, kFloor = 3 };
    // Shows the room sprite with the chosen picture and plays the completion burst there.
    void showItem(engine::Sprite* sprite, const char* pattern, int item, engine::Vec2 completion);

    engine::Sprite* wallSprite = nullptr;
    engine::Sprite* floorSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* cakeSprite = nullptr;
    engine::Sprite* roomHand = nullptr;
    // Indexed 1..10 as the game indexes them.
    engine::Sprite* wallTiles[11] = {};
    engine::Sprite* cakeTiles[11] = {};
    engine::Sprite* floorTiles[11] = {};

    int category = 0;
    int wallIndex = 0;
    int cakeIndex = 0;
    int floorIndex = 0;
    int appliedCount = 0;
    bool wallApplied = false;
    bool cakeApplied = false;
    bool floorApplied = false;

    // leftPanel, categoryButtons, rightPanel and the page arrows.
    choose::ChoosePanel panel;
};
