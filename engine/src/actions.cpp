// Timed actions.
//
// Index: timing core (Action, ActionInterval); movement and transform;
// appearance; instant actions; containers (Sequence, Spawn, RepeatForever);
// easing; frame animation.
//
// Steps return the unused part of their dt once they finish, so containers
// can hand it on within the same frame and nothing drifts. Times are compared
// with a microsecond of tolerance so that a 0.5 s action is exactly 30 steps
// of 1/60 s.

#include "engine/actions.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr float kBackOvershoot = 1.70158f;

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Clamps before converting, since a float outside the byte's range has no defined conversion.
// Fractions are dropped, not rounded: 127.5 gives 127.
std::uint8_t truncateToByte(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
}

}  // namespace

// ---- timing core --------------------------------------------------------------

Action::~Action() = default;

void Action::startWithTarget(Node* target) { target_ = target; }

// Resets the clock, so one action object can run many times, as RepeatForever needs. The
// subclasses call this first and then read their starting values from the node.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

// Returns -1 while the action is still running, otherwise the time it did not use. With a duration
// of 0.5 and 0.49 elapsed, a step of 0.02 finishes and returns 0.01. An action that is already
// done hands back the whole dt.
float ActionInterval::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        // Finishing within the tolerance can leave elapsed_ slightly below duration_. Without the
        // max, that tiny negative result would read as still running.
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    // With a dt of zero or more, a zero duration has already finished above, so this does not
    // divide by zero.
    update(static_cast<float>(elapsed_ / duration_));
    return -1.0f;
}

// The same test as in step(), without advancing the clock. The two must change together, or the
// prediction and the step will disagree.
bool ActionInterval::finishesWithin(float dt) const {
    return done_ || elapsed_ + static_cast<double>(dt) + kTimeEpsilon >= duration_;
}

// ---- movement and transform -----------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 target) { return autoreleased(new MoveTo(duration, target)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so that a move inside a Sequence begins where the
    // previous action left the node.
    from_ = target->getPosition();
}

void MoveTo::update(float t) { target_->setPosition(from_ + (to_ - from_) * t); }

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

// Each update sets a position computed from from_, so rounding does not build up over the frames.
// It also overwrites any other change of position made during the move; two MoveBy actions running
// at once do not add up.
void MoveBy::update(float t) { target_->setPosition(from_ + delta_ * t); }

ScaleTo* ScaleTo::create(float duration, float s) { return autoreleased(new ScaleTo(duration, s, s)); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod brings the start within one turn, and diff_ is then corrected by a full turn if it
    // exceeds half a turn. From 350 to 10 the difference of -340 becomes 20, so the node turns
    // forward and ends at 370, not at 10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = to_ - start_;
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) { target_->setRotation(start_ + diff_ * t); }

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return autoreleased(new RotateBy(duration, deltaDegrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not wrapped here, so a delta of 720 makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    // The whole part of phase counts the finished jumps and f runs from 0 to 1 within the current
    // one. The parabola 4f(1 - f) peaks at 1 when f is 0.5: with two jumps, t = 0.25 gives the
    // full height. At t = 1 a whole number of jumps gives f = 0, so the node lands exactly on
    // start_ + delta_.
    const float phase = t * static_cast<float>(jumps_);
    const float f = phase - std::floor(phase);
    const float lift = height_ * 4.0f * f * (1.0f - f);
    target_->setPosition(start_ + delta_ * t + Vec2(0.0f, lift));
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The distance depends on where the node is at the start, so it is worked out anew for each
    // run; JumpBy::update does the rest.
    delta_ = to_ - start_;
}

// ---- appearance -------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float from = from_;
    const float to = to_;
    target_->setOpacity(truncateToByte(from + (to - from) * t));
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return autoreleased(new ProgressTo(duration, std::clamp(percentage, 0.0f, 100.0f)));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* bar = dynamic_cast<ProgressTimer*>(target);
    assert(bar && "ProgressTo runs on a ProgressTimer only");
    // Where asserts are compiled out, another kind of node gives 0 here and update() does nothing,
    // but the action still takes its full time.
    from_ = bar ? bar->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressTimer*>(target_)) bar->setPercentage(from_ + (to_ - from_) * t);
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

// ---- instant actions ----------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) { target_->setVisible(false); }

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }

void CallFunc::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared at each start, so a repeated CallFunc calls once per round.
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so that an update() reached from inside fn_ does not call it again.
    called_ = true;
    if (fn_) fn_();
}

// ---- containers -------------------------------------------------------------------------

namespace {

// Stores a reference to each action. Where asserts are compiled out a null is skipped, so the
// container can end up shorter than the list; Spawn therefore sizes finished_ from actions_
// afterwards.
template <class Container>
void adopt(Container& into, Action* const* begin, Action* const* end) {
    into.reserve(static_cast<std::size_t>(end - begin));
    for (Action* const* a = begin; a != end; ++a) {
        assert(*a && "a null action in a Sequence or Spawn: its create() failed");
        if (*a) into.emplace_back(*a);
    }
}

// Adds the durations up, or takes the longest: 0.5 and 2 give 2.5 for a Sequence and 2 for a
// Spawn. One negative duration makes the whole result -1, and an empty list gives 0.
float totalOf(const std::vector<RefPtr<Action>, PoolAllocator<RefPtr<Action>>>& actions, bool longest) {
    float total = 0;
    for (const RefPtr<Action>& a : actions) {
        const float d = a->getDuration();
        if (d < 0) return -1;
        total = longest ? std::max(total, d) : total + d;
    }
    return total;
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    auto* s = new Sequence();
    adopt(s->actions_, actions.begin(), actions.end());
    return autoreleased(s);
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* s = new Sequence();
    adopt(s->actions_, actions.data(), actions.data() + actions.size());
    return autoreleased(s);
}

// Starts only the first action. The others are started by step() when their turn comes, so they
// read the node as their predecessors left it.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// Hands the time one action leaves over to the next. If the first has 0.02 left and dt is 0.05,
// the second starts and is stepped by 0.03 in the same frame. An empty or finished sequence
// returns dt unchanged.
float Sequence::step(float dt) {
    float left = dt;
    while (current_ < actions_.size()) {
        left = actions_[current_]->step(left);
        // A call-back of this sequence may have stopped it (stop-all-actions,
        // removal of the node): nothing after it may run.
        if (stopped_) return -1.0f;
        if (left < 0) return -1.0f;
        ++current_;
        // The loop steps the new action at once, even with 0 left, so an action of zero duration
        // still runs in this frame.
        if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
    return std::max(0.0f, left);
}

bool Sequence::isDone() const { return current_ >= actions_.size(); }

ActionInterval* Sequence::runningInterval() {
    return current_ < actions_.size() ? actions_[current_]->runningInterval() : nullptr;
}
float Sequence::getDuration() const { return totalOf(actions_, false); }

// Only the step under way can be running (the ones before it are over, the
// ones after it never start once the sequence is stopped), so only it is
// told; the others are never read again.
void Sequence::stop() {
    Action::stop();
    if (current_ < actions_.size()) actions_[current_]->stop();
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    auto* s = new Spawn();
    adopt(s->actions_, actions.begin(), actions.end());
    s->finished_.assign(s->actions_.size(), false);
    return autoreleased(s);
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    auto* s = new Spawn();
    adopt(s->actions_, actions.data(), actions.data() + actions.size());
    s->finished_.assign(s->actions_.size(), false);
    return autoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    // An empty spawn is done at once, and step() then returns its whole dt.
    done_ = actions_.empty();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

float Spawn::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The longest member finishes last; its leftover is the spawn's.
    float leftover = dt;
    bool allFinished = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const float r = actions_[i]->step(dt);
        // A member's call-back may have stopped this spawn, so the members after it must not be
        // stepped.
        if (stopped_) return -1.0f;
        if (r >= 0) {
            finished_[i] = true;
            // Takes the smallest leftover of the members ending in this step. With dt 0.1 and
            // members needing 0.02 and 0.07 more, they return 0.08 and 0.03, and the spawn returns
            // 0.03.
            leftover = std::min(leftover, r);
        } else {
            allFinished = false;
        }
    }
    if (!allFinished) return -1.0f;
    done_ = true;
    return leftover;
}

bool Spawn::isDone() const { return done_; }
float Spawn::getDuration() const { return totalOf(actions_, true); }

void Spawn::stop() {
    Action::stop();
    // Unlike in a Sequence, all members were started together, so each one is told.
    for (RefPtr<Action>& a : actions_) a->stop();
}

RepeatForever* RepeatForever::create(Action* inner) {
    assert(inner && "RepeatForever of a null action");
    auto* r = new RepeatForever();
    r->inner_ = inner;
    return autoreleased(r);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Fits as many rounds into dt as it holds. With a fresh inner action of 0.1 and dt 0.25, two
// rounds end and the third is left 0.05 in. It returns -1 even then, so a Sequence does not get
// past it.
float RepeatForever::step(float dt) {
    float left = inner_->step(dt);
    while (left >= 0 && !stopped_) {
        inner_->startWithTarget(target_);
        // A round that takes no time would otherwise spin forever within one
        // step: it runs at most once a step.
        const float d = inner_->getDuration();
        // The break comes after the restart, so the inner action is ready for the next step; the
        // time left over is dropped.
        if (d >= 0 && d <= kTimeEpsilon) break;
        left = inner_->step(left);
    }
    return -1.0f;
}

void RepeatForever::stop() {
    Action::stop();
    inner_->stop();
}

// ---- easing --------------------------------------------------------------------------------

EaseBackIn::EaseBackIn(ActionInterval* inner)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner) {
    assert(inner && "EaseBackIn of a null action");
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return autoreleased(new EaseBackIn(inner)); }

void EaseBackIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started so that it reads its starting values, but it is not stepped:
    // update() drives it directly and its own clock stays at 0.
    inner_->startWithTarget(target);
}

void EaseBackIn::update(float t) {
    // Passes an exact 1, so rounding in the curve below cannot leave the inner action just short
    // of its end value.
    if (t >= 1.0f) {
        inner_->update(1.0f);
        return;
    }
    // The curve is negative until t is about 0.63, so the inner action first backs away from its
    // goal: t = 0.5 gives about -0.088. An action wrapped here must therefore cope with a negative
    // t.
    inner_->update(t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot));
}

void EaseBackIn::stop() {
    ActionInterval::stop();
    inner_->stop();
}

// ---- frame animation ---------------------------------------------------------------------

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame) {
    auto* a = new Animation();
    a->files_ = files;
    a->delay_ = delayPerFrame;
    a->autorelease();
    return a;
}

// The duration is the delay times the number of files, so four files at 0.1 s last 0.4 s and the
// last picture gets its full delay too.
Animate::Animate(Animation* animation)
    : ActionInterval(
          animation ? animation->getDelayPerFrame() * static_cast<float>(animation->getFiles().size()) : 0),
      animation_(animation) {
    assert(animation && "Animate of a null animation");
}

Animate* Animate::create(Animation* animation) { return autoreleased(new Animate(animation)); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no frame, so the update below sets the first picture even when the action is run
    // again.
    shown_ = -1;
    // Frame 0 is due at the start itself.
    update(0.0f);
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const std::vector<std::string>& files = animation_->getFiles();
    if (!sprite || files.empty()) return;
    const double delay = animation_->getDelayPerFrame();
    const double at = static_cast<double>(t) * duration_;
    int frame = delay > 0 ? static_cast<int>(std::floor((at + kTimeEpsilon) / delay))
                          : static_cast<int>(files.size());
    // At t = 1 the division gives one past the last index: four files at 0.1 s give 4, which
    // becomes 3. A delay of zero goes straight to the last picture, and a negative t from an
    // easing stays on frame 0.
    frame = std::clamp(frame, 0, static_cast<int>(files.size()) - 1);
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(files[static_cast<std::size_t>(frame)]);
}

}  // namespace engine
