#pragma once
// The loading screen between level selection and a level (and on the way
// back): a bar fills in 3 s, stays full 2 s, then the dispatch counts the
// launch in Ads_Value, shows an interstitial from the second dispatch of the
// process on, and opens the scene WhichLevel names. It loads nothing itself;
// where the host brings a level's files only when asked (LevelFiles.h), it
// asks for them when it opens and, past its 5 s, waits for them.

#include "engine/engine.h"
#include "scenes/menus/LevelRegistry.h"

class LodingScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    LodingScreen() { setName("LodingScreen"); }
    bool init() override;

    void EnabledKeyBack();

    // The scene a WhichLevel value opens: level 1 to 8 from the level table,
    // level selection for 10, null (no scene change) for anything else. A
    // level that cannot be made (its files among the reasons) opens level
    // selection instead, with one log line naming it, so the player is never
    // left on this screen.
    static engine::Scene* dispatchScene(int whichLevel);
    // A new scene of level 1 to 8 holding its layer, made by `factory` (the
    // level table's, unless given); null, with one log line naming the level,
    // when it cannot be made (no factory yet, its files missing, or a factory
    // that fails or gives a scene without its layer). Null and silent outside
    // 1 to 8.
    static engine::Scene* makeLevel(int whichLevel);
    static engine::Scene* makeLevel(int whichLevel, SceneFactory factory);

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* loadingTextSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* barFrameSprite = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;

private:
    bool filesComing() const;
    void dispatch();
    void trackTouch(engine::Touch* touch);
};
