#pragma once
// The heart bar of the rub levels (4, 5, 6): "L2_Progress.png" waiting off
// screen on the left, holding kHearts hidden "L2_Progress_heart.png" hearts
// that show one by one while the player wipes or rubs something away, and
// sliding in for a rub phase and out again when it is done.
//
// Hearts are addressed by the level's own index: levels 4 and 5 number them
// 0 to 14, level 6 1 to 15 (and names them so in the scene graph:
// "hearts[0]".."hearts[14]" or "hearts[1]".."hearts[15]").
//
// fade() is the rule every wipe shares, against the opacity of the sprite
// being wiped and the level's heartThreshold: for all hearts but the last,
// in order, each hidden one shows while the opacity is below the threshold,
// which drops by kThresholdStep for each heart shown; the last heart shows
// once the sprite is gone and the one before it is on show. With the
// threshold starting at 255 and the wipe's steps of conventions::kRubStep,
// heart k shows when the opacity first drops below 255 - kThresholdStep k.
// Rules of a level's own (level 4's cream, level 5's bubbles) use show /
// isShown and the threshold directly.

#include "engine/engine.h"

class HeartBar {
public:
    static constexpr int kHearts = 15;
    static constexpr engine::Vec2 kBarHome{-168, 535};  // off screen on the left
    static constexpr float kShownX = 168;
    static constexpr float kSlideOutTime = 0.5f;
    static constexpr engine::Vec2 kFirstHeart{30, 23};  // in the bar
    static constexpr float kHeartSpacing = 24;
    static constexpr int kThresholdStep = 10;

    // Makes the bar on `layer` at kBarHome, z 0, named "heartBar", and its
    // hearts at kFirstHeart + (0, kHeartSpacing k) in the bar, hidden, the
    // first named "hearts[firstIndex]".
    void build(engine::Node* layer, int firstIndex = 0);

    // To (kShownX, its y) in `seconds`.
    void slideIn(float seconds);
    // To (kBarHome.x, its y) in kSlideOutTime.
    void slideOut();

    void show(int index);
    void hide(int index);
    bool isShown(int index) const;
    void hideAll();
    int shownCount() const;
    int firstIndex() const { return first_; }
    int lastIndex() const { return first_ + kHearts - 1; }

    // The wipe's rule (above). `gone` says whether the wiped sprite is gone;
    // where the level has nothing more to say, its opacity is 0.
    void fade(int opacity, int& threshold, bool gone);
    void fade(int opacity, int& threshold) { fade(opacity, threshold, opacity == 0); }

    engine::Sprite* bar() const { return bar_; }

private:
    engine::Sprite* heart(int index) const;

    engine::Sprite* bar_ = nullptr;
    engine::Sprite* hearts_[kHearts] = {};
    int first_ = 0;
};
