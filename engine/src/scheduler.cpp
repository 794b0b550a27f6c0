// The scheduler: actions, one-shot timers and per-frame updates per target.
//
// Index: records; target records; actions; timers; updates; frame (walks and
// sweep).
//
// Entries carry the frame from which they may run, so work added while a
// frame is open (input, call-backs) waits for the next frame and work added
// between frames (set-up, tests) runs in the next one. Walks go by index up to
// the size the container had when the walk began; removals only mark entries
// dead, and the sweep after the walk erases them. Dead actions and call-backs
// are destroyed after the sweep, so whatever their destruction releases may
// call back into the scheduler safely.

#include "engine/scheduler.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/actions.h"
#include "engine/node.h"
#include "internal.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// ---- records ------------------------------------------------------------------

struct Scheduler::Impl {
    struct ActionSlot {
        RefPtr<Action> action;
        std::uint64_t joinFrame = 0;
        // The interval the action's steps go to (Action::runningInterval),
        // known since its last full step: while it does not finish, a frame
        // steps it alone, not reading the repeat and the sequence around it.
        ActionInterval* interval = nullptr;
        bool dead = false;
    };
    struct TimerSlot {
        std::string key;
        double delay = 0;
        double elapsed = 0;
        std::function<void(float)> fn;
        std::uint64_t joinFrame = 0;
        bool dead = false;
    };

    // A node's actions in the order they were run. Most nodes run one at a
    // time, so the first lives in the record itself, the rest beside it.
    class ActionSlots {
    public:
        std::size_t size() const { return first_.action ? 1 + (more_ ? more_->size() : 0) : 0; }
        bool empty() const { return !first_.action; }
        ActionSlot& operator[](std::size_t i) { return i == 0 ? first_ : (*more_)[i - 1]; }
        const ActionSlot& operator[](std::size_t i) const { return i == 0 ? first_ : (*more_)[i - 1]; }
        void push_back(ActionSlot slot) {
            if (!first_.action) {
                first_ = std::move(slot);
                return;
            }
            if (!more_) more_ = std::make_unique<std::vector<ActionSlot, PoolAllocator<ActionSlot>>>();
            more_->push_back(std::move(slot));
        }
        // Moves the actions of dead slots to `out` and closes the gaps, in order.
        void removeDead(std::vector<RefPtr<Action>>& out) {
            const std::size_t n = size();
            std::size_t kept = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ActionSlot& s = (*this)[i];
                if (s.dead) {
                    out.push_back(std::move(s.action));
                    continue;
                }
                if (kept != i) (*this)[kept] = std::move(s);
                ++kept;
            }
            if (kept == 0) first_ = ActionSlot();
            if (more_) more_->resize(kept > 0 ? kept - 1 : 0);
        }

    private:
        ActionSlot first_;
        std::unique_ptr<std::vector<ActionSlot, PoolAllocator<ActionSlot>>> more_;
    };

    // What few nodes have: timers and a per-frame update.
    struct Extra {
        std::vector<TimerSlot> timers;
        std::function<void(float)> updateFn;
        std::function<void(float)> nextUpdateFn;  // set during a walk, moved in by the sweep
        bool hasNextUpdate = false;
        bool updateLive = false;
        std::uint64_t updateJoin = 0;
    };

    // What the frame reads of every record comes first, in one cache line.
    struct Target {
        // From the engine's pools: the records of a scene's nodes, made one
        // after the other, lie side by side as the frame walks them.
        static void* operator new(std::size_t size) { return detail::poolAllocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { detail::poolFree(p, size); }
        Node* node = nullptr;  // retained while the record exists
        ActionSlots actions;
        bool paused = false;
        bool inTimed = false;
        bool inUpdated = false;
        bool dirty = false;       // to be swept after the walk
        std::uint32_t index = 0;  // its entry in `order`
        std::unique_ptr<Extra> extra;

        bool hasTimers() const { return extra && !extra->timers.empty(); }
        bool updateLive() const { return extra && extra->updateLive; }
        Extra& more() {
            if (!extra) extra = std::make_unique<Extra>();
            return *extra;
        }
    };

    // First arrival first: the walking order. A record whose work has ended
    // lets go of its node and goes at once, leaving its entry empty; the
    // entries close up at the start of a frame once half of them are empty,
    // so that a scene of many nodes goes in linear time and is not read
    // again to close the gaps it leaves.
    std::vector<std::unique_ptr<Target>> order;
    std::size_t retired = 0;
    // The records that have timers and those that have an update, each in
    // the order of `order`, so that the frame's timer and update steps walk
    // only those: the many records with actions alone are not read again.
    // One that gains either during a walk joins after it (its work waits for
    // the next frame anyway); one that has neither left goes at the sweep.
    std::vector<Target*> timed;
    std::vector<Target*> updated;
    std::vector<Target*> joiningTimed;
    std::vector<Target*> joiningUpdated;
    // The records whose work changed during the walk, swept after it.
    std::vector<Target*> dirty;
    std::uint64_t frame = 0;
    bool frameOpen = false;
    bool walking = false;
    std::vector<RefPtr<Action>> deadActions;
    std::vector<std::function<void(float)>> deadFns;

    // The node keeps a pointer to its record: no look-up on the way.
    static Target* find(const Node* node) {
        return node ? static_cast<Target*>(node->schedulerRecord_) : nullptr;
    }

    Target* obtain(Node* node) {
        if (Target* t = find(node)) return t;
        auto record = std::make_unique<Target>();
        record->node = node;
        node->retain();
        Target* t = record.get();
        t->index = static_cast<std::uint32_t>(order.size());
        node->schedulerRecord_ = t;
        order.push_back(std::move(record));
        return t;
    }

    static void placeByOrder(std::vector<Target*>& list, Target* t) {
        // Closing up keeps the order of the entries, so indices order these lists.
        const auto at =
            std::upper_bound(list.begin(), list.end(), t->index,
                             [](std::uint32_t index, const Target* r) { return index < r->index; });
        list.insert(at, t);
    }

    // Puts t in one of those lists (flag says whether it is there), or, during
    // a walk, among those that join it after the walk.
    void note(Target* t, bool Target::*flag, std::vector<Target*>& list, std::vector<Target*>& joining) {
        if (t->*flag) return;
        t->*flag = true;
        if (walking) {
            joining.push_back(t);
        } else {
            placeByOrder(list, t);
        }
    }
    void noteTimed(Target* t) { note(t, &Target::inTimed, timed, joiningTimed); }
    void noteUpdated(Target* t) { note(t, &Target::inUpdated, updated, joiningUpdated); }

    void joinAfterWalk() {
        for (Target* t : joiningTimed) placeByOrder(timed, t);
        for (Target* t : joiningUpdated) placeByOrder(updated, t);
        joiningTimed.clear();
        joiningUpdated.clear();
    }

    static bool hasUpdate(const Target& t) {
        return t.extra && (t.extra->updateLive || t.extra->updateFn || t.extra->hasNextUpdate);
    }

    // Records with no timer or update left leave those lists (the retired
    // among them: a retired record has no work).
    void trimLists() {
        timed.erase(std::remove_if(timed.begin(), timed.end(),
                                   [](Target* t) {
                                       if (t->node && t->hasTimers()) return false;
                                       t->inTimed = false;
                                       return true;
                                   }),
                    timed.end());
        updated.erase(std::remove_if(updated.begin(), updated.end(),
                                     [](Target* t) {
                                         if (t->node && hasUpdate(*t)) return false;
                                         t->inUpdated = false;
                                         return true;
                                     }),
                      updated.end());
    }

    void markDirty(Target& t) {
        if (t.dirty) return;
        t.dirty = true;
        dirty.push_back(&t);
    }

    // The record lets go of its node; the reference goes to the pool rather
    // than away, as the node may be in the middle of a member function that
    // asked for this. The record itself goes at once (its work is over), or,
    // while the timer or update list still names it, when the entries close up.
    // Never during a walk.
    void retire(Target& t) {
        Node* n = t.node;
        t.node = nullptr;
        n->schedulerRecord_ = nullptr;
        ++retired;
        // A node still in the graph is held there too, so letting go at once
        // cannot destroy it (and saves the release point a visit to every
        // node of a scene that goes).
        if (n->getParent() && n->getReferenceCount() > 1) {
            n->release();
        } else {
            n->autorelease();
        }
        if (!t.inTimed && !t.inUpdated) order[t.index].reset();
    }

    void compact() {
        if (walking || retired == 0) return;
        trimLists();
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [](const std::unique_ptr<Target>& t) { return !t || t->node == nullptr; }),
                    order.end());
        for (std::size_t i = 0; i < order.size(); ++i) order[i]->index = static_cast<std::uint32_t>(i);
        retired = 0;
    }

    std::uint64_t joinFrame() const { return frame + 1; }

    static bool isEmpty(const Target& t) { return t.actions.empty() && !t.hasTimers() && !t.updateLive(); }

    void killActions(Target& t) {
        for (std::size_t i = 0, n = t.actions.size(); i < n; ++i) {
            ActionSlot& s = t.actions[i];
            if (s.dead) continue;
            s.dead = true;
            s.action->stop();
        }
    }

    void killTimers(Target& t) {
        if (!t.extra) return;
        for (TimerSlot& s : t.extra->timers) s.dead = true;
    }

    // Outside a walk, removals take effect at once (settle); inside one they
    // wait for the sweep after it.
    void sweepOne(Target& t);
    void buryTheDead();
    void sweep();
    void settle(Target& t);
};

void Scheduler::Impl::sweepOne(Target& t) {
    t.actions.removeDead(deadActions);
    if (!t.extra) return;
    Extra& x = *t.extra;
    for (TimerSlot& s : x.timers)
        if (s.dead && s.fn) deadFns.push_back(std::move(s.fn));
    x.timers.erase(
        std::remove_if(x.timers.begin(), x.timers.end(), [](const TimerSlot& s) { return s.dead; }),
        x.timers.end());
    if (x.hasNextUpdate) {
        deadFns.push_back(std::move(x.updateFn));
        x.updateFn = std::move(x.nextUpdateFn);
        x.nextUpdateFn = nullptr;
        x.hasNextUpdate = false;
    }
    if (!x.updateLive && x.updateFn) deadFns.push_back(std::move(x.updateFn));
}

void Scheduler::Impl::buryTheDead() {
    // Destroying these may run destructors that call back in; the lists are
    // consistent by now. Swapped out first so that such calls find them empty.
    std::vector<RefPtr<Action>> actions;
    std::vector<std::function<void(float)>> fns;
    actions.swap(deadActions);
    fns.swap(deadFns);
    actions.clear();
    fns.clear();
    // Keep the capacity for the next time.
    if (deadActions.empty()) deadActions.swap(actions);
    if (deadFns.empty()) deadFns.swap(fns);
}

// Only the records whose work changed during the walk are looked at: a frame
// in which some action ends costs the same in a scene of many nodes.
void Scheduler::Impl::sweep() {
    if (dirty.empty() || walking) return;
    std::vector<Target*> changed;
    changed.swap(dirty);
    // In walking order, as a sweep of every record would meet them.
    std::sort(changed.begin(), changed.end(),
              [](const Target* a, const Target* b) { return a->index < b->index; });
    for (Target* t : changed) {
        t->dirty = false;
        sweepOne(*t);
    }
    trimLists();
    for (Target* t : changed)
        if (t->node && isEmpty(*t)) retire(*t);
    buryTheDead();
    changed.clear();
    if (dirty.empty()) dirty.swap(changed);  // keep the capacity
}

void Scheduler::Impl::settle(Target& t) {
    if (walking) {
        markDirty(t);
        return;
    }
    sweepOne(t);
    if (t.node && isEmpty(t)) retire(t);
    buryTheDead();
}

// ---- target records -------------------------------------------------------------

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() {
    // Releasing the nodes may call back into a scheduler (the director's new
    // one by then): take everything out of this one first.
    std::unique_ptr<Impl> dying(impl_);
    impl_ = nullptr;
    auto order = std::move(dying->order);
    for (const std::unique_ptr<Impl::Target>& t : order) {
        if (!t || !t->node) continue;
        for (std::size_t i = 0, n = t->actions.size(); i < n; ++i)
            if (!t->actions[i].dead) t->actions[i].action->stop();
    }
    std::vector<Node*> nodes;
    for (const std::unique_ptr<Impl::Target>& t : order) {
        if (!t || !t->node) continue;
        t->node->schedulerRecord_ = nullptr;
        nodes.push_back(t->node);
    }
    order.clear();
    for (Node* n : nodes) n->release();
}

void Scheduler::prefetchWork(const Node* target) const {
    const Impl::Target* t = impl_->find(target);
    if (!t || t->actions.empty()) return;
    __builtin_prefetch(t->actions[0].action.get(), 1);
}

void Scheduler::pauseTarget(Node* target) {
    if (Impl::Target* t = impl_->find(target)) t->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    if (Impl::Target* t = impl_->find(target)) t->paused = false;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    Impl::Target* t = impl_->find(target);
    if (!t) return;
    impl_->killActions(*t);
    impl_->killTimers(*t);
    if (t->extra) t->extra->updateLive = false;
    impl_->settle(*t);
}

// ---- actions ----------------------------------------------------------------------

void Scheduler::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction needs an action and a target");
    assert(!action->getTarget() && "an action object runs once; create a new one");
    Impl::Target* t = impl_->obtain(target);
    t->paused = paused;
    Impl::ActionSlot slot;
    slot.action = action;
    slot.joinFrame = impl_->joinFrame();
    t->actions.push_back(std::move(slot));
    action->startWithTarget(target);
}

void Scheduler::removeAction(Action* action) {
    if (!action) return;
    Impl::Target* t = impl_->find(action->getTarget());
    if (!t) return;
    RefPtr<Action> keep(action);  // the slot may hold the last reference
    for (std::size_t i = 0, n = t->actions.size(); i < n; ++i) {
        Impl::ActionSlot& s = t->actions[i];
        if (s.action.get() != action || s.dead) continue;
        s.dead = true;
        action->stop();
    }
    impl_->settle(*t);
}

void Scheduler::removeAllActionsFromTarget(Node* target) {
    Impl::Target* t = impl_->find(target);
    if (!t) return;
    impl_->killActions(*t);
    impl_->settle(*t);
}

std::size_t Scheduler::numberOfRunningActionsInTarget(const Node* target) const {
    const Impl::Target* t = impl_->find(target);
    if (!t) return 0;
    std::size_t running = 0;
    for (std::size_t i = 0, n = t->actions.size(); i < n; ++i)
        if (!t->actions[i].dead) ++running;
    return running;
}

// ---- timers -------------------------------------------------------------------------

void Scheduler::scheduleOnce(Node* target, const std::string& key, float delay, std::function<void(float)> fn,
                             bool paused) {
    assert(target && "scheduleOnce needs a target");
    Impl::Target* t = impl_->obtain(target);
    t->paused = paused;
    std::vector<Impl::TimerSlot>& timers = t->more().timers;
    for (Impl::TimerSlot& s : timers) {
        if (s.dead || s.key != key) continue;
        // Still pending: the wait starts again, with the new call-back.
        s.delay = delay;
        s.elapsed = 0;
        s.joinFrame = impl_->joinFrame();
        if (impl_->walking) impl_->deadFns.push_back(std::move(s.fn));
        s.fn = std::move(fn);
        return;
    }
    Impl::TimerSlot slot;
    slot.key = key;
    slot.delay = delay;
    slot.fn = std::move(fn);
    slot.joinFrame = impl_->joinFrame();
    timers.push_back(std::move(slot));
    impl_->noteTimed(t);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    Impl::Target* t = impl_->find(target);
    if (!t || !t->extra) return;
    for (Impl::TimerSlot& s : t->extra->timers) {
        if (s.dead || s.key != key) continue;
        s.dead = true;
    }
    impl_->settle(*t);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    const Impl::Target* t = impl_->find(target);
    if (!t || !t->extra) return false;
    return std::any_of(t->extra->timers.begin(), t->extra->timers.end(),
                       [&key](const Impl::TimerSlot& s) { return !s.dead && s.key == key; });
}

// ---- updates --------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target, std::function<void(float)> fn, bool paused) {
    assert(target && "scheduleUpdate needs a target");
    Impl::Target* t = impl_->obtain(target);
    t->paused = paused;
    Impl::Extra& x = t->more();
    x.updateLive = true;
    x.updateJoin = impl_->joinFrame();
    impl_->noteUpdated(t);
    if (impl_->walking) {
        // The running call-back may be this very function: swap it in later.
        x.nextUpdateFn = std::move(fn);
        x.hasNextUpdate = true;
        impl_->markDirty(*t);
    } else {
        x.updateFn = std::move(fn);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    Impl::Target* t = impl_->find(target);
    if (!t || !t->updateLive()) return;
    t->extra->updateLive = false;
    impl_->settle(*t);
}

// ---- frame ------------------------------------------------------------------------------

void Scheduler::beginFrame() {
    impl_->sweep();
    // Closing up once half the entries are empty keeps each retirement O(1)
    // on average.
    if (impl_->retired * 2 > impl_->order.size()) impl_->compact();
    ++impl_->frame;
    impl_->frameOpen = true;
}

void Scheduler::update(float dt) {
    Impl& s = *impl_;
    if (!s.frameOpen) beginFrame();
    s.frameOpen = false;
    s.walking = true;
    const std::uint64_t frame = s.frame;

    const std::size_t targets = s.order.size();
    // The records lie in order in memory, their nodes and actions nearly so:
    // asking for those of a record some way ahead lets their reads overlap.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < targets; ++i) {
        if (i + 2 * kAhead < targets) __builtin_prefetch(s.order[i + 2 * kAhead].get());
        if (i + kAhead < targets) {
            const Impl::Target* ahead = s.order[i + kAhead].get();
            if (ahead && !ahead->actions.empty()) {
                const Impl::ActionSlot& next = ahead->actions[0];
                if (next.interval) {
                    __builtin_prefetch(next.interval);
                } else {
                    __builtin_prefetch(next.action.get());
                }
            }
            if (ahead && ahead->node) __builtin_prefetch(&ahead->node->position_, 1);
        }
        Impl::Target* t = s.order[i].get();
        if (!t) continue;
        const std::size_t count = t->actions.size();
        for (std::size_t j = 0; j < count && !t->paused; ++j) {
            Impl::ActionSlot& running = t->actions[j];
            if (running.dead || running.joinFrame > frame) continue;
            // The repeat and sequence around an interval that goes on hand it
            // the whole step and do nothing else: it is stepped alone.
            if (running.interval && !running.interval->finishesWithin(dt)) {
                running.interval->step(dt);
                continue;
            }
            const float left = running.action->step(dt);
            // The step may have added actions (the vector may have moved) or
            // removed this one.
            Impl::ActionSlot& slot = t->actions[j];
            if (slot.dead) continue;
            if (left >= 0) {
                slot.dead = true;
                s.markDirty(*t);
            } else {
                slot.interval = slot.action->runningInterval();
            }
        }
    }

    const std::size_t timed = s.timed.size();
    for (std::size_t i = 0; i < timed; ++i) {
        Impl::Target* t = s.timed[i];
        const std::size_t count = t->extra ? t->extra->timers.size() : 0;
        for (std::size_t j = 0; j < count && !t->paused; ++j) {
            Impl::TimerSlot& slot = t->extra->timers[j];
            if (slot.dead || slot.joinFrame > frame) continue;
            slot.elapsed += dt;
            if (slot.elapsed + kTimeEpsilon < slot.delay) continue;
            slot.dead = true;
            s.markDirty(*t);
            std::function<void(float)> fn = std::move(slot.fn);
            const float waited = static_cast<float>(slot.elapsed);
            if (fn) fn(waited);
        }
    }

    const std::size_t updated = s.updated.size();
    for (std::size_t i = 0; i < updated; ++i) {
        Impl::Target* t = s.updated[i];
        Impl::Extra* x = t->extra.get();
        if (t->paused || !x || !x->updateLive || x->updateJoin > frame || !x->updateFn) continue;
        x->updateFn(dt);
    }

    s.walking = false;
    s.joinAfterWalk();
    s.sweep();
}

}  // namespace engine
