#pragma once
// What the kitchen's source files share: the row of a sprite table, the
// action shorthands, and the timings and places more than one dish uses.
// Included only by Level2*.cpp.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "scenes/levels/Level2.h"

namespace level2 {

using conventions::Hint;
using conventions::kTagActive;
using conventions::kTagInactive;
using engine::Vec2;

// ---- table rows --------------------------------------------------------------------
constexpr float kHalfW = -1.0e9f;  // x: half the parent's content width
constexpr float kHalfH = -1.0e9f;  // y: half the parent's content height
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr bool kMinusT = true;  // the row's y is y - tallOffset
constexpr bool kAsIs = false;
constexpr bool kHidden = false;
constexpr bool kShown = true;

// A member array's node name, as the game indexes it: "trayMelon[3]",
// "dishFruit[2][5]".
inline std::string indexed(const char* array, int i) {
    return std::string(array) + "[" + std::to_string(i) + "]";
}
inline std::string indexed(const char* array, int i, int j) {
    return indexed(array, i) + "[" + std::to_string(j) + "]";
}

// Whether `s` is the prop offered now (tag 10) and its box holds `p`.
inline bool activeAt(const engine::Sprite* s, Vec2 p) {
    return s->getTag() == kTagActive && s->getBoundingBox().containsPoint(p);
}

// ---- action shorthands ----------------------------------------------------------------
inline engine::Action* wait(float t) { return engine::DelayTime::create(t); }
inline engine::Action* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
inline engine::Action* seq(std::initializer_list<engine::Action*> steps) {
    return engine::Sequence::create(steps);
}
inline engine::Action* seq(const std::vector<engine::Action*>& steps) {
    return engine::Sequence::create(steps);
}
inline engine::Action* spawn(std::initializer_list<engine::Action*> steps) {
    return engine::Spawn::create(steps);
}
inline engine::Action* moveTo(float t, Vec2 p) { return engine::MoveTo::create(t, p); }
inline engine::Action* moveBy(float t, Vec2 d) { return engine::MoveBy::create(t, d); }
inline engine::Action* scaleTo(float t, float s) { return engine::ScaleTo::create(t, s); }
inline engine::Action* scaleTo(float t, float sx, float sy) { return engine::ScaleTo::create(t, sx, sy); }
inline engine::Action* rotateTo(float t, float deg) { return engine::RotateTo::create(t, deg); }
inline engine::Action* rotateBy(float t, float deg) { return engine::RotateBy::create(t, deg); }
inline engine::Action* jumpTo(float t, Vec2 p, float height) {
    return engine::JumpTo::create(t, p, height, 1);
}
inline engine::Action* jumpBy(float t, Vec2 d, float height) {
    return engine::JumpBy::create(t, d, height, 1);
}
inline engine::Action* fadeTo(float t, std::uint8_t o) { return engine::FadeTo::create(t, o); }
inline engine::Action* show() { return engine::Show::create(); }
inline engine::Action* hide() { return engine::Hide::create(); }
inline engine::Action* stopSounds() {
    return call([] { engine::audio().stopAllEffects(); });
}
// The frames `pattern` (one %d) numbered first to last, `delay` s each, once.
engine::Action* frames(const char* pattern, int first, int last, float delay);
// Scale to 0.9 in 0.2 s, then to 1 in 0.2 s: a tapped tile, an arrow, a layer popping in.
inline engine::Action* pulse() { return seq({scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1.0f)}); }

// ---- shared timings (seconds) and places ----------------------------------------------------
constexpr float kSlide = 0.5f;      // a prop, the panel, a dish coming or going
constexpr float kStartHint = 0.6f;  // a dish's start to its first offer
constexpr float kHintRotation = -130;
constexpr float kSwitchHintRotation = -200;  // the hand over a lid or a switch
constexpr Vec2 kPanelShown{671, 613};
constexpr Vec2 kPanelAway{1471, 613};
constexpr Vec2 kRingHome{217, 450};     // y - T: where the ring waits
constexpr Vec2 kMouthRing{330, 730};    // y - T
constexpr Vec2 kMouthTarget{320, 730};  // y - T
constexpr const char* kEatingSound = "sound_eating.mp3";
constexpr const char* kPourSound = "water_poured.mp3";
constexpr const char* kLipClosed = "mom_lip1.png";
constexpr const char* kLipOpen = "mom_lip3.png";

}  // namespace level2

// One sprite of a layout table, in the order it is added.
struct Level2::SpriteRow {
    engine::Sprite* Level2::*member;
    const char* name;
    const char* picture;
    engine::Sprite* Level2::*parent;  // null: the level layer
    engine::Vec2 position;            // kHalfW / kHalfH: half the parent's size
    bool minusT = level2::kAsIs;
    int z = 0;
    float scale = 1.0f;
    engine::Vec2 anchor = level2::kCentre;
    bool visible = level2::kShown;
    std::uint8_t opacity = 255;
    float rotation = 0;
};
