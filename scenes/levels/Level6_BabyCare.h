#pragma once
// Level 6, baby care: the newborn lies on the changing mat and the player
// cares for it with the tools of the bottom panel, one after the other: the
// diaper change in a popup (the used diaper goes into the dustbin), the
// towel on the dirty nose, powder shaken out and rubbed in, oil dropped and
// rubbed in, cream dabbed on three sore spots. Then the panel offers the
// outfit: teether, dress and cap, each chosen from the side panel. Once all
// three have been chosen the level celebrates (with an interstitial right
// after it when the teether came last) and stays playable until the player
// leaves through the exit popup.
//
// Tool buttons are numbered 1 to 8 as the game numbers them (1 diaper,
// 2 towel, 3 powder, 4 oil, 5 cream tube, 6 teether, 7 dress, 8 cap); arrays
// of buttons, spots and hearts are indexed from 1, slot 0 unused.

#include <cstdint>

#include "engine/engine.h"
#include "scenes/framework/ChooseScene.h"
#include "scenes/framework/DragKit.h"
#include "scenes/framework/HeartBar.h"
#include "scenes/framework/RubKit.h"

class Level6_BabyCare : public ChooseScene {
public:
    static engine::Scene* createScene();

    Level6_BabyCare();

    // Sets up phase n: 1 the next spot of the diaper change (or, after the
    // third spot of the first half, the dustbin), 2 towel, 3 powder, 4 oil,
    // 5 cream, 6 the outfit buttons. Any other n does nothing.
    void SetNextTool(int n);
    // The heart bar follows the sprite being wiped or rubbed away.
    void ProgressAction();

    // Put the item chosen in the category on the baby.
    void TheetherAction();
    void DressAction();
    void CapAction();

    // The tool buttons as the game numbers them; 6 to 8 are also the ids of
    // the outfit categories.
    enum Button { kDiaper = 1, kTowel, kPowder, kOil, kTube, kTeether, kDress, kCap };
    static constexpr int kButtons = 8;
    static constexpr int kSpots = 3;  // diaper spots, sore spots
    static constexpr int kDrops = 3;
    static constexpr int kDragTools = 4;

protected:
    const char* backgroundFile() const override { return "L6_bg.jpg"; }
    // Unlike the other choose levels, this one drags tools onto a marker.
    bool hasDragMarkers() const override { return true; }
    void createLevelSprites() override;
    void create_playarea() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // ---- building (Level6_BabyCare.cpp) -------------------------------------
    void buildChoicePanel();
    void startForeverActions();

    // ---- phases ----------------------------------------------------------------
    void nextDiaperSpot();
    void bringDustbin();
    // A phase's tool offered: after 1 s the hint, its icon bright, touch on.
    void offerTool(int button);
    void startRubbing();
    void startOutfits();

    // ---- touch (Level6_BabyCareTouch.cpp) ------------------------------------
    // While the diaper popup is open, only its spots and the used diaper answer.
    void touchPopup();
    void tapDiaperSpot(int k);
    void closePopup();
    void pickUsedDiaper();
    void tapToolButton(int k);
    void openPopup();
    void pickTool(int k);
    bool startsRubbing();

    void moveUsedDiaper();
    void binTheDiaper();
    void wipeNose();
    void noseClean();
    void shakePowder();
    void dropOil();
    void dabCream();
    void creamDone();
    void rub();
    void rubbedAway(engine::Sprite* rubbed);
    bool isPopupOpen() const;
    bool isSecondHalf() const;

    DragKit drag{*this};
    HeartBar heartBar;
    rubkit::FingerRub fingerRub;

    // ---- the baby ----------------------------------------------------------------
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* teetherSprite = nullptr;
    engine::Sprite* capSprite = nullptr;
    engine::Sprite* babyBlink = nullptr;
    engine::Sprite* noseDirt = nullptr;
    engine::Sprite* powderDirt = nullptr;
    engine::Sprite* bodyPowder = nullptr;
    engine::Sprite* bodyOil = nullptr;
    engine::Sprite* injuries[kSpots + 1] = {};
    engine::Sprite* creamSpots[kSpots + 1] = {};
    engine::Sprite* injuryRings[kSpots + 1] = {};

    // ---- hints -------------------------------------------------------------------
    engine::Sprite* wipeHint = nullptr;
    engine::Sprite* rubHand = nullptr;

    // ---- the tool panel and the tools ------------------------------------------
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* toolCells[kButtons + 1] = {};
    engine::Sprite* toolIcons[kButtons + 1] = {};
    // By dragTool: 1 towel, 2 powder, 3 oil, 4 tube.
    engine::Sprite* dragTools[kDragTools + 1] = {};
    engine::Sprite* towelSprite = nullptr;
    engine::Sprite* powderBottle = nullptr;
    engine::Sprite* oilBottle = nullptr;
    engine::Sprite* tubeSprite = nullptr;
    engine::Sprite* oilDrops[kDrops + 1] = {};

    // ---- the diaper popup and the dustbin --------------------------------------
    engine::Sprite* dimLayer = nullptr;
    engine::Sprite* diaperPopup = nullptr;
    engine::Sprite* diaperView = nullptr;
    engine::Sprite* diaperSpots[kSpots + 1] = {};
    engine::Sprite* diaperHands[kSpots + 1] = {};
    engine::Sprite* dustbin = nullptr;
    engine::Sprite* binDiaper = nullptr;
    engine::Sprite* binLid = nullptr;
    engine::Sprite* usedDiaper = nullptr;

    // ---- state -------------------------------------------------------------------
    int currentTool = 0;  // 1 used diaper, 2 towel, 3 powder, 4 oil, 5 cream (and the outfits)
    int stepCount = 0;    // diaper spots done in this half, or sore spots creamed
    int dragTool = 0;     // the tool following the finger; its button is dragTool + 1
    int heartThreshold = 0;
};
