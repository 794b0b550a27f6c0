/*
 * Carries one tool at a time from a pick to either a landing or a flight home. dragging_ marks the
 * time between: pick sets it, land and release clear it, and release does nothing without it. The
 * carry outlives the drag, so returnHome can still send the tool back after a hit. release turns
 * touch off, and comeBack, run when the flight time is over, turns it on again.
 */
#include "scenes/framework/DragKit.h"

#include <cassert>

#include "scenes/framework/Actions.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/SceneKit.h"

using engine::Vec2;

namespace {

constexpr float kRingPulseTime = 0.6f;
constexpr float kRingSmall = 0.9f;

}  // namespace

DragKit::DragKit(ActivityScene& level) : level_(level) { level_.dragKit = this; }

engine::Sprite* DragKit::createTargetRing(Vec2 at, int z, bool visible) {
    targetRing = scenekit::addSprite(&level_, "targetRing", "RoundIndication.png", at, z);
    targetRing->setVisible(visible);
    targetRing->runAction(actions::pulsing(kRingSmall, kRingPulseTime));
    return targetRing;
}

void DragKit::setTarget(Vec2 at) {
    targetPos = at;
    level_.targetMarker->setPosition(at);
}

void DragKit::setTarget(Vec2 at, Vec2 ring) {
    assert(targetRing && "make the ring with createTargetRing before moving it");
    setTarget(at);
    targetRing->setPosition(ring);
}

void DragKit::pick(const Carry& carry, Vec2 at, Vec2 home) {
    assert(carry.tool && "a pick carries a tool");
    // Touch may come back on before a released tool is home (a piece that
    // landed earlier turns it on); picked again, the tool leaves its flight,
    // which would pull it home and hide it under the finger.
    if (carry.tool == flying_.tool) {
        // This also drops the queued call that would clear flying_, so it is cleared by hand
        // below.
        carry.tool->stopAllActions();
        // Left running, the icon's sequence would show it again during the new drag and call
        // comeBack.
        if (carry.icon && carry.icon == flying_.icon) carry.icon->stopAllActions();
        flying_ = {};
    }
    carry_ = carry;
    dragging_ = true;
    if (carry.icon) carry.icon->setVisible(false);
    carry.tool->setVisible(true);
    carry.tool->setPosition(at);
    dragHome = home;
    level_.handSprite->setVisible(false);
    if (carry.guide) carry.guide->setVisible(true);
}

void DragKit::follow(Vec2 finger) { carry_.tool->setPosition(finger); }

bool DragKit::follow(Vec2 finger, Vec2 probeOffset) {
    follow(finger);
    return reaches(finger + probeOffset);
}

bool DragKit::reaches(Vec2 at) {
    level_.touchProbe->setPosition(at);
    return meets(level_.touchProbe, level_.targetMarker);
}

bool DragKit::meets(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void DragKit::land() {
    dragging_ = false;
    if (carry_.guide) carry_.guide->setVisible(false);
}

void DragKit::release() {
    if (!dragging_) return;
    level_.TouchOff();
    dragging_ = false;
    level_.handSprite->stopAllActions();
    if (targetRing) targetRing->setVisible(false);
    if (carry_.guide) carry_.guide->setVisible(false);
    if (stopsEffects) engine::audio().stopAllEffects();
    if (onRelease) onRelease();

    flying_ = carry_;
    engine::Sprite* tool = carry_.tool;
    std::vector<engine::Action*> flight{engine::MoveTo::create(kFlyBackTime, dragHome)};
    if (carry_.hidesAtHome) flight.push_back(engine::Hide::create());
    // By then another tool may have been released and recorded in flying_, so only this tool's own
    // entry is cleared.
    flight.push_back(engine::CallFunc::create([this, tool] {
        if (flying_.tool == tool) flying_ = {};
    }));
    auto back = [this] { comeBack(); };
    // comeBack hangs on just one sequence, the icon's if there is one, else the tool's, so one
    // release does not run it twice.
    if (carry_.icon) {
        carry_.icon->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFlyBackTime), engine::Show::create(),
                                      engine::CallFunc::create(back)}));
    } else {
        flight.push_back(engine::CallFunc::create(back));
    }
    carry_.tool->runAction(engine::Sequence::create(flight));
}

// The carry must have an icon, as it is used without a test. The tool flies for 0.5 s and waits
// 1.0 s, so the next step runs 1.5 s after the call. Touch is not switched here.
void DragKit::returnHome(std::function<void()> then) {
    using namespace actions;
    engine::Sprite* icon = carry_.icon;
    icon->setOpacity(conventions::kNotOffered);
    land();
    icon->runAction(seq({wait(kFlyBackTime), show()}));
    carry_.tool->runAction(
        seq({moveTo(kFlyBackTime, dragHome), hide(), wait(kHomeToNext), call(std::move(then))}));
}

void DragKit::popupOpened() {
    if (!goesOnUnderPopup) release();
}

void DragKit::comeBack() {
    if (onBack) onBack();
    // A tool picked while this one came back is carried now: no hand over it.
    if (hint && !dragging_) level_.PlayIndication(*hint);
    level_.TouchOn();
}
