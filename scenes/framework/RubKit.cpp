/*
 * Paces rubbing with empty waits run as actions, so a node serves as its own timer: while it runs
 * one, the next step is refused. FingerRub builds a whole rub on this, and needs setUp before any
 * other call that uses its nodes. After that, offer shows the bar and hand, arm sets the rubbing
 * flag, step reads it on each move, and finish or lift clears it.
 */
#include "scenes/framework/RubKit.h"

#include "scenes/framework/Actions.h"
#include "scenes/framework/Conventions.h"
#include "scenes/framework/SceneKit.h"

namespace rubkit {

namespace {

// Starts `seconds` of nothing on `clock` when it is idle; whether it was.
bool startWaitIfIdle(engine::Node* clock, float seconds) {
    // Any running action counts, not just the wait, so a fade or move on the same node also holds
    // the step back.
    if (clock->getNumberOfRunningActions() > 0) return false;
    clock->runAction(engine::DelayTime::create(seconds));
    return true;
}

}  // namespace

bool wipeStep(engine::Sprite* wiped) {
    // Tested before the wait starts, so a sprite already wiped away is neither lowered again nor
    // kept busy.
    if (wiped->getOpacity() == 0) return false;
    if (!startWaitIfIdle(wiped, kWipeEvery)) return false;
    wiped->setOpacity(conventions::lowered(wiped->getOpacity()));
    return true;
}

bool playRubSound(engine::Node* clock) {
    if (!startWaitIfIdle(clock, kRubSoundEvery)) return false;
    scenekit::playEffect(kRubSound);
    return true;
}

// Given the same clock as playRubSound, the two hold each other off, since either one's wait makes
// the clock busy.
bool takeFingerRubStep(engine::Node* clock) { return startWaitIfIdle(clock, kFingerRubEvery); }

void pourDrops(engine::Sprite* const* drops, int count, engine::Vec2 landsAt, engine::Sprite* spread) {
    using namespace actions;
    for (int k = 0; k < count; ++k) {
        engine::Sprite* drop = drops[k];
        // Three drops give 85, 170 and 255; a fourth would make 340, which the byte cuts to 84, so
        // count should stay at 3 or below.
        const auto shown = static_cast<std::uint8_t>(kSpreadPerDrop * (k + 1));
        // Drop 2 waits 1.0 s, lands at 1.5 s and then starts the last fade. A fade of 0.2 s ends
        // before the next drop lands, 0.5 s after the one before.
        drop->runAction(seq({wait(kDropEvery * static_cast<float>(k)), call([drop] {
                                 scenekit::playEffect(kDropSound);
                                 drop->setVisible(true);
                             }),
                             moveTo(kDropFallTime, landsAt), hide(),
                             call([spread, shown] { spread->runAction(fadeTo(kSpreadTime, shown)); })}));
    }
}

void liftFinger(bool& rubbing, engine::Sprite* rubHand) {
    // A touch that never rubbed must not bring the hand back, for instance while offer's wait is
    // still running.
    if (!rubbing) return;
    rubbing = false;
    rubHand->setVisible(true);
}

void FingerRub::setUp(engine::Node* layer, engine::Node* clock, engine::Sprite* rubHand, HeartBar& bar) {
    layer_ = layer;
    clock_ = clock;
    hand_ = rubHand;
    // Only the address is kept, so the bar has to outlive its use here.
    bar_ = &bar;
}

void FingerRub::offer(int& heartThreshold, int startsAt, float barInTime) {
    using namespace actions;
    hand_->runAction(seq({wait(kHandBackAfter), show()}));
    heartThreshold = startsAt;
    bar_->slideIn(barInTime);
    bar_->hideAll();
}

bool FingerRub::on(const engine::Sprite* picture, engine::Vec2 touchWorld) {
    return picture->getBoundingBox().containsPoint(picture->getParent()->convertToNodeSpace(touchWorld));
}

bool FingerRub::arm(const engine::Sprite* picture, const engine::Sprite* icon, engine::Vec2 touchWorld,
                    bool open) {
    // The hand must be on show, so a hidden hand cannot be rubbed with until offer's wait has run
    // out.
    if (!open || !on(picture, touchWorld) || icon->getOpacity() == conventions::kOffered ||
        !hand_->isVisible())
        return false;
    rubbing_ = true;
    return true;
}

bool FingerRub::step(const engine::Sprite* picture, const engine::Sprite* icon, engine::Vec2 touchWorld) {
    if (!on(picture, touchWorld) || icon->getOpacity() != conventions::kNotOffered || !rubbing_) return false;
    // Asked last, so a touch refused by the checks above starts no wait on the clock.
    if (!takeFingerRubStep(clock_)) return false;
    hand_->setVisible(false);
    return true;
}

void FingerRub::finish(engine::Sprite* rubbed, std::function<void()> next) {
    using namespace actions;
    // Cleared first, so the lift that follows finds nothing to end and leaves the hand hidden.
    rubbing_ = false;
    rubbed->setTag(conventions::kTagActive);
    bar_->slideOut();
    layer_->runAction(seq({wait(kDoneToNext), call(std::move(next))}));
}

void FingerRub::lift() { liftFinger(rubbing_, hand_); }

}  // namespace rubkit
