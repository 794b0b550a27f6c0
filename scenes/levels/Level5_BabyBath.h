#pragma once
// Level 5, the baby's bath. The baby sits in a tub; the player turns the tap
// on and, once the tub is full, off again, drops a toy in, soaps the baby,
// pours shampoo on its head and rubs the foam away with a finger, rinses it
// under the shower and dries it with a towel; then the level shows an
// interstitial and the level-complete overlay. A bar of hearts slides in
// from the left while the player soaps, rubs, rinses and dries.
//
// Tools are numbered as the panel numbers them: icons and cells 1 to 5 (icon
// 1 is the toy), drag tools 1 to 4 (toolSprites[i] is icon i + 1's tool);
// slot 0 of those arrays is unused. Bubbles, drops and hearts count from 0.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/DragKit.h"
#include "scenes/framework/HeartBar.h"
#include "scenes/framework/RubKit.h"

class Level5_BabyBath : public ActivityScene {
public:
    static engine::Scene* createScene();

    Level5_BabyBath();

    // Sets up step n, 1 to 7: 1 arms the tap, 2 to 6 offer icons 1 to 5 a
    // second later, 7 ends the level. Any other n does nothing.
    void SetNextTool(int n);
    // Shows the hearts earned so far in a rub phase (2 to 5).
    void ProgressAction();

protected:
    const char* backgroundFile() const override { return "L5_bg.jpg"; }
    void createSpritesBeforeMarkers() override;
    void createLevelSprites() override;
    void create_playarea() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    static constexpr int kIcons = 5;
    static constexpr int kTools = 4;
    static constexpr int kSoapBubbles = 6;
    static constexpr int kFoamBubbles = 5;
    static constexpr int kShampooDrops = 3;

    // One row a step of SetNextTool (Level5_BabyBath.cpp).
    struct StepRow;
    using Step = void (Level5_BabyBath::*)();
    static const StepRow kSteps[];

    // ---- building -----------------------------------------------------------
    void buildBath();
    void buildPanel();
    void buildTools();
    void startLoops();

    // ---- steps ----------------------------------------------------------------
    void offer(int icon);
    void ringToTarget();
    void secondPage();
    void pointerToTowel();
    // The burst at `at`, then step `next`.
    void finishPhase(engine::Vec2 at, int next);

    // ---- touch began ------------------------------------------------------------
    bool armRub();
    void turnTap();
    void tapOn();
    void tapOff();
    void dropToy();
    void pickTool(int icon);

    // ---- touch moved, by phase -----------------------------------------------------
    void soapOver();
    void shampooOver();
    void showerOver();
    void towelOver();
    void rubFoam();
    // A drag tool's goal reached: the heart bar out, the tool home
    // (DragKit::returnHome), then the phase's burst at `completion` and
    // step `next`.
    void toolDone(engine::Vec2 completion, int next);
    void pourShampoo();
    void startRub();
    void switchShowerOff();

    // Picking, following, landing and flying back; targetRing, targetPos,
    // dragging and dragHome are its.
    DragKit drag{*this};
    HeartBar heartBar;
    rubkit::FingerRub fingerRub;

    engine::Sprite* tapHand = nullptr;
    engine::Sprite* pointerHand = nullptr;
    engine::Sprite* rubHand = nullptr;
    engine::Sprite* bathTub = nullptr;
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* babyBlink = nullptr;
    engine::Sprite* shampooFoam = nullptr;
    engine::Sprite* bathWater = nullptr;
    engine::Sprite* bathToy = nullptr;
    engine::Sprite* tapSprite = nullptr;
    engine::Sprite* tapKnob = nullptr;
    engine::Sprite* soapBubbles[kSoapBubbles] = {};
    engine::Sprite* foamBubbles[kFoamBubbles] = {};
    engine::Sprite* waterDrops = nullptr;
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* toolCells[kIcons + 1] = {};
    engine::Sprite* toolIcons[kIcons + 1] = {};
    engine::Sprite* toolSprites[kTools + 1] = {};
    engine::ParticleSystem* showerSpray = nullptr;
    engine::Sprite* showerProbe = nullptr;
    engine::Sprite* shampooDrops[kShampooDrops] = {};

    int phase = 0;
    int activeTool = 0;
    int bubbleCount = 0;
    int heartThreshold = 0;
};
