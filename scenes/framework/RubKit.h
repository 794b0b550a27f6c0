#pragma once
// The rub kit: what the rub levels (4, 5, 6) share. Three throttles, each
// an empty wait run on a sprite, and "the sprite runs no action" is the
// guard, as everywhere in the game: a step is taken only once the last
// step's wait has run out. So progress needs move events; a finger held
// still makes none.
//
//   wipeStep          a wiped sprite (face drops, nose dirt, water drops)
//                     loses 5 of its opacity at most once per 0.1 s, the
//                     wait running on the sprite itself. The opacity is the
//                     engine's byte, so it wraps modulo 256: every sprite the
//                     game wipes starts at 255 and reaches 0 after 51 steps.
//   playRubSound      "towel RUB.mp3" (not looped) at most once per 0.79 s,
//                     the wait running on the level's backgroundSprite.
//   takeFingerRubStep one step of a rub with the bare finger at most once
//                     per 0.01 s, the wait also on backgroundSprite; what the
//                     step does (which creams fade, which bubbles show) is
//                     the level's.
//
// And the two ends of a rub with the bare finger: the drops a bottle pours
// on the spot first (oil on the belly or the head, shampoo on the hair), and
// the finger lifted before the rub is done.

#include <cstdint>

#include "engine/engine.h"

namespace rubkit {

constexpr float kWipeEvery = 0.1f;
constexpr float kRubSoundEvery = 0.79f;
constexpr float kFingerRubEvery = 0.01f;
constexpr const char* kRubSound = "towel RUB.mp3";

// When `wiped` runs no action and its opacity is not 0: the 0.1 s wait on
// it and its opacity lowered by 5. Whether it took the step (the level then
// counts its hearts).
bool wipeStep(engine::Sprite* wiped);

// When `clock` runs no action: the rub sound and the 0.79 s wait on `clock`.
// Whether it played.
bool playRubSound(engine::Node* clock);

// When `clock` runs no action: the 0.01 s wait on `clock`. Whether the level
// may take its step now.
bool takeFingerRubStep(engine::Node* clock);

constexpr float kDropEvery = 0.5f;
constexpr float kDropFallTime = 0.5f;
constexpr std::uint8_t kSpreadPerDrop = 85;
constexpr float kSpreadTime = 0.2f;
constexpr const char* kDropSound = "oil_drop.mp3";

// The `count` drops of a bottle, one every 0.5 s from now: drop k (0 the
// first) shows with "oil_drop.mp3", falls to `landsAt` (in the bottle's
// space) in 0.5 s and hides; then `spread` fades to 85 (k + 1) in 0.2 s, so
// the third leaves it fully shown.
void pourDrops(engine::Sprite* const* drops, int count, engine::Vec2 landsAt, engine::Sprite* spread);

// The touch of a rub with the bare finger ended: when `rubbing` was set it
// is cleared and `rubHand`, the hand that shows how to rub, comes back.
void liftFinger(bool& rubbing, engine::Sprite* rubHand);

}  // namespace rubkit
