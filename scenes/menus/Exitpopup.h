#pragma once
// The popup a level puts on top of itself (LevelPage) to ask whether to
// leave: yes goes to level selection through the loading screen, no closes
// it, and a third button opens more apps. It does not swallow touches.

#include "engine/engine.h"

class Exitpopup : public engine::Layer {
public:
    // new + creation step + autorelease; null when the step fails.
    static Exitpopup* create();
    Exitpopup() { setName("Exitpopup"); }
    bool init() override;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::Sprite* noButton = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;
    engine::Vec2 touchWorld;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void convertTouch(engine::Touch* touch);
    // Both closing buttons give the bottom banner back first.
    static void restoreBanners();
};
