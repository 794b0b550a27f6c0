#pragma once
// The popup a level puts on top of itself (LevelPage) to ask whether to
// leave: yes goes to level selection through the loading screen, no closes
// it, and a third button opens more apps.
//
// While open it is the only thing that answers touches: its listener
// swallows every touch-began, so the level (and an overlay under it) never
// sees the touch that answers yes or no. The flag isRectAdopen lives exactly
// as long as the popup is open: however the popup leaves the screen (no, yes,
// or its scene replaced by anything else), the bottom banner comes back, the
// rectangle banner goes and the flag is cleared, once.

#include "engine/engine.h"

class Exitpopup : public engine::Layer {
public:
    // new + creation step + autorelease; null when the step fails.
    static Exitpopup* create();
    Exitpopup() { setName("Exitpopup"); }
    bool init() override;
    // Closes the popup as its no button would when it leaves the scene open.
    void onExit() override;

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
    // The banners back and the flag cleared; only the first call does it.
    void close();
    bool closed = false;
};
