#pragma once
// Level 3: the party room. The player picks a wallpaper, a cake and a floor
// from the choose panel; the room celebrates once all three have been used
// (with an interstitial first when the wall came last) and stays playable
// until the player leaves through the exit popup.

#include "engine/engine.h"
#include "scenes/framework/ChooseScene.h"

class RoomDecoration : public ChooseScene {
public:
    RoomDecoration();
    static engine::Scene* createScene();

    // Apply the item chosen in the category.
    void WallAction();
    void CakeAction();
    void FloorAction();

protected:
    const char* backgroundFile() const override { return "RD_BG.jpg"; }
    void create_playarea() override;

private:
    enum CategoryId { kWall = 1, kCake = 2, kFloor = 3 };

    engine::Sprite* wallSprite = nullptr;
    engine::Sprite* floorSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* cakeSprite = nullptr;
    engine::Sprite* roomHand = nullptr;
};
