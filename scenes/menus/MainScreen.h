#pragma once
// The title screen: artwork, a play button to level selection and a
// more-apps button. The back key does nothing here.

#include "engine/engine.h"

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    MainScreen() { setName("MainScreen"); }
    bool init() override;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;

private:
    void startAnimations();
    bool onTouchBegan(engine::Touch* touch);
    void trackTouch(engine::Touch* touch);
};
