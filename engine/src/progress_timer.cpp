#include <algorithm>

#include "engine/sprite.h"

namespace engine {
namespace {

// The revealed span [lo, hi] of one axis, as fractions of the sprite: the
// axis shows (1 - rate) + percent * rate of its length, centred on the
// midpoint and pushed back inside [0, 1] where it would stick out.
void revealedSpan(float midpoint, float rate, float fraction, float& lo, float& hi) {
    const float clampedRate = std::clamp(rate, 0.0f, 1.0f);
    const float half = ((1.0f - clampedRate) + fraction * clampedRate) * 0.5f;
    const float mid = std::clamp(midpoint, 0.0f, 1.0f);
    lo = mid - half;
    hi = mid + half;
    if (lo < 0.0f) {
        hi -= lo;
        lo = 0.0f;
    }
    if (hi > 1.0f) {
        lo -= hi - 1.0f;
        hi = 1.0f;
    }
    lo = std::max(lo, 0.0f);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* p = new ProgressTimer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->setAnchorPoint({0.5f, 0.5f});
    p->sprite_ = sprite;
    if (sprite) p->setContentSize(sprite->getContentSize());
    p->autorelease();
    return p;
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::getRevealedRect() const {
    const Size s = sprite_ ? sprite_->getContentSize() : getContentSize();
    const float fraction = percentage_ / 100.0f;
    if (type_ == Type::Radial) {
        // Radial sweeps are drawn as a wedge; their bounds are the whole
        // picture as soon as anything shows.
        return fraction > 0.0f ? Rect(0, 0, s.width, s.height) : Rect(0, 0, 0, 0);
    }
    float x0, x1, y0, y1;
    revealedSpan(midpoint_.x, rate_.x, fraction, x0, x1);
    revealedSpan(midpoint_.y, rate_.y, fraction, y0, y1);
    return Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
}

}  // namespace engine
