#pragma once
// The scheduler: running actions, one-shot timers and per-frame updates, per
// target node. Nodes call it from runAction / scheduleOnce / onEnter / onExit /
// cleanup; the director steps it once a frame (actions, then timers, then
// updates). Work of a target that is not running waits, paused, until
// resumeTarget.
//
// Stepping never changes containers under a walk: additions made during a
// step join the next frame; removals mark entries dead and are swept after.
// A target is retained while it has work, so an entry never outlives its
// node; when the work ends its reference is let go at once if the node is
// still held by its parent, else handed to the autorelease pool.

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Action;
class Node;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- actions ------------------------------------------------------------
    // Retains the action and starts it on target (startWithTarget now; the
    // first step comes with the next frame).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    // ---- one-shot timers ----------------------------------------------------
    // Keyed by (target, key); re-scheduling a pending key restarts its wait.
    void scheduleOnce(Node* target, const std::string& key, float delay, std::function<void(float)> fn,
                      bool paused);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;

    // ---- per-frame updates (particle systems) -------------------------------
    void scheduleUpdate(Node* target, std::function<void(float)> fn, bool paused);
    void unscheduleUpdate(Node* target);

    // ---- targets --------------------------------------------------------------
    void pauseTarget(Node* target);
    // Asks the memory for the first action of the node's record (a hint, no
    // effect): walks over many nodes call it for one some way ahead.
    void prefetchWork(const Node* target) const;
    void resumeTarget(Node* target);
    // Actions, timers and updates of target.
    void unscheduleAllForTarget(Node* target);

    // Opens a frame: work added from now on (by input, call-backs, timers)
    // first runs in the next frame's update. The director calls it before it
    // dispatches input; an update() without it opens its own frame.
    void beginFrame();
    // One frame: actions, then timers, then updates.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
