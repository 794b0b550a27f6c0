#pragma once
// The level-complete overlay of levels 1, 2, 4, 5 and 7: a darkened level,
// a burst, and a panel that pops in after 1 s with home, more-apps and
// restart buttons. Home and restart fade straight to their scene (no loading
// screen). It does not swallow touches and leaves the level's back key on.

#include "engine/engine.h"

class LevelDone : public engine::Layer {
public:
    // new + creation step + autorelease; null when the step fails.
    static LevelDone* create();
    LevelDone() { setName("LevelDone"); }
    bool init() override;

    // The skeleton operations every level screen carries; only EnabledKeyBack
    // is used here.
    void TouchOn();
    void TouchOff();
    void Touch_Method(float t);
    void EnabledKeyBack();
    void DisableKeyBack();

    // The address the more-apps button opens before Promivo::showMoreApps.
    static constexpr const char* kMoreAppsUrl = "https://velmora.example/more-apps";

    enum PanelButton { kHome = 0, kMoreApps = 1, kRestart = 2 };

    engine::Sprite* blackLayerSprite = nullptr;
    engine::Sprite* panelSprite = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* doneSprite = nullptr;
    engine::Sprite* panelButtons[3] = {nullptr, nullptr, nullptr};
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPos;
    engine::Vec2 touchWorld;

private:
    void create_playarea();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void convertTouch(engine::Touch* touch);
    void press(PanelButton button);
};
