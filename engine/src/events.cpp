// Touch and keyboard listeners and their dispatch.
//
// Index: touches and listeners; registration; drawing order; dispatch.
//
// Each event fixes its candidates when it arrives, holding a reference to
// each, so a handler may remove listeners (its own included) or their nodes:
// the removed ones are skipped, nothing is destroyed under the call, and a
// listener added meanwhile waits for the next event.

#include "engine/events.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

// ---- touches and listeners ------------------------------------------------------

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(view_); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

// ---- registration -------------------------------------------------------------------

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "a listener needs a listener object and a node");
    assert(!listener->registered_ && "the listener is registered already; create one per node");
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listener->serial_ = nextSerial_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimed_.clear();
    // The dispatcher's reference goes to the pool, not away, as a removed
    // node's does: the caller (a handler, a call-back of the listener's node)
    // may still reach the listener through a plain pointer until it returns.
    listener->retain();
    listener->autorelease();
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(),
                       [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
        listeners_.end());
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    if (!node) return;
    std::vector<RefPtr<EventListener>> removed;
    for (const RefPtr<EventListener>& l : listeners_)
        if (l->node_ == node) removed.push_back(l);
    for (RefPtr<EventListener>& l : removed) removeEventListener(l.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all;
    all.swap(listeners_);
    for (RefPtr<EventListener>& l : all) {
        l->registered_ = false;
        if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(l.get())) touch->claimed_.clear();
    }
}

// ---- drawing order ---------------------------------------------------------------------

namespace {

using DrawOrder = std::unordered_map<const Node*, int>;

// Numbers the nodes in the order they are drawn: children of negative z
// before their parent, then the parent, then the other children.
void numberInDrawOrder(const Node* node, int& next, DrawOrder& order) {
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], next, order);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], next, order);
}

DrawOrder drawOrderOfRunningScene() {
    DrawOrder order;
    int next = 0;
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
        if (fade->getOutScene()) numberInDrawOrder(fade->getOutScene(), next, order);
        if (fade->getInScene()) numberInDrawOrder(fade->getInScene(), next, order);
    } else if (running) {
        numberInDrawOrder(running, next, order);
    }
    return order;
}

bool canReceive(const EventListener& l) {
    return l.isRegistered() && l.isEnabled() && l.getNode() && l.getNode()->isRunning();
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------------

namespace {

struct Candidate {
    RefPtr<EventListener> listener;
    int drawn;
    std::uint64_t serial;
};

// Drawn last first; for one node, registered last first.
void sortByPriority(std::vector<Candidate>& c) {
    std::stable_sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
        if (a.drawn != b.drawn) return a.drawn > b.drawn;
        return a.serial > b.serial;
    });
}

}  // namespace

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch) {
    if (!enabled_) return;
    const int id = touch.getId();

    if (phase == TouchPhase::Began) {
        // A touch id that comes down again starts afresh, even if its end was
        // dropped (dispatcher off, node gone).
        for (RefPtr<EventListener>& l : listeners_)
            if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get()))
                t->claimed_.erase(std::remove(t->claimed_.begin(), t->claimed_.end(), id), t->claimed_.end());
    }

    const DrawOrder order = drawOrderOfRunningScene();
    std::vector<Candidate> candidates;
    for (RefPtr<EventListener>& l : listeners_) {
        auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get());
        if (!t) continue;
        if (phase != TouchPhase::Began &&
            std::find(t->claimed_.begin(), t->claimed_.end(), id) == t->claimed_.end())
            continue;
        auto it = order.find(l->node_);
        candidates.push_back({l, it == order.end() ? -1 : it->second, l->serial_});
    }
    sortByPriority(candidates);

    Touch current = touch;
    Event event(Event::Type::Touch);
    for (Candidate& c : candidates) {
        auto* t = static_cast<EventListenerTouchOneByOne*>(c.listener.get());
        if (!canReceive(*t)) continue;
        switch (phase) {
            case TouchPhase::Began: {
                const bool claims = t->onTouchBegan && t->onTouchBegan(&current, &event);
                if (claims && t->isRegistered()) t->claimed_.push_back(id);
                // The listeners below never see a swallowed touch-began.
                if (claims && t->swallow_) return;
                break;
            }
            case TouchPhase::Moved:
                if (t->onTouchMoved) t->onTouchMoved(&current, &event);
                break;
            case TouchPhase::Ended:
                if (t->onTouchEnded) t->onTouchEnded(&current, &event);
                break;
            case TouchPhase::Cancelled:
                if (t->onTouchCancelled) t->onTouchCancelled(&current, &event);
                break;
        }
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (Candidate& c : candidates) {
            auto* t = static_cast<EventListenerTouchOneByOne*>(c.listener.get());
            t->claimed_.erase(std::remove(t->claimed_.begin(), t->claimed_.end(), id), t->claimed_.end());
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    const DrawOrder order = drawOrderOfRunningScene();
    std::vector<Candidate> candidates;
    for (RefPtr<EventListener>& l : listeners_) {
        if (!dynamic_cast<EventListenerKeyboard*>(l.get())) continue;
        auto it = order.find(l->node_);
        candidates.push_back({l, it == order.end() ? -1 : it->second, l->serial_});
    }
    sortByPriority(candidates);

    Event event(Event::Type::Keyboard);
    for (Candidate& c : candidates) {
        auto* k = static_cast<EventListenerKeyboard*>(c.listener.get());
        if (!canReceive(*k)) continue;
        if (pressed) {
            if (k->onKeyPressed) k->onKeyPressed(key, &event);
        } else {
            if (k->onKeyReleased) k->onKeyReleased(key, &event);
        }
    }
}

}  // namespace engine
