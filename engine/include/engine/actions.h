#pragma once
// Timed actions. All durations are in seconds. An action runs on one node
// (Node::runAction) and is owned by the engine while it runs.
//
// Timing: an action started during frame N takes frame N's time as its start
// and first advances on frame N + 1 by a whole step; it finishes on the first
// frame whose time has reached start + duration (a microsecond of tolerance).
// Steps hand on leftover time: when one action of a Sequence ends, the rest of
// the step goes to the next one in the same frame, so call-backs due in one
// frame all run in that frame, in order; RepeatForever carries its overflow
// into the next round.
//
// Every create() returns an autoreleased object; an action object is used by
// one runAction (or one container) only.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Node;
class ActionInterval;

class Action : public Ref {
public:
    ~Action() override;
    // Binds to the target and records the start state (e.g. move-to's origin).
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds. Returns the unused part of dt when the action
    // finished in this step, or a negative value while it still runs.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Total duration; infinite actions return a negative value.
    virtual float getDuration() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Called by the scheduler when the action is removed before it finished
    // (stop-all-actions, the node's cleanup). Containers pass it on, so a
    // sequence stopped by one of its own call-backs runs nothing after it.
    virtual void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The interval this action's next step hands its whole time to, through
    // any repeat and sequence around it (the running step); null where a
    // step does more (a spawn's several members). While that interval does
    // not finish within a step, stepping it alone is stepping this action,
    // which the scheduler uses to reach it without walking the containers.
    virtual ActionInterval* runningInterval() { return nullptr; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = -1;
    bool stopped_ = false;
};

// An action of finite duration defined by an update(t) over t in [0, 1].
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) final;
    bool isDone() const override { return done_; }
    float getDuration() const override { return duration_; }
    // Applies the state at fraction t (0 start, 1 end).
    virtual void update(float t) = 0;
    ActionInterval* runningInterval() override { return this; }
    // Whether a step of dt finishes it (it is done already, or reaches its
    // duration), by step's own arithmetic.
    bool finishesWithin(float dt) const;

protected:
    explicit ActionInterval(float duration) : duration_(duration) {}
    // Double, so that hundreds of 1/60 s steps still land on whole frames.
    // (First, so that a move's whole state fits one cache line.)
    double elapsed_ = 0;
    float duration_ = 0;
    bool done_ = false;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 target);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    Vec2 from_, to_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    Vec2 from_, delta_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Short way: start = current rotation reduced by fmod to (-360, 360) keeping
// its sign; diff = target - start; diff > 180 -> diff -= 360; diff < -180 ->
// diff += 360 (once each).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float d, float deg) : ActionInterval(d), to_(deg) {}
    float start_ = 0, diff_ = 0, to_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float d, float delta) : ActionInterval(d), delta_(delta) {}
    float start_ = 0, delta_;
};

// offset(t) = delta * t + (0, height * 4 f (1 - f)), f = frac(t * jumps).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float d, Vec2 delta, float h, int n) : ActionInterval(d), delta_(delta), height_(h), jumps_(n) {}
    Vec2 start_, delta_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    JumpTo(float d, Vec2 to, float h, int n) : JumpBy(d, Vec2(), h, n), to_(to) {}
    Vec2 to_;
};

// From the current opacity; each value truncated to a byte.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, std::uint8_t to) : ActionInterval(d), to_(to) {}
    std::uint8_t from_ = 255, to_;
};

// On a ProgressTimer: from its current percentage, clamped to 0..100.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTo(float d, float to) : ActionInterval(d), to_(to) {}
    float from_ = 0, to_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

protected:
    explicit DelayTime(float d) : ActionInterval(d) {}
};

// Instant actions: duration 0, finish in the step that reaches them.
class Show : public ActionInterval {
public:
    static Show* create();
    void update(float t) override;

protected:
    Show() : ActionInterval(0) {}
};

class Hide : public ActionInterval {
public:
    static Hide* create();
    void update(float t) override;

protected:
    Hide() : ActionInterval(0) {}
};

class CallFunc : public ActionInterval {
public:
    static CallFunc* create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> fn) : ActionInterval(0), fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool called_ = false;
};

class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    float getDuration() const override;
    void stop() override;
    ActionInterval* runningInterval() override;

protected:
    Sequence() = default;
    std::vector<RefPtr<Action>, PoolAllocator<RefPtr<Action>>> actions_;
    std::size_t current_ = 0;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    float getDuration() const override;
    void stop() override;

protected:
    Spawn() = default;
    std::vector<RefPtr<Action>, PoolAllocator<RefPtr<Action>>> actions_;
    std::vector<bool> finished_;
    double elapsed_ = 0;
    bool done_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    float getDuration() const override { return -1; }
    void stop() override;
    ActionInterval* runningInterval() override { return inner_->runningInterval(); }

protected:
    RepeatForever() = default;
    RefPtr<Action> inner_;
};

// t^2 ((s + 1) t - s), s = 1.70158, applied to an interval action.
class EaseBackIn : public ActionInterval {
public:
    static EaseBackIn* create(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit EaseBackIn(ActionInterval* inner);
    RefPtr<ActionInterval> inner_;
};

// Frame k shows from k * delayPerFrame; the sprite stays on the last frame.
class Animation : public Ref {
public:
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame);
    const std::vector<std::string>& getFiles() const { return files_; }
    float getDelayPerFrame() const { return delay_; }

protected:
    Animation() = default;
    std::vector<std::string> files_;
    float delay_ = 0;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
