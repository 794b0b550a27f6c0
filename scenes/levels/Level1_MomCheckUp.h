#pragma once
// Level 1, the mother's check-up: six tools offered one at a time on a paged
// tool panel. Tools 1, 2 and 5 (stethoscope, thermometer, glass of water) are
// dragged onto the mother; tools 3, 4 and 6 (oximeter, heart monitor,
// scanner) are tapped and then play by themselves. After the sixth the level
// shows an interstitial and the level-complete overlay.
//
// Arrays of tools are indexed 1 to 6, as the game numbers the tools; slot 0
// is unused.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/DragKit.h"

class Level1_MomCheckUp : public ActivityScene {
public:
    static engine::Scene* createScene();

    Level1_MomCheckUp();

    // Sets up phase n (1 to 6) or runs the finale (7); any other n does nothing.
    void SetNextTool(int n);
    // One step of the thermometer's reading, 01 to 30, 0.2 s apart.
    void TempratureShow();
    // One step of the oximeter's two readings, 0.1 s apart, then the phase end.
    void OxcygenShow();

protected:
    const char* backgroundFile() const override { return "L1_BG.jpg"; }
    engine::Vec2 menuButtonTallPosition() const override { return {70, 960.0f + tallOffset}; }
    void createLevelSprites() override;
    void create_playarea() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // No exit-popup guard in these two: a drag already under way can still land.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    static constexpr int kTools = 6;

    // One row a phase: its places and what its tool does (Level1_MomCheckUp.cpp).
    struct PhaseRow;
    using Step = void (Level1_MomCheckUp::*)();
    static const PhaseRow kPhases[kTools + 1];
    bool isDragPhase() const;

    // ---- building -----------------------------------------------------------
    void buildFromTables();

    // ---- the drag tools (stethoscope, thermometer, glass of water) ------------
    void pickUpTool(int tool);
    void listenToHeart();
    void takeTemperature();
    // A used drag tool back to its cell in 0.7 s, then its phase's end.
    engine::Action* backToCell(int tool);
    void drinkWater();
    void openLips();
    void closeLips();

    // ---- the tap tools ----------------------------------------------------------
    void startOximeter();
    void startHeartMonitor();
    void startScanner();

    // Ends phase n: the burst at its completionPos, then phase n + 1.
    void finishPhase(int n);
    void offerTool(int tool);

    // Picking, following, landing and flying back; targetRing, targetPos,
    // dragging and dragHome are its.
    DragKit drag{*this};

    engine::Sprite* momBody = nullptr;
    engine::Sprite* momEyes = nullptr;
    engine::Sprite* momBlink = nullptr;
    engine::Sprite* momLip = nullptr;
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* toolCells[kTools + 1] = {};
    engine::Sprite* toolIcons[kTools + 1] = {};
    engine::Sprite* toolSprites[kTools + 1] = {};
    engine::Sprite* heartbeatSprite = nullptr;
    engine::Label* tempLabel = nullptr;
    engine::Sprite* toolOneCopy = nullptr;
    engine::Sprite* glassSprite = nullptr;
    engine::Sprite* oximeterBox = nullptr;
    engine::Sprite* machineSprite = nullptr;
    engine::Sprite* sonogramSprite = nullptr;
    engine::Sprite* probeSprite = nullptr;
    engine::Label* readingLabelA = nullptr;
    engine::Label* readingLabelB = nullptr;
    engine::Label* pulseLabel = nullptr;

    int phase = 0;
    int activeTool = 0;
    int stepCount = 0;
    int oximeterCount = 0;
};
