// Node, Layer and Scene.
//
// Index: helpers; creation; transform setters; hierarchy; geometry;
// actions and schedules; life (enter, exit, cleanup); Layer and Scene.

#include "engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/director.h"
#include "engine/scheduler.h"
#include "internal.h"

namespace engine {
namespace {

constexpr Size kDesignSize{768.0f, 1024.0f};
constexpr float kPi = 3.14159265358979323846f;

// Arrival stamps are global so that a re-added or re-ordered node always
// counts as newer than every sibling already there.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

// Whether `scene` is what the player sees: the running scene itself or, during
// a fade, one of the two scenes it shows.
bool isOnScreen(const Scene* scene) {
    if (!scene) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return false;
    if (scene == running) return true;
    if (auto* fade = dynamic_cast<TransitionFade*>(running))
        return scene == fade->getInScene() || scene == fade->getOutScene();
    return false;
}

bool drawnBefore(const Node* l, const Node* r) {
    if (l->getLocalZOrder() != r->getLocalZOrder()) return l->getLocalZOrder() < r->getLocalZOrder();
    return l->arrivalStamp() < r->arrivalStamp();
}

std::uint64_t gGraphVersion = 0;

// Snapshot of the children, so that handlers run by onEnter/onExit/cleanup
// may add or remove siblings without disturbing the walk.
std::vector<RefPtr<Node>> snapshot(const std::vector<RefPtr<Node>>& children) { return children; }

}  // namespace

namespace detail {
void graphChanged() { ++gGraphVersion; }
std::uint64_t graphVersion() { return gGraphVersion; }
}  // namespace detail

// ---- creation ---------------------------------------------------------------

Node::Node() = default;

Node::~Node() {
    for (RefPtr<Node>& child : children_) child->parent_ = nullptr;
    // A node that dies without a cleanup (never added, or a scene that was
    // asked for and then replaced before it ran) must not leave listeners
    // pointing at it: the next event would read freed memory.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
}

Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node::init() { return true; }

// ---- transform setters ------------------------------------------------------

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setContentSize(Size s) { contentSize_ = s; }

// ---- hierarchy --------------------------------------------------------------

void Node::addChild(Node* child) {
    assert(child && "addChild(nullptr): the child's create() failed");
    addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZ) {
    assert(child && "addChild(nullptr): the child's create() failed");
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    assert(child && "addChild(nullptr): the child's create() failed");
    child->setName(name);
    insertChild(child, localZ);
}

void Node::insertChild(Node* child, int z) {
    assert(child->parent_ == nullptr && "the node already has a parent; remove it first");
    assert(child != this && "a node cannot be its own child");
    children_.emplace_back(child);
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = nextArrival();
    placeInOrder(child);
    detail::graphChanged();

    if (running_) child->onEnter();
    if (dynamic_cast<Layer*>(child) && isOnScreen(getScene())) {
        for (SceneObserver* o : Director::getInstance()->getObservers()) o->layerAdded(child);
    }
}

// Children are looked for from the newest: removeAllChildren takes them
// from the end, so each is found at once.
std::vector<RefPtr<Node>>::iterator Node::findChild(const Node* child) {
    auto it = std::find_if(children_.rbegin(), children_.rend(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    return it == children_.rend() ? children_.end() : std::next(it).base();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = findChild(child);
    if (it == children_.end()) return;

    if (dynamic_cast<Layer*>(child) && isOnScreen(getScene())) {
        for (SceneObserver* o : Director::getInstance()->getObservers()) o->layerRemoved(child);
    }
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();

    // The graph's reference goes to the pool, not away: the caller may be a
    // member function of the child (or of something the child owns) that is
    // still running. It is released at the frame's release point.
    child->retain();
    child->autorelease();
    // onExit/cleanup may have run code that already changed the list.
    it = findChild(child);
    child->parent_ = nullptr;
    if (it != children_.end()) {
        takeFromOrder(child);
        children_.erase(it);
    }
    detail::graphChanged();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    // One by one from the newest, as removeChild would, each found at once;
    // the drawing order is let go of as a whole rather than child by child
    // (each erase from its middle would move the rest).
    const bool nested = clearingChildren_;
    clearingChildren_ = true;
    sorted_.clear();
    arrivals_.clear();
    while (!children_.empty()) removeChild(children_.back().get(), true);
    clearingChildren_ = nested;
    if (!nested) rebuildOrder();
}

void Node::rebuildOrder() {
    sorted_.clear();
    arrivals_.clear();
    for (const RefPtr<Node>& c : children_) sorted_.push_back(c.get());
    std::sort(sorted_.begin(), sorted_.end(), drawnBefore);
}

// The drawing order is kept as children come, go and change z, never sorted
// again as a whole. A child that arrives (or changes z) is newer than every
// sibling, so it waits in arrivals_ until the order is next read; then the
// arrivals, ordered by z among themselves, are merged in: linear in the
// children, however many came.
void Node::placeInOrder(Node* child) {
    if (clearingChildren_) return;
    arrivals_.push_back(child);
}

void Node::takeFromOrder(Node* child) {
    if (clearingChildren_) return;
    auto waiting = std::find(arrivals_.rbegin(), arrivals_.rend(), child);
    if (waiting != arrivals_.rend()) {
        arrivals_.erase(std::next(waiting).base());
        return;
    }
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), child, drawnBefore);
    if (it != sorted_.end() && *it == child) sorted_.erase(it);
}

const std::vector<Node*>& Node::getSortedChildren() const {
    if (!arrivals_.empty()) {
        const std::size_t settled = sorted_.size();
        std::stable_sort(arrivals_.begin(), arrivals_.end(),
                         [](const Node* l, const Node* r) { return l->localZ_ < r->localZ_; });
        sorted_.insert(sorted_.end(), arrivals_.begin(), arrivals_.end());
        arrivals_.clear();
        if (settled > 0 && drawnBefore(sorted_[settled], sorted_[settled - 1]))
            std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(settled),
                               sorted_.end(), drawnBefore);
    }
    return sorted_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_) parent_->takeFromOrder(this);
    localZ_ = z;
    arrival_ = nextArrival();
    if (parent_) {
        parent_->placeInOrder(this);
        detail::graphChanged();
    }
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- geometry ---------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Positive rotation turns clockwise on screen, i.e. negative in a y-up frame.
    const float rad = rotation_ * kPi / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);

    Affine t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 origin = ignoreAnchor_ ? position_ + anchorPx : position_;
    // translate(origin) * rotate * scale * translate(-anchorPx)
    t.tx = origin.x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = origin.y - (t.b * anchorPx.x + t.d * anchorPx.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- actions and schedules --------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction(nullptr)");
    scheduler()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { scheduler()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) scheduler()->removeAction(action);
}

std::size_t Node::getNumberOfRunningActions() const {
    return scheduler()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    scheduler()->scheduleOnce(this, key, delay, std::move(fn), !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(this, key); }

// ---- life -------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    scheduler()->resumeTarget(this);
    for (RefPtr<Node>& c : snapshot(children_))
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    scheduler()->pauseTarget(this);
    for (RefPtr<Node>& c : snapshot(children_))
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    scheduler()->unscheduleAllForTarget(this);
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    for (RefPtr<Node>& c : snapshot(children_))
        if (c->parent_ == this) c->cleanup();
}

// ---- Layer and Scene --------------------------------------------------------

namespace {
void setUpFullScreen(Node* n) {
    n->setIgnoreAnchorPointForPosition(true);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setContentSize(kDesignSize);
}
}  // namespace

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setUpFullScreen(this);
    return true;
}

Scene* Scene::create() {
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setUpFullScreen(this);
    return true;
}

}  // namespace engine
