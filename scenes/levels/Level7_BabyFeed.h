#pragma once
// Level 7, feeding the baby: the baby sits in a high chair and a thought
// bubble shows the food it wants. The player finds that food on a two-page
// food panel and drags it to the baby. Foods 1 to 5 (milk, juice, apple,
// banana, cookie) are then drunk or eaten by themselves; food 6, a bowl of
// porridge, goes on the tray and is spoon-fed in three spoonfuls. Three
// different foods are asked for, drawn at random; after the third the level
// shows an interstitial and the level-complete overlay.
//
// Arrays of foods are indexed 1 to 6, as the game numbers the foods, and the
// baby's pairs 1 and 2; slot 0 is unused.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/DragKit.h"

class Level7_BabyFeed : public ActivityScene {
public:
    static engine::Scene* createScene();

    Level7_BabyFeed();

    // Asks for the next food, or ends the level once three have been given.
    void OpenPopup();
    // Shows the wanted food in the bubble and moves the target to it.
    void SetPopup();
    // The foods are asked for by OpenPopup; there are no numbered phases.
    void SetNextTool(int) {}

    static constexpr int kFoods = 6;
    static constexpr int kRequests = 3;  // foods asked for in one visit
    static constexpr int kBowl = 6;      // the food that is spoon-fed

protected:
    const char* backgroundFile() const override { return "L7_bg.jpg"; }
    engine::Vec2 markerStartPosition() const override;
    void createLevelSprites() override;
    void create_playarea() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // ---- building -----------------------------------------------------------
    void buildFromTables();

    // ---- the panel ------------------------------------------------------------
    bool pickFood(engine::Vec2 onPanel);
    // Shows page 2 (true) or page 1 when that page's arrow answers the tap.
    bool turnPage(engine::Vec2 onPanel, bool forward);
    bool pickSpoon();

    // ---- a food given -----------------------------------------------------------
    void moveFood();
    void giveFood(int food);
    // The food back to where it was picked, then its burst and the next request.
    void finishFood(int food);

    // ---- spoon feeding ------------------------------------------------------------
    bool inSpoonMode() const;
    void moveSpoon();
    void dipSpoon();
    void feedSpoonful();
    void pulseSpoon();
    void finishBowl();

    // Picking, following, landing and flying back; targetRing is its.
    DragKit drag{*this};

    engine::Sprite* chairBack = nullptr;
    engine::Sprite* chairTop = nullptr;
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* babyFace = nullptr;
    engine::Sprite* babyHands[3] = {};
    engine::Sprite* babyEyeBacks[3] = {};
    engine::Sprite* babyEyeBalls[3] = {};
    engine::Sprite* babyEyebrows[3] = {};
    engine::Sprite* babyBlink = nullptr;
    engine::Sprite* babyLip = nullptr;
    engine::Sprite* thinkingPopup = nullptr;
    engine::Sprite* popupItem = nullptr;
    engine::Sprite* foodPanel = nullptr;
    engine::Sprite* toolCells[kFoods + 1] = {};
    engine::Sprite* toolIcons[kFoods + 1] = {};
    engine::Sprite* pageNextArrow = nullptr;
    engine::Sprite* pagePrevArrow = nullptr;
    engine::Sprite* toolSprites[kFoods + 1] = {};
    engine::Vec2 feedTargets[kFoods + 1];
    engine::Sprite* feedSpoon = nullptr;
    engine::Sprite* spoonFood = nullptr;

    int wantedFood = 0;  // 0 once the level is over: nothing is asked any more
    int activeTool = 0;
    int requestCount = 0;
    int requestedFoods[kRequests + 1] = {};
    int bowlDips = 0;
    int spoonfuls = 0;
    // Where the picked food returns. The kit's own home is that of the carry
    // under way, which is the spoon's while the bowl is fed.
    engine::Vec2 dragHome;
    engine::Vec2 spoonHome;
};
