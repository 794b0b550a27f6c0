#pragma once
// Short names for the engine's actions, so a level's timed steps read as a
// list of what happens: seq({wait(1.0f), moveTo(0.5f, home), call(next)}).
// A level's source says `using namespace actions;`; nothing here keeps state.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "scenes/framework/PicturePattern.h"

namespace actions {

using engine::Action;
using engine::Vec2;

inline Action* wait(float t) { return engine::DelayTime::create(t); }
inline Action* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
inline Action* seq(std::initializer_list<Action*> steps) { return engine::Sequence::create(steps); }
inline Action* seq(const std::vector<Action*>& steps) { return engine::Sequence::create(steps); }
inline Action* spawn(std::initializer_list<Action*> steps) { return engine::Spawn::create(steps); }
inline Action* spawn(const std::vector<Action*>& steps) { return engine::Spawn::create(steps); }
inline Action* forever(Action* action) { return engine::RepeatForever::create(action); }
// The steps in sequence, over and over.
inline Action* forever(std::initializer_list<Action*> steps) { return forever(seq(steps)); }

inline Action* moveTo(float t, Vec2 p) { return engine::MoveTo::create(t, p); }
inline Action* moveBy(float t, Vec2 d) { return engine::MoveBy::create(t, d); }
inline Action* scaleTo(float t, float s) { return engine::ScaleTo::create(t, s); }
inline Action* scaleTo(float t, float sx, float sy) { return engine::ScaleTo::create(t, sx, sy); }
inline Action* rotateTo(float t, float deg) { return engine::RotateTo::create(t, deg); }
inline Action* rotateBy(float t, float deg) { return engine::RotateBy::create(t, deg); }
// One jump of `height` on the way.
inline Action* jumpTo(float t, Vec2 p, float height) { return engine::JumpTo::create(t, p, height, 1); }
inline Action* jumpBy(float t, Vec2 d, float height) { return engine::JumpBy::create(t, d, height, 1); }
inline Action* fadeTo(float t, std::uint8_t opacity) { return engine::FadeTo::create(t, opacity); }
inline Action* show() { return engine::Show::create(); }
inline Action* hide() { return engine::Hide::create(); }
inline Action* stopSounds() {
    return call([] { engine::audio().stopAllEffects(); });
}

// The pictures shown one after the other, `delay` s each, once; the sprite
// keeps the last.
inline Action* frames(const std::vector<std::string>& files, float delay) {
    return engine::Animate::create(engine::Animation::createWithFiles(files, delay));
}
// The same for the pictures `pattern` (one %d) numbered first to last.
inline Action* frames(const char* pattern, int first, int last, float delay) {
    std::vector<std::string> files;
    for (int k = first; k <= last; ++k) files.push_back(scenekit::fillNumbers(pattern, {k}));
    return frames(files, delay);
}

// ---- motions more than one scene shows -------------------------------------------

// Closed eyes, hidden: shown for kBlinkLength every `every` s.
constexpr float kBlinkLength = 0.3f;
inline Action* blinking(float every) { return forever({wait(every), show(), wait(kBlinkLength), hide()}); }

// A pointing hand's nudge: to from + by in kNudgeTime and back, forever; the
// hand hint nudges right, or down.
constexpr float kNudge = 15;
constexpr float kNudgeTime = 0.3f;
inline Action* nudging(Vec2 from, Vec2 by = {kNudge, 0}) {
    return forever({moveTo(kNudgeTime, from + by), moveTo(kNudgeTime, from)});
}

// Scale to `small` in `half` s and back to `full` in `half` s, forever: a
// ring over a drop zone, a hand over a spot, a tile to tap first.
inline Action* pulsing(float small, float half, float full = 1.0f) {
    return forever({scaleTo(half, small), scaleTo(half, full)});
}

// To each point of `path` in turn, `leg` s each, forever: the hand that
// shows how to rub.
template <std::size_t N>
Action* circling(const Vec2 (&path)[N], float leg) {
    std::vector<Action*> legs;
    for (Vec2 p : path) legs.push_back(moveTo(leg, p));
    return forever(seq(legs));
}

}  // namespace actions
