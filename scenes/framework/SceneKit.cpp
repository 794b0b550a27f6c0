/*
 * Gathers the helpers screens share: making named sprites and labels, sounds, page arrows and
 * input listeners. Busy sprites and timed callbacks carry the state: an arrow is blocked by its
 * own pulse, and a held listener is switched back on by a callback scheduled on its owner.
 */
#include "scenes/framework/SceneKit.h"

#include "scenes/framework/Conventions.h"

namespace scenekit {

namespace {

constexpr char kFont[] = "digital-7.ttf";

}  // namespace

engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& file,
                          engine::Vec2 pos, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setName(name);
    sprite->setPosition(pos);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* addLabel(engine::Node* parent, const std::string& name, const std::string& text, float size,
                        engine::Vec2 pos, int z) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setName(name);
    label->setPosition(pos);
    parent->addChild(label, z);
    return label;
}

unsigned playEffect(const char* file, bool loop) {
    return engine::audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void playTap() { playEffect("TapButton.mp3"); }

// Both scales are absolute, so a sprite that rests at another scale ends at 1.0 after its pulse.
engine::Action* pulse(float peak, float half) {
    return engine::Sequence::create(
        {engine::ScaleTo::create(half, peak), engine::ScaleTo::create(half, 1.0f)});
}

bool arrowAnswers(const engine::Sprite* arrow, engine::Vec2 p) {
    // The null test must come first, as the other checks read the arrow. The opacity has to be
    // above kNotOffered, the very value takeArrow dims to, so a taken arrow stays silent until the
    // other one is taken.
    return arrow && arrow->getBoundingBox().containsPoint(p) &&
           arrow->getOpacity() > conventions::kNotOffered && idle(arrow);
}

void takeArrow(engine::Sprite* tapped, engine::Sprite* other) {
    playTap();
    tapped->setOpacity(conventions::kNotOffered);
    other->setOpacity(conventions::kOffered);
    // The pulse runs for 0.4 s in all. If the other arrow is tapped within that time, this one
    // brightens at once but answers only when its pulse has ended.
    tapped->runAction(pulse(0.9f, 0.2f));
}

engine::EventListenerKeyboard* addKeyListener(engine::Node* owner, std::function<void(engine::KeyCode)> onKey,
                                              std::function<void()> enable) {
    auto* listener = engine::EventListenerKeyboard::create();
    // The callback is moved into the listener's own lambda, so it does not depend on this
    // function's parameter once the call returns.
    listener->onKeyReleased = [onKey = std::move(onKey)](engine::KeyCode key, engine::Event*) { onKey(key); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  owner);
    // Nothing here switches the listener on again: that is left to `enable` or, without one, to
    // the caller.
    listener->setEnabled(false);
    if (enable)
        owner->scheduleOnce([enable = std::move(enable)](float) { enable(); }, 1.0f, "EnabledKeyBack");
    return listener;
}

engine::EventListenerTouchOneByOne* addTouchListener(engine::Node* owner,
                                                     std::function<bool(engine::Touch*)> began,
                                                     std::function<void(engine::Touch*)> moved,
                                                     std::function<void(engine::Touch*)> ended,
                                                     std::function<void(engine::Touch*)> cancelled) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [began = std::move(began)](engine::Touch* t, engine::Event*) {
        return began(t);
    };
    // moved and ended are called without a test, as is began, so all three must hold a function;
    // calling an empty std::function throws.
    listener->onTouchMoved = [moved = std::move(moved)](engine::Touch* t, engine::Event*) { moved(t); };
    listener->onTouchEnded = [ended = std::move(ended)](engine::Touch* t, engine::Event*) { ended(t); };
    // Bound only when given, for the same reason: cancelled is empty by default.
    if (cancelled)
        listener->onTouchCancelled = [cancelled = std::move(cancelled)](engine::Touch* t, engine::Event*) {
            cancelled(t);
        };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  owner);
    return listener;
}

engine::Vec2 touchToDesign(const engine::Touch* touch) {
    return engine::Director::getInstance()->convertToGL(touch->getLocationInView());
}

void holdTouch(engine::Node* owner, engine::EventListenerTouchOneByOne* listener, float seconds) {
    listener->setEnabled(false);
    // Drops the earlier re-enable, so a hold of 0.5 s followed 0.3 s later by another ends at 0.8
    // s, not at 0.5 s. The key belongs to the owner, not the listener: holding a second listener
    // on the same owner would cancel the first one's return and leave it off.
    owner->unschedule("TouchOn");
    // The lambda keeps a plain pointer, so the listener must still exist when the wait ends.
    owner->scheduleOnce([listener](float) { listener->setEnabled(true); }, seconds, "TouchOn");
}

void logPoint(engine::Vec2 p) { engine::log("Vec2(%.0f,%.0f)", p.x, p.y); }

}  // namespace scenekit
