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
#include "internal.h"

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
    listener->slot_ = listeners_.size();
    listeners_.emplace_back(listener);
    byNode_[node].push_back(listener);
    ++node->listenerCount_;
    priorityStale_ = true;
}

void EventDispatcher::detach(EventListener* listener) {
    --listener->node_->listenerCount_;
    auto node = byNode_.find(listener->node_);
    if (node != byNode_.end()) {
        std::vector<EventListener*>& own = node->second;
        own.erase(std::remove(own.begin(), own.end(), listener), own.end());
        if (own.empty()) byNode_.erase(node);
    }
    const std::size_t slot = listener->slot_;
    assert(slot < listeners_.size() && listeners_[slot].get() == listener);
    if (slot + 1 != listeners_.size()) {
        listeners_[slot] = std::move(listeners_.back());
        listeners_[slot]->slot_ = slot;
    }
    listeners_.pop_back();
    priorityStale_ = true;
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
    detach(listener);
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    if (!node || node->listenerCount_ == 0) return;  // most nodes
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    const std::vector<EventListener*> own = it->second;
    for (EventListener* l : own) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all;
    all.swap(listeners_);
    for (auto& entry : byNode_) const_cast<Node*>(entry.first)->listenerCount_ = 0;
    byNode_.clear();
    priority_.clear();
    priorityStale_ = true;
    for (RefPtr<EventListener>& l : all) {
        l->registered_ = false;
        if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(l.get())) touch->claimed_.clear();
    }
}

// ---- drawing order ---------------------------------------------------------------------

namespace {

bool canReceive(const EventListener& l) {
    return l.isRegistered() && l.isEnabled() && l.getNode() && l.getNode()->isRunning();
}

}  // namespace

// Numbers the nodes in the order they are drawn: children of negative z
// before their parent, then the parent, then the other children.
void EventDispatcher::numberInDrawOrder(Node* node, std::uint64_t stamp, int& next) {
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], stamp, next);
    node->drawStamp_ = stamp;
    node->drawIndex_ = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], stamp, next);
}

const std::vector<EventListener*>& EventDispatcher::byPriority() {
    Node* roots[2] = {nullptr, nullptr};
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
        roots[0] = fade->getOutScene();
        roots[1] = fade->getInScene();
    } else {
        roots[0] = running;
    }
    if (numberedVersion_ != detail::graphVersion() || numberedRoots_[0] != roots[0] ||
        numberedRoots_[1] != roots[1]) {
        ++stamp_;
        int next = 0;
        for (Node* root : roots)
            if (root) numberInDrawOrder(root, stamp_, next);
        numberedVersion_ = detail::graphVersion();
        numberedRoots_[0] = roots[0];
        numberedRoots_[1] = roots[1];
        priorityStale_ = true;
    }
    if (priorityStale_) {
        // Drawn last first; for one node, registered last first. Nodes not
        // in the running scene come after all others.
        auto drawn = [this](const EventListener* l) {
            return l->node_->drawStamp_ == stamp_ ? l->node_->drawIndex_ : -1;
        };
        priority_.clear();
        for (const RefPtr<EventListener>& l : listeners_) priority_.push_back(l.get());
        std::sort(priority_.begin(), priority_.end(),
                  [&drawn](const EventListener* a, const EventListener* b) {
                      const int da = drawn(a), db = drawn(b);
                      if (da != db) return da > db;
                      return a->serial_ > b->serial_;
                  });
        priorityStale_ = false;
    }
    return priority_;
}

// ---- dispatch ------------------------------------------------------------------------------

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

    // The candidates are fixed now, each held, so handlers may remove any.
    std::vector<RefPtr<EventListenerTouchOneByOne>> candidates;
    for (EventListener* l : byPriority()) {
        auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l);
        if (!t) continue;
        if (phase != TouchPhase::Began &&
            std::find(t->claimed_.begin(), t->claimed_.end(), id) == t->claimed_.end())
            continue;
        candidates.emplace_back(t);
    }

    Touch current = touch;
    Event event(Event::Type::Touch);
    for (RefPtr<EventListenerTouchOneByOne>& c : candidates) {
        EventListenerTouchOneByOne* t = c.get();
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
        for (RefPtr<EventListenerTouchOneByOne>& c : candidates) {
            EventListenerTouchOneByOne* t = c.get();
            t->claimed_.erase(std::remove(t->claimed_.begin(), t->claimed_.end(), id), t->claimed_.end());
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    std::vector<RefPtr<EventListenerKeyboard>> candidates;
    for (EventListener* l : byPriority())
        if (auto* k = dynamic_cast<EventListenerKeyboard*>(l)) candidates.emplace_back(k);

    Event event(Event::Type::Keyboard);
    for (RefPtr<EventListenerKeyboard>& c : candidates) {
        EventListenerKeyboard* k = c.get();
        if (!canReceive(*k)) continue;
        if (pressed) {
            if (k->onKeyPressed) k->onKeyPressed(key, &event);
        } else {
            if (k->onKeyReleased) k->onKeyReleased(key, &event);
        }
    }
}

}  // namespace engine
