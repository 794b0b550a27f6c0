#pragma once
// The activity scene skeleton shared by the eight levels: factory, creation
// step, frame (background, menu and more-apps buttons, tall-screen squash),
// touch conversion and guard, back key, exit popup, hand hint and completion
// burst. A level derives from ActivityScene, gives its own values through the
// hooks below, and writes only its own play.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "scenes/framework/Conventions.h"
#include "scenes/framework/SceneFactory.h"

class DragKit;

class ActivityScene : public engine::Layer {
    // The drag kit works the hand, the marker and the probe of its level.
    friend class DragKit;

public:
    // The scene factory every level uses: a new scene holding a new T layer.
    template <class T>
    static engine::Scene* createSceneOf() {
        return sceneWith<T>();
    }

    // Creation step: the fixed part (listeners, dispatch on, showAd, frame,
    // tall-screen adjustment, drag markers and hand where the level has them),
    // then createLevelSprites() and create_playarea().
    bool init() override;

    // ---- shared operations ----------------------------------------------
    void TouchOn();
    void TouchOff();
    void Touch_Method(float t);
    void EnabledKeyBack();
    void DisableKeyBack();
    void LevelPage();
    void SetToolPlist();
    void PlayIndication(conventions::Hint type);
    // The type as the game numbers it (conventions::Hint); any other number
    // shows the hand still at hintStart.
    void PlayIndication(int type) { PlayIndication(static_cast<conventions::Hint>(type)); }

    // The end of levels 1, 2, 4, 5 and 7: the interstitial, then the
    // level-complete overlay on the level layer at kOverlayZ, under the exit
    // popup when that is open. LevelPage and finishLevel make their overlay
    // through the makers the menus install (LevelOverlays.h).
    void finishLevel();

    // Stops the loops the level started (playEffect with loop true), and only
    // those: the music and other scenes' effects play on.
    void onExit() override;

    const char* typeName() const override { return "Layer"; }

protected:
    explicit ActivityScene(const char* className);

    // ---- level hooks ------------------------------------------------------
    virtual const char* backgroundFile() const = 0;
    // Levels 3 and 8 have no drop marker, probe or hand hint.
    virtual bool hasDragMarkers() const { return true; }
    // Where step 7 puts targetMarker (level 7 differs); touchProbe always
    // starts off screen, where no drag has taken it yet.
    virtual engine::Vec2 markerStartPosition() const { return {2000, 1000}; }
    // menuButton after the tall-screen adjustment (level 1 differs).
    virtual engine::Vec2 menuButtonTallPosition() const { return {60, 960.0f + tallOffset}; }
    // The level's own sprites made in the creation step before the drag
    // markers and the hand (level 5's tap hand comes first)...
    virtual void createSpritesBeforeMarkers() {}
    // ...and after them, before create_playarea.
    virtual void createLevelSprites() {}
    virtual void create_playarea() = 0;

    // The level's handlers, bound to touchListener / keyListener.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A touch the system took away (focus lost mid-drag) ends the way a
    // release does, so a dragged tool goes back and the hint returns.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Back key calls LevelPage; other keys do nothing.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // ---- helpers for level code -------------------------------------------
    // View -> design (touchWorld) -> layer space (touchPos).
    void convertTouch(engine::Touch* touch);
    // touchWorld in the space of `container` (a panel, a tray).
    engine::Vec2 touchIn(engine::Node* container) const;
    // Writes the debug line "Vec2(%.0f,%.0f)" with touchPos.
    void logTouch() const;
    // True while the exit popup is open: handlers return at once (began
    // returning true) after the conversion.
    static bool touchGuarded();
    // Tests menuButton and moreAppsButton against touchPos and answers a hit
    // (sound, pulse, LevelPage / showMoreApps). Returns whether one was hit.
    bool handleMenuButton();
    bool handleMoreAppsButton();
    // Plays an effect with pitch 1, pan 0, gain 1: once, or (the member form)
    // looped when `loop` is true; a loop is remembered and stopped when the
    // level leaves the screen, whichever way it is left.
    static unsigned playEffect(const char* file);
    unsigned playEffect(const char* file, bool loop);
    static void playTap();  // "TapButton.mp3"

    // A named sprite / label made and added in one call.
    engine::Sprite* addSprite(const std::string& name, const std::string& file, engine::Node* parent,
                              engine::Vec2 pos, int z = 0);
    engine::Label* addLabel(const std::string& name, const std::string& text, float size,
                            engine::Node* parent, engine::Vec2 pos, int z = 0);
    // The two feedback pulses the levels use.
    static engine::Action* pulseDown();  // scale 0.9 in 0.2 s, 1.0 in 0.2 s
    static engine::Action* pulseUp();    // scale 1.1 in 0.5 s, 1.0 in 0.5 s

    // Adds `node` to the layer at z (at most kOverlayZ); an open exit popup
    // stays the top-most child, above it.
    void addUnderPopup(engine::Node* node, int z);

    // ---- members every level has ------------------------------------------
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* targetMarker = nullptr;
    engine::Sprite* touchProbe = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;
    engine::Vec2 touchWorld;
    int tallOffset = 0;
    engine::Vec2 hintStart;
    engine::Vec2 hintEnd;
    float hintRotation = 0;
    engine::Vec2 completionPos;

private:
    std::vector<unsigned> loopIds;  // looped effects this level started
    DragKit* dragKit = nullptr;     // the level's, where it drags tools
};
