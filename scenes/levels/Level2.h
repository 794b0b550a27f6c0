#pragma once
// Level 2, the kitchen: the mother waits at the table while the player cooks
// her four dishes, chosen on a sliding panel at the right: a watermelon
// juice, a sandwich, a plate of fruit and a soup. Every prop of the four
// dishes is built once when the level opens, parked off screen or hidden;
// a dish's start resets its props and slides them in, so a dish can be
// played again. After the fourth distinct dish the level shows an
// interstitial and the level-complete overlay.
//
// The level is split by topic:
//   Level2.cpp            the scene, the mother, the dish panel, touch
//                         dispatch, BtnAction, dish ends and LevelDone
//   Level2_Juice.cpp      melon pieces, lid, blender, pour, straw, drink
//   Level2_Sandwich.cpp   the layers on the board, the bites
//   Level2_FruitPlate.cpp the fruit buttons, the dish, the pieces
//   Level2_Soup.cpp       the stove, the ten props, the pan, the spoon
//   Level2_Layout.h       what those files share: timings and places
//
// Arrays are indexed as the game counts: 1-based where it counts from 1
// (slot 0 unused), 0-based for sandwichLayers, toppingOnTray, dragTopping
// and burnerKnobs.

#include <functional>

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/DragKit.h"

class Level2 : public ActivityScene {
public:
    static engine::Scene* createScene();

    Level2();

    // The dishes, as the panel numbers them (chosenDish).
    enum Dish : int { kJuice = 1, kSandwich = 2, kFruit = 3, kSoup = 4 };
    static constexpr int kDishes = 4;

    // One entry point for the steps of all dishes: 2, 3, 6, 7, 8 juice;
    // 9 sandwich; 10 fruit; 11 to 13 soup. Other values do nothing.
    void SetNextTool(int n);
    // Starts the dish in chosenDish from a clean state of its props.
    void BtnAction();
    // The overlay once four distinct dishes are done; else nothing. (This
    // name hides the overlay's class inside Level2; the overlay comes
    // through ActivityScene::finishLevel.)
    void LevelDone();

protected:
    const char* backgroundFile() const override { return "L2_bg.png"; }
    void createLevelSprites() override;
    void create_playarea() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // ---- what the dish files share -------------------------------------------
    engine::Vec2 minusT(engine::Vec2 p) const { return {p.x, p.y - static_cast<float>(tallOffset)}; }
    // `fn` once, `seconds` from now: an action on the layer.
    void after(float seconds, std::function<void()> fn);
    // The hand hint that follows a wait or a prop's arrival: only while
    // `prop` (when given) is still the one offered and nothing is carried.
    void offerHint(conventions::Hint type, engine::Sprite* prop);

    // ---- the scene (Level2.cpp) -----------------------------------------------
    void buildMother();
    void buildDishPanel();
    void openPanel();
    // Touch-began checks 1, 2 and 9 (the dish Parts own 3 to 8).
    bool chooseDish();
    bool turnPage();
    bool touchPanSpoonOrMenu();
    // What every dish's last call-back does: the burst, the panel back (after
    // `panelDelay`), the dish counted once.
    void finishDish(bool& done, engine::Vec2 completion, float panelDelay = 0);
    // What a release adds to the kit's: the sandwich's layers come back.
    void onDragReleased();

    // ---- juice (Level2_Juice.cpp) -----------------------------------------------
    void buildJuice();
    void buildJuiceCopies();
    void startJuice();
    void offerMelon();  // SetNextTool(2)
    void offerLid();    // SetNextTool(3)
    void offerJar();    // SetNextTool(6)
    void offerStraw();  // SetNextTool(7)
    void offerGlass();  // SetNextTool(8)
    bool pickMelon();
    bool touchMixer();
    void tapLid();
    void runBlender();
    void moveMelon();
    void moveJar();
    void moveStraw();
    void moveGlass();
    void drinkJuice();

    // ---- sandwich (Level2_Sandwich.cpp) -------------------------------------------
    void buildSandwich();
    void buildSandwichCopies();
    void startSandwich();
    void nextSandwichStep();  // SetNextTool(9)
    bool pickSandwichItem();
    void moveSandwichItem();
    void eatSandwich();
    void popLayer(int layer, bool praise);

    // ---- fruit plate (Level2_FruitPlate.cpp) ----------------------------------------
    void buildFruitPlate();
    void buildFruitCopies();
    void startFruitPlate();
    void offerFruits();  // SetNextTool(10)
    bool touchFruit();
    void moveFruit();
    void nextFruitPiece();

    // ---- soup (Level2_Soup.cpp) --------------------------------------------------------
    void buildSoup();
    void startSoup();
    void offerBurner();    // SetNextTool(11)
    void offerSoupProp();  // SetNextTool(12)
    void offerSpoon();     // SetNextTool(13)
    bool touchBurner();
    bool pickSoupProp();
    bool pickPanOrSpoon();
    void moveSoupProp();
    void movePan();
    void moveSpoon();
    void pourLiquid(engine::Vec2 placed, engine::Sprite* stream, const char* streamFrames,
                    engine::Sprite* layer);
    void addFlour();
    void stirSoup();
    void tipPlate(int plate);
    // A prop's step call-back: the burst, touch on, then step `next`.
    void soupPropDone(int next);
    void feedSpoonful();

    // ---- state -----------------------------------------------------------------------
    // Picking, following, landing and flying back: dragging, dragHome,
    // targetPos and targetRing are its.
    DragKit drag{*this};

    int dragMode = 0;  // 1 melon, 2 jar, 3 straw, 4 glass, 5 sandwich, 6 fruit, 7 soup prop, 8 pan, 9 spoon
    int dragItem = 0;
    int stepCount = 0;
    int chosenFruit = 0;
    int chosenDish = 0;
    int dishesDone = 0;
    bool juiceDone = false;
    bool sandwichDone = false;
    bool fruitDone = false;
    bool soupDone = false;
    // From BtnAction to the dish's last call-back: the panel's tiles do not
    // answer, so a second tile tapped while the panel slides away cannot
    // start a second dish over the first.
    bool dishUnderWay = false;
    engine::Action* openingPulse = nullptr;  // dishTiles[1]'s, until a dish is chosen

    // ---- position tables ------------------------------------------------------------------
    engine::Vec2 juiceHomes[4];  // tray, mixer base, glass, straw
    engine::Vec2 sandwichHomes[9];
    engine::Vec2 fruitThumbHomes[5];
    engine::Vec2 kitchenHomes[13];

    // ---- the mother -------------------------------------------------------------------------
    engine::Sprite* momBody = nullptr;
    engine::Sprite* momHair = nullptr;
    engine::Sprite* momFace = nullptr;
    engine::Sprite* momBlink = nullptr;
    engine::Sprite* momEyebrow = nullptr;
    engine::Sprite* momLip = nullptr;

    // ---- juice --------------------------------------------------------------------------------
    engine::Sprite* mixerTray = nullptr;
    engine::Sprite* mixerBase = nullptr;
    engine::Sprite* glassSprite = nullptr;
    engine::Sprite* strawSprite = nullptr;
    engine::Sprite* trayMelon[7] = {};
    engine::Sprite* mixerJar = nullptr;
    engine::Sprite* jarContents = nullptr;  // behind the clear jar: the pieces so far, then juice
    engine::Sprite* mixerCap = nullptr;
    engine::Sprite* mixerSwitch = nullptr;
    engine::Sprite* glassBack = nullptr;
    engine::Sprite* juiceFill = nullptr;
    engine::Sprite* strawInGlass = nullptr;
    engine::Sprite* dragMelon = nullptr;
    engine::Sprite* dragJar = nullptr;
    engine::Sprite* dragJarContents = nullptr;
    engine::Sprite* pourStream = nullptr;
    engine::Sprite* dragStraw = nullptr;

    // ---- sandwich -----------------------------------------------------------------------------
    engine::Sprite* sandwichItems[9] = {};  // 1 board, 2 bread, 3-7 topping trays, 8 top slice
    engine::Sprite* sandwichLayers[7] = {};
    engine::Sprite* toppingOnTray[5] = {};
    engine::Sprite* dragTopping[5] = {};
    engine::Sprite* sandwichBite = nullptr;

    // ---- fruit plate --------------------------------------------------------------------------
    engine::Sprite* fruitThumbs[5] = {};
    engine::Sprite* fruitDish = nullptr;
    engine::Sprite* dishFruit[5][6] = {};
    engine::Sprite* dragFruit[5] = {};

    // ---- soup ----------------------------------------------------------------------------------
    engine::Sprite* kitchenItems[13] = {};  // 1 stove, 2-5 water, flour, oil, spatula, 6-11 plates, 12 bowl
    engine::Sprite* flourBag = nullptr;
    engine::Sprite* panSprite = nullptr;
    engine::Sprite* panWater = nullptr;
    engine::Sprite* panFlour = nullptr;
    engine::Sprite* panOil = nullptr;
    engine::Sprite* panSoup = nullptr;
    engine::Sprite* panSpatula = nullptr;
    engine::Sprite* panVeg[18] = {};
    engine::Sprite* plateVeg[7][4] = {};
    engine::Sprite* burnerKnobs[2] = {};
    engine::Sprite* bottleStream = nullptr;
    engine::Sprite* spoonFlour = nullptr;
    engine::Sprite* oilStream = nullptr;
    engine::Sprite* soupPour = nullptr;
    engine::Sprite* bowlSoup = nullptr;
    engine::Sprite* bowlTop = nullptr;
    engine::Sprite* feedSpoon = nullptr;
    engine::Sprite* spoonSoup = nullptr;

    // ---- the dish panel ---------------------------------------------------------------------------
    engine::Sprite* dishPanel = nullptr;
    engine::Sprite* pageDownArrow = nullptr;
    engine::Sprite* pageUpArrow = nullptr;
    engine::Sprite* dishTiles[5] = {};
    engine::Sprite* dishThumbs[5] = {};
};
