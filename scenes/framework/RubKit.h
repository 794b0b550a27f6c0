#pragma once
// The rub kit: what the rub levels (4, 5, 6) share. Three throttles, each
// an empty wait run on a sprite, and "the sprite runs no action" is the
// guard, as everywhere in the game: a step is taken only once the last
// step's wait has run out. So progress needs move events; a finger held
// still makes none.
//
//   wipeStep          a wiped sprite (face drops, nose dirt, water drops)
//                     loses kRubStep of its opacity at most once per
//                     kWipeEvery, the wait running on the sprite itself. The
//                     opacity is the engine's byte, so it wraps modulo 256:
//                     every sprite the game wipes starts at 255 and reaches 0
//                     after 51 steps.
//   playRubSound      kRubSound (not looped) at most once per kRubSoundEvery,
//                     the wait running on the level's backgroundSprite.
//   takeFingerRubStep one step of a rub with the bare finger at most once
//                     per kFingerRubEvery, the wait also on backgroundSprite;
//                     what the step does (which creams fade, which bubbles
//                     show) is the level's.
//
// And a rub with the bare finger, whole (FingerRub): the drops a bottle
// pours on the spot first (oil on the belly or the head, shampoo on the
// hair), the rub offered, the finger that rubs, the rub done, and the finger
// lifted before it is.

#include <cstdint>
#include <functional>

#include "engine/engine.h"
#include "scenes/framework/HeartBar.h"

namespace rubkit {

constexpr float kWipeEvery = 0.1f;
constexpr float kRubSoundEvery = 0.79f;
constexpr float kFingerRubEvery = 0.01f;
constexpr const char* kRubSound = "towel RUB.mp3";

// When `wiped` runs no action and its opacity is not 0: the kWipeEvery wait
// on it and its opacity lowered by kRubStep. Whether it took the step (the
// level then counts its hearts).
bool wipeStep(engine::Sprite* wiped);

// When `clock` runs no action: the rub sound and the kRubSoundEvery wait on
// `clock`. Whether it played.
bool playRubSound(engine::Node* clock);

// When `clock` runs no action: the kFingerRubEvery wait on `clock`. Whether
// the level may take its step now.
bool takeFingerRubStep(engine::Node* clock);

constexpr float kDropEvery = 0.5f;
constexpr float kDropFallTime = 0.5f;
constexpr std::uint8_t kSpreadPerDrop = 85;
constexpr float kSpreadTime = 0.2f;
constexpr const char* kDropSound = "oil_drop.mp3";

// The `count` drops of a bottle, one every kDropEvery from now: drop k (0
// the first) shows with kDropSound, falls to `landsAt` (in the bottle's
// space) in kDropFallTime and hides; then `spread` fades to kSpreadPerDrop
// (k + 1) in kSpreadTime, so the third leaves it fully shown.
void pourDrops(engine::Sprite* const* drops, int count, engine::Vec2 landsAt, engine::Sprite* spread);

// The touch of a rub with the bare finger ended: when `rubbing` was set it
// is cleared and `rubHand`, the hand that shows how to rub, comes back.
void liftFinger(bool& rubbing, engine::Sprite* rubHand);

// A rub with the bare finger, its level's rules given at each call:
//   offer   (the bottle has poured) the heart bar slides in, every heart
//           hidden and the level's threshold set; the hand that shows how
//           to rub comes back kHandBackAfter later.
//   arm     a finger that meets the rubbed picture while the rub is offered
//           (its tool's icon no longer offered, the level's own condition
//           met, the hand on show) rubs from then on, until it is lifted.
//   step    while the finger rubs, is on the picture and the tool's icon is
//           dimmed, at most once per kFingerRubEvery: the hand hides, and
//           the level takes its step.
//   finish  the rub done: the finger no longer rubs, the rubbed sprite gets
//           kTagActive, the bar slides out, and kDoneToNext later the
//           level's next step.
//   lift    the touch ended: liftFinger.
// "On the picture" is the picture's box in its parent's space holding the
// touch's design-space point.
class FingerRub {
public:
    static constexpr float kHandBackAfter = 0.5f;
    static constexpr float kDoneToNext = 0.5f;

    // The level's layer (the next step waits on it), the node the throttle
    // waits on (backgroundSprite), the rub hand and the heart bar. Call it
    // where the level makes its sprites.
    void setUp(engine::Node* layer, engine::Node* clock, engine::Sprite* rubHand, HeartBar& bar);

    void offer(int& heartThreshold, int startsAt, float barInTime);
    // Whether the finger rubs now. `open`: the level's own condition (its
    // phase, the picture not yet rubbed away).
    bool arm(const engine::Sprite* picture, const engine::Sprite* icon, engine::Vec2 touchWorld, bool open);
    // Whether the level takes its step now.
    bool step(const engine::Sprite* picture, const engine::Sprite* icon, engine::Vec2 touchWorld);
    void finish(engine::Sprite* rubbed, std::function<void()> next);
    void lift();

    bool rubbing() const { return rubbing_; }

private:
    static bool on(const engine::Sprite* picture, engine::Vec2 touchWorld);

    engine::Node* layer_ = nullptr;
    engine::Node* clock_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    HeartBar* bar_ = nullptr;
    bool rubbing_ = false;
};

}  // namespace rubkit
