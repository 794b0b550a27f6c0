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
    auto node = byNode_.find(listener->node_);
    if (node != byNode_.end()) {
        std::vector<EventListener*>& own = node->second;
        own.erase(std::remove(own.begin(), own.end(), listener), own.end());
        if (own.empty()) byNode_.erase(node);
    }
    unlist(listener);
}

void EventDispatcher::unlist(EventListener* listener) {
    --listener->node_->listenerCount_;
    const std::size_t slot = listener->slot_;
    assert(slot < listeners_.size() && listeners_[slot].get() == listener);
    if (slot + 1 != listeners_.size()) {
        listeners_[slot] = std::move(listeners_.back());
        listeners_[slot]->slot_ = slot;
    }
    listeners_.pop_back();
    priorityStale_ = true;
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimed_.clear();
    // The dispatcher's reference goes to the pool, not away, as a removed
    // node's does: the caller (a handler, a call-back of the listener's node)
    // may still reach the listener through a plain pointer until it returns.
    listener->retain();
    listener->autorelease();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    unregister(listener);
    detach(listener);
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    if (!node || node->listenerCount_ == 0) return;  // most nodes
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // The node's entry goes at once, in one look-up, rather than one for
    // each of its listeners: a scene let go removes thousands of them.
    const std::vector<EventListener*> own = std::move(it->second);
    byNode_.erase(it);
    for (EventListener* l : own) {
        if (!l->registered_) continue;
        unregister(l);
        unlist(l);
    }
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

const std::vector<EventListener*>& EventDispatcher::byPriority() {
    const Node* roots[2] = {nullptr, nullptr};
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
        roots[0] = fade->getOutScene();
        roots[1] = fade->getInScene();
    } else {
        roots[0] = running;
    }
    if (orderedVersion_ != detail::graphVersion() || orderedRoots_[0] != roots[0] ||
        orderedRoots_[1] != roots[1]) {
        orderedVersion_ = detail::graphVersion();
        orderedRoots_[0] = roots[0];
        orderedRoots_[1] = roots[1];
        priorityStale_ = true;
    }
    if (priorityStale_) {
        // Drawn last first; for one node, registered last first. The scene
        // a fade brings in is drawn after the one it takes out; nodes not
        // in the running scene come after all others. Only the listeners'
        // nodes are compared, so the cost goes with the listeners, not with
        // the size of the graph.
        struct Entry {
            EventListener* listener;
            int scene;  // 1 the incoming, 0 the other running one, -1 none
        };
        std::vector<Entry> entries;
        entries.reserve(listeners_.size());
        for (const RefPtr<EventListener>& l : listeners_) {
            const Node* top = l->node_;
            while (top->getParent()) top = top->getParent();
            const int scene = top == roots[1] ? 1 : top == roots[0] ? 0 : -1;
            entries.push_back({l.get(), scene});
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.scene != b.scene) return a.scene > b.scene;
            const Node* na = a.listener->node_;
            const Node* nb = b.listener->node_;
            if (a.scene >= 0 && na != nb) return isDrawnBefore(nb, na);
            return a.listener->serial_ > b.listener->serial_;
        });
        priority_.clear();
        for (const Entry& e : entries) priority_.push_back(e.listener);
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
