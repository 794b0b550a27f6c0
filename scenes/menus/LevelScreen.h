#pragma once
// Level selection: a button for each level of the level table, home (back to
// the title) and more apps. A level button stores its number in WhichLevel
// and opens the loading screen 0.5 s after the last such tap.

#include <vector>

#include "engine/engine.h"

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    LevelScreen() { setName("LevelScreen"); }
    bool init() override;

    void EnabledKeyBack();
    void func_redirectTolevels();

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* characterSprite = nullptr;
    std::vector<engine::Sprite*> levelButtons;  // in the level table's order
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;

private:
    bool onTouchBegan(engine::Touch* touch);
    void trackTouch(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);
};
