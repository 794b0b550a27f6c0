#pragma once
// Level 4, the newborn: the mother is made ready for the birth with six tools
// offered one at a time on a two-page panel (a dress dragged on and tapped, a
// cloth wiping her face, the tray with its injection, a bandage, oil dropped
// on the belly and rubbed in with the finger, a cloth wiping the cream away),
// then a cloth sweeps over the room, the newborn arrives and cries once, and
// the level-complete overlay opens.
//
// Arrays of tools are indexed 1 to 6, as the game numbers them (slot 0 is
// unused); the creams are 0 to 2, the oil drops 1 to 3, the hearts 0 to 14.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/DragKit.h"
#include "scenes/framework/HeartBar.h"
#include "scenes/framework/RubKit.h"

class Level4_BabyBorn : public ActivityScene {
public:
    static engine::Scene* createScene();

    Level4_BabyBorn();

    // Sets up step n: 1 to 8 offer the phases' tools and targets, 9 is the
    // finale; any other n does nothing.
    void SetNextTool(int n);
    // Shows the hearts earned so far by the rub of the current phase (the
    // face wipe, the cream rub, the cream wipe); nothing in other phases.
    void ProgressAction();

protected:
    const char* backgroundFile() const override { return "L4_BG.jpg"; }
    void createLevelSprites() override;
    void create_playarea() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    static constexpr int kTools = 6;
    static constexpr int kCreams = 3;
    static constexpr int kDrops = 3;
    static constexpr int kFinale = 9;  // the step after the last phase

    // One row a step of SetNextTool, one a phase (Level4_BabyBorn.cpp).
    struct StepRow;
    struct PhaseRow;
    using Step = void (Level4_BabyBorn::*)();
    static const StepRow kSteps[kFinale];
    static const PhaseRow kPhases[kTools + 1];

    // ---- building -----------------------------------------------------------
    void buildFromTables();
    void startIdleMotions();

    // ---- steps ----------------------------------------------------------------
    void offer(int step);
    void trayArrived();
    void turnPanelPage();
    void readyLastCloth();
    // Sets completionPos on the target, bursts, then goes to step `next`.
    void celebrateThen(int next);
    void startFinale();
    void cry();

    // ---- touch ------------------------------------------------------------------
    void touchPanel();
    void pickUp(int tool);
    void callTray();
    bool tappedOn(engine::Sprite* picture);
    bool tapDress();
    bool tapInjection();
    bool touchBelly();
    void rubCream();

    // ---- the tools at their goal ---------------------------------------------
    void putDressOn();
    void wipeStep();
    void faceWiped();
    void putBandageOn();
    void dropOil();
    void creamWiped();
    // The heart bar out, the cloth home and its icon back on the panel
    // (DragKit::returnHome); then the phase celebrates and step `next` runs.
    void clothHomeThen(int next);
    // The cream rub's hearts: hearts 0 to 6 while the second cream rises,
    // 7 to 13 while the third does, the last when the third is full.
    void creamHearts();

    // Picking, following and flying back; targetRing, targetPos, dragging
    // and dragHome are its.
    DragKit drag{*this};
    HeartBar heartBar;
    rubkit::FingerRub fingerRub;

    engine::Sprite* pointerHand = nullptr;
    engine::Sprite* rubHand = nullptr;

    engine::Sprite* momBody = nullptr;
    engine::Sprite* momBlink = nullptr;
    engine::Sprite* faceDrops = nullptr;
    engine::Sprite* pinkDress = nullptr;
    engine::Sprite* dressLayer = nullptr;
    engine::Sprite* creamLayers[kCreams] = {};

    engine::Sprite* bandageSprite = nullptr;
    engine::Sprite* babyBackCloth = nullptr;
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* babyBlink = nullptr;
    engine::Sprite* babyTear = nullptr;
    engine::Sprite* coverCloth = nullptr;

    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* toolCells[kTools + 1] = {};
    engine::Sprite* toolIcons[kTools + 1] = {};
    engine::Sprite* toolSprites[kTools + 1] = {};
    engine::Sprite* injectionSprite = nullptr;
    engine::Sprite* oilDrops[kDrops + 1] = {};

    int phase = 0;
    int activeTool = 0;
    int heartThreshold = 0;
};
