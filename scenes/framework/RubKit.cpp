#include "scenes/framework/RubKit.h"

#include "scenes/framework/Conventions.h"
#include "scenes/framework/SceneKit.h"

namespace rubkit {

namespace {

// Starts `seconds` of nothing on `clock` when it is idle; whether it was.
bool startWaitIfIdle(engine::Node* clock, float seconds) {
    if (clock->getNumberOfRunningActions() > 0) return false;
    clock->runAction(engine::DelayTime::create(seconds));
    return true;
}

}  // namespace

bool wipeStep(engine::Sprite* wiped) {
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

bool takeFingerRubStep(engine::Node* clock) { return startWaitIfIdle(clock, kFingerRubEvery); }

}  // namespace rubkit
