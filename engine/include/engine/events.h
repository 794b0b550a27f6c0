#pragma once
// Input events and listeners.
//
// Touch listeners registered with scene-graph priority get a touch in drawing
// order from the top (the node drawn last first). A touch-began that returns
// true claims the touch: only claiming listeners get its moves and its end.
// A listener that does not swallow (the default) lets the touch-began go on
// to the listeners below it. One that swallows and answers true keeps the
// touch-began from every listener after it, even when its handler removed it
// (a popup that closes itself on that touch); the moves and the end still go
// to every listener that claimed the touch, so a drag claimed before a
// swallowing listener appeared above it runs to its end.
// A disabled listener receives nothing; enabled again, it receives the rest of
// a touch it claimed. A listener whose node is not running receives nothing; one
// added during a dispatch joins from the next event. The candidates of an event
// are fixed when it arrives; one removed or disabled by an earlier handler of
// the same event is skipped.
//
// Keyboard listeners get key-released events. The dispatcher as a whole can be
// disabled (fade transitions do so while they run); events arriving while it
// is disabled are dropped.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    // Where the finger is, in view coordinates (pixels of the window, origin top-left).
    Vec2 getLocationInView() const { return view_; }
    // The same point in design space.
    Vec2 getLocation() const;
    Touch(int id, Vec2 view) : id_(id), view_(view) {}

private:
    int id_;
    Vec2 view_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

enum class KeyCode {
    None,
    Back,  // the Android back key; Escape and Backspace on desktop
    Menu,
    Other
};

class EventListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    std::uint64_t serial_ = 0;
    std::size_t slot_ = 0;  // where the dispatcher keeps it
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener that answers a touch-began with true keeps that
    // touch-began from the listeners after it (see the top of this file).
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

protected:
    EventListenerTouchOneByOne() = default;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;  // ids of touches this listener claimed
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() = default;
};

class EventDispatcher {
public:
    // Registers (and retains) the listener, tied to node's life and drawing order.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    // Director::reset.
    void removeAllEventListeners();
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Called by the director at the start of a frame with the queued input.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(TouchPhase phase, const Touch& touch);
    void dispatchKey(KeyCode key, bool pressed);

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

private:
    // Out of the node's entry and the list; unlist leaves the entry alone.
    void detach(EventListener* listener);
    void unlist(EventListener* listener);
    // No longer registered; the dispatcher's reference handed to the pool.
    void unregister(EventListener* listener);
    // Every registered listener, in no particular order (removal swaps the
    // last one into the gap); the listeners of each node; and all of them in
    // the order they receive events, kept until a listener comes or goes or
    // the running scene's drawing order changes.
    const std::vector<EventListener*>& byPriority();
    std::vector<RefPtr<EventListener>> listeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    std::vector<EventListener*> priority_;
    bool priorityStale_ = true;
    // The version of the graph and the scenes priority_ was ordered for.
    std::uint64_t orderedVersion_ = ~std::uint64_t{0};
    const Node* orderedRoots_[2] = {nullptr, nullptr};
    std::uint64_t nextSerial_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
