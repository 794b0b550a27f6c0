#pragma once
// The loading screen between level selection and a level (and on the way
// back): a bar fills in 3 s, stays full 2 s, then the dispatch counts the
// launch in Ads_Value, shows an interstitial from the second dispatch of the
// process on, and opens the scene WhichLevel names. It loads nothing itself.

#include "engine/engine.h"
#include "scenes/menus/LevelRegistry.h"

class LodingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    LodingScreen() { setName("LodingScreen"); }
    bool init() override;

    void EnabledKeyBack();

    // The scene factory for a WhichLevel value: the level table for 1 to 8,
    // level selection for 10, null (no scene change) for anything else.
    static SceneFactory dispatchFactory(int whichLevel);

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* loadingTextSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* barFrameSprite = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;

private:
    void dispatch();
    void trackTouch(engine::Touch* touch);
};
