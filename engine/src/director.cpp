// The director: view, frame loop, scene replacement and the fade transition.
//
// Index: view; director (instance and reset, view, frame, scenes, input,
// observers); fade transition.
//
// A replacement asked for at any point of a frame waits for that frame's
// replacement point (after the scheduler step), so the old scene always gets
// the frame's step and no scene is exited under one of its own handlers. The
// replaced scene's reference goes to the autorelease pool and dies at the
// frame's release point.

#include "engine/director.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scheduler.h"
#include "internal.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr Size kDefaultDesign{768.0f, 1024.0f};

// Hands a reference to the pool so that the object dies at the release point.
void releaseLater(Ref* r) {
    if (!r) return;
    r->retain();
    r->autorelease();
}

void exitAndClean(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

}  // namespace

// ---- view ---------------------------------------------------------------------

View::View(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) {}

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    design_ = Size(w, h);
    policy_ = policy;
}

Vec2 View::viewToDesign(Vec2 p) const {
    if (frame_.width <= 0 || frame_.height <= 0) return p;
    const float sx = design_.width / frame_.width;
    const float sy = design_.height / frame_.height;
    return {p.x * sx, design_.height - p.y * sy};
}

Vec2 View::designToView(Vec2 p) const {
    if (design_.width <= 0 || design_.height <= 0) return p;
    const float sx = frame_.width / design_.width;
    const float sy = frame_.height / design_.height;
    return {p.x * sx, (design_.height - p.y) * sy};
}

// ---- director: instance and reset ------------------------------------------------

Director::Director() : scheduler_(std::make_unique<Scheduler>()) {}

Director::~Director() = default;

Director* Director::getInstance() {
    // Never destroyed: node destructors run at exit may still ask for it.
    static Director* instance = new Director();
    return instance;
}

void Director::reset() { getInstance()->teardown(); }

void Director::teardown() {
    input_.clear();
    detail::graphChanged();
    RefPtr<Scene> pending = next_;
    next_ = RefPtr<Scene>();
    RefPtr<Scene> running = running_;
    running_ = RefPtr<Scene>();
    TransitionFade* fade = transition_;
    transition_ = nullptr;
    if (fade) {
        exitAndClean(fade->out_.get());
        exitAndClean(fade->in_.get());
        fade->out_ = RefPtr<Scene>();
    }
    exitAndClean(running.get());
    running = RefPtr<Scene>();
    pending = RefPtr<Scene>();
    detail::drainAutoreleasePool();
    // Work of nodes that never ran (a pending scene, a node never added) is
    // let go with the old scheduler.
    scheduler_ = std::make_unique<Scheduler>();
    detail::drainAutoreleasePool();
    dispatcher_.removeAllEventListeners();
    dispatcher_.setEnabled(true);
    view_.reset();
    viewFactory_ = nullptr;
    interval_ = 1.0 / 60.0;
    stats_ = false;
    paused_ = false;
    time_ = 0;
    frames_ = 0;
    renderer_ = nullptr;
    observers_.clear();
    dispatching_.clear();
}

// ---- director: view ------------------------------------------------------------------

void Director::setOpenGLView(std::unique_ptr<View> view) { view_ = std::move(view); }

View* Director::createView(const std::string& name) {
    view_ = viewFactory_ ? viewFactory_(name) : std::make_unique<View>(name);
    return view_.get();
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : kDefaultDesign; }

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    if (view_) return view_->viewToDesign(viewPoint);
    return {viewPoint.x, kDefaultDesign.height - viewPoint.y};
}

Vec2 Director::convertToUI(Vec2 designPoint) const {
    if (view_) return view_->designToView(designPoint);
    return {designPoint.x, kDefaultDesign.height - designPoint.y};
}

// ---- director: frame --------------------------------------------------------------------

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::mainLoop(double dt) {
    time_ += dt;
    ++frames_;
    scheduler_->beginFrame();
    dispatchInput();
    if (!paused_) {
        scheduler_->update(static_cast<float>(dt));
        advanceTransition(dt);
    }
    applyPendingScene();
    if (renderer_ && running_) renderer_->drawScene(running_.get());
    detail::drainAutoreleasePool();
}

void Director::dispatchInput() {
    // Input queued by a handler belongs to the next frame.
    dispatching_.swap(input_);
    for (const QueuedInput& in : dispatching_) {
        if (in.isKey)
            dispatcher_.dispatchKey(in.key, in.pressed);
        else
            dispatcher_.dispatchTouch(in.phase, Touch(in.id, in.view));
    }
    dispatching_.clear();
}

void Director::advanceTransition(double dt) {
    if (transition_) transition_->elapsed_ += dt;
}

// ---- director: scenes --------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene(nullptr): the scene's create() failed");
    if (scene) next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene(nullptr): the scene's create() failed");
    if (scene) next_ = scene;
}

void Director::applyPendingScene() {
    if (transition_ && transition_->elapsed_ + kTimeEpsilon >= transition_->duration_) finishTransition();
    if (!next_) return;
    detail::graphChanged();

    RefPtr<Scene> incoming = next_;
    next_ = RefPtr<Scene>();
    // A replacement asked for while a fade runs ends the fade first.
    if (transition_) finishTransition();

    auto* fade = dynamic_cast<TransitionFade*>(incoming.get());
    if (fade && (fade->duration_ <= 0 || !fade->in_)) {
        RefPtr<Scene> inner = fade->in_;
        releaseLater(incoming.get());
        incoming = inner;
        fade = nullptr;
        if (!incoming) return;
    }

    RefPtr<Scene> old = running_;
    if (fade) {
        fade->out_ = old;
        fade->elapsed_ = 0;
        running_ = incoming;
        transition_ = fade;
        fade->onEnter();
        fade->in_->onEnter();
        dispatcher_.setEnabled(false);
        notifySceneChanged(fade->in_.get());
        return;
    }
    exitAndClean(old.get());
    releaseLater(old.get());
    running_ = incoming;
    incoming->onEnter();
    notifySceneChanged(incoming.get());
}

void Director::finishTransition() {
    TransitionFade* fade = transition_;
    transition_ = nullptr;
    if (!fade) return;
    detail::graphChanged();
    RefPtr<Scene> out = fade->out_;
    fade->out_ = RefPtr<Scene>();
    exitAndClean(out.get());
    releaseLater(out.get());
    releaseLater(fade);
    running_ = fade->in_;
    exitAndClean(fade);
    dispatcher_.setEnabled(true);
}

// ---- director: input and observers ---------------------------------------------------------

void Director::queueTouch(EventDispatcher::TouchPhase phase, int id, Vec2 viewPoint) {
    input_.push_back({false, phase, id, viewPoint, KeyCode::None, false});
}

void Director::queueKey(KeyCode key, bool pressed) {
    input_.push_back({true, EventDispatcher::TouchPhase::Began, 0, Vec2(), key, pressed});
}

void Director::addObserver(SceneObserver* o) {
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Director::removeObserver(SceneObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void Director::notifySceneChanged(Scene* scene) {
    const std::vector<SceneObserver*> observers = observers_;
    for (SceneObserver* o : observers) o->sceneChanged(scene);
}

// ---- fade transition -------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    assert(scene && "TransitionFade::create with a null scene: its create() failed");
    auto* fade = new TransitionFade();
    if (!fade->init()) {
        delete fade;
        return nullptr;
    }
    fade->in_ = scene;
    fade->duration_ = std::max(0.0f, duration);
    fade->autorelease();
    return fade;
}

std::uint8_t TransitionFade::getBlackness() const {
    if (duration_ <= 0) return 0;
    const double t = std::clamp(elapsed_ / duration_, 0.0, 1.0);
    const double strength = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0;
    return static_cast<std::uint8_t>(std::lround(strength * 255.0));
}

Scene* TransitionFade::getShownScene() const {
    if (duration_ <= 0) return in_.get();
    return elapsed_ + kTimeEpsilon < duration_ * 0.5 ? out_.get() : in_.get();
}

}  // namespace engine
