// Node, Layer and Scene.
//
// Index: helpers; creation; transform setters; identity (the name index);
// hierarchy (the drawing order); drawing order and names; geometry; actions
// and schedules; life (enter, exit, cleanup); Layer and Scene.

#include "engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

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

// Arrivals at most this many are put in their places one by one (a search
// and a move of the pointers after it); more are sorted and merged in.
constexpr std::size_t kFewArrivals = 8;

std::uint64_t gGraphVersion = 0;

const std::vector<RefPtr<Node>> kNoChildren;
const std::vector<Node*> kNoOrder;

bool isUnder(const Node* n, const Node* root) {
    for (; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

// The unnamed nodes have no index: those are walked for.
void walkUnnamed(Node* node, std::vector<Node*>& found) {
    if (node->getName().empty()) found.push_back(node);
    for (Node* c : node->getSortedChildren()) walkUnnamed(c, found);
}

// Snapshot of the children, so that handlers run by onEnter/onExit/cleanup
// may add or remove siblings without disturbing the walk. Plain pointers: a
// child removed meanwhile lives on in the autorelease pool until the release
// point, so none dies under the walk, and a scene of many nodes is not
// visited twice more to hold and let go of each.
std::vector<Node*> snapshot(const std::vector<RefPtr<Node>>& children) {
    std::vector<Node*> nodes;
    nodes.reserve(children.size());
    for (const RefPtr<Node>& c : children) nodes.push_back(c.get());
    return nodes;
}

// A walk over the children of a node with many visits each child once,
// and a scene too large for the caches makes each visit wait on memory:
// asking for the child some way ahead (the walk's fields lie in its first
// cache line) lets those waits overlap.
constexpr std::size_t kAhead = 16;

template <class Children>
void prefetchAhead(const Children& children, std::size_t i) {
    if (i + kAhead < children.size()) __builtin_prefetch(&*children[i + kAhead], 1);
}

}  // namespace

// Entering, exiting and cleaning up also visit each child's scheduler
// record, and cleaning up its first action: each is asked for once what
// leads to it has come in.
void Node::prefetchWalk(const std::vector<Node*>& nodes, std::size_t i, const Scheduler& scheduler) {
    prefetchAhead(nodes, i);
    if (i + kAhead / 2 < nodes.size())
        if (void* record = nodes[i + kAhead / 2]->schedulerRecord_) __builtin_prefetch(record, 1);
    if (i + kAhead / 4 < nodes.size()) scheduler.prefetchWork(nodes[i + kAhead / 4]);
}

// The nodes of one name, in no particular order; `name` is the index's key.
struct Node::Named {
    const std::string* name = nullptr;
    std::vector<Node*> nodes;
};

namespace {

// Every named node, by name. Never destroyed: nodes may die at exit.
std::unordered_map<std::string, Node::Named>& namedNodes() {
    static auto* index = new std::unordered_map<std::string, Node::Named>();
    return *index;
}

}  // namespace

// The drawing order (z, then arrival): the first `settled` of `sorted` are in
// order; the rest arrived since (each newer than all of them) and are put in
// their places when the order is next read.
struct Node::Family {
    static void* operator new(std::size_t size) { return detail::poolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::poolFree(p, size); }
    std::vector<RefPtr<Node>> children;
    std::vector<Node*> sorted;
    std::uint32_t settled = 0;
};

namespace detail {
void graphChanged() { ++gGraphVersion; }
std::uint64_t graphVersion() { return gGraphVersion; }
}  // namespace detail

// ---- creation ---------------------------------------------------------------

Node::Node() = default;

Node::~Node() {
    unlistName();
    if (family_) {
        std::vector<RefPtr<Node>>& children = family_->children;
        for (std::size_t i = 0; i < children.size(); ++i) {
            prefetchAhead(children, i);
            children[i]->parent_ = nullptr;
        }
    }
    // A node that dies without a cleanup (never added, or a scene that was
    // asked for and then replaced before it ran) must not leave listeners
    // pointing at it: the next event would read freed memory.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    if (family_) {
        // Let go in order, as the list's own destruction would, reading ahead.
        std::vector<RefPtr<Node>>& children = family_->children;
        for (std::size_t i = 0; i < children.size(); ++i) {
            prefetchAhead(children, i);
            children[i] = nullptr;
        }
    }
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

// ---- identity -----------------------------------------------------------------

const std::string& Node::getName() const {
    static const std::string kNone;
    return name_ ? *name_->name : kNone;
}

void Node::setName(const std::string& name) {
    if (name == getName()) return;
    unlistName();
    listName(name);
}

void Node::listName(const std::string& name) {
    if (name.empty()) return;
    auto it = namedNodes().try_emplace(name).first;
    it->second.name = &it->first;
    name_ = &it->second;
    nameSlot_ = static_cast<std::uint32_t>(name_->nodes.size());
    name_->nodes.push_back(this);
}

void Node::unlistName() {
    if (!name_) return;
    std::vector<Node*>& same = name_->nodes;
    assert(nameSlot_ < same.size() && same[nameSlot_] == this);
    same[nameSlot_] = same.back();
    same[nameSlot_]->nameSlot_ = nameSlot_;
    same.pop_back();
    if (same.empty()) namedNodes().erase(namedNodes().find(*name_->name));
    name_ = nullptr;
}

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
    if (!family_) family_ = std::make_unique<Family>();
    family_->children.emplace_back(child);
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
    std::vector<RefPtr<Node>>& children = family_->children;
    auto it = std::find_if(children.rbegin(), children.rend(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    return it == children.rend() ? children.end() : std::next(it).base();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = findChild(child);
    if (it == family_->children.end()) return;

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
    if (it != family_->children.end()) {
        takeFromOrder(child);
        family_->children.erase(it);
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
    if (!family_) return;
    const bool nested = clearingChildren_;
    clearingChildren_ = true;
    family_->sorted.clear();
    family_->settled = 0;
    while (!family_->children.empty()) removeChild(family_->children.back().get(), true);
    clearingChildren_ = nested;
    if (!nested) rebuildOrder();
}

void Node::rebuildOrder() {
    std::vector<Node*>& sorted = family_->sorted;
    sorted.clear();
    for (const RefPtr<Node>& c : family_->children) sorted.push_back(c.get());
    std::sort(sorted.begin(), sorted.end(), drawnBefore);
    family_->settled = static_cast<std::uint32_t>(sorted.size());
}

// The drawing order is kept as children come, go and change z, never sorted
// again as a whole. A child that arrives (or changes z) is newer than every
// sibling, so it waits at the end until the order is next read; then a few
// arrivals are each put after the last sibling of their z or lower, and many
// are ordered by z among themselves and merged in: linear in the children,
// however many came.
void Node::placeInOrder(Node* child) {
    if (clearingChildren_) return;
    family_->sorted.push_back(child);
}

void Node::takeFromOrder(Node* child) {
    if (clearingChildren_ || !family_) return;
    std::vector<Node*>& sorted = family_->sorted;
    for (std::size_t i = sorted.size(); i-- > family_->settled;) {
        if (sorted[i] != child) continue;
        sorted.erase(sorted.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    const auto settledEnd = sorted.begin() + family_->settled;
    auto it = std::lower_bound(sorted.begin(), settledEnd, child, drawnBefore);
    if (it != settledEnd && *it == child) {
        sorted.erase(it);
        --family_->settled;
    }
}

void Node::settleOrder() const {
    std::vector<Node*>& sorted = family_->sorted;
    const std::size_t settled = family_->settled;
    const std::size_t all = sorted.size();
    if (settled == all) return;
    if (all - settled <= kFewArrivals) {
        for (std::size_t i = settled; i < all; ++i) {
            const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(i);
            const auto place = std::upper_bound(sorted.begin(), at, (*at)->localZ_,
                                                [](int z, const Node* n) { return z < n->localZ_; });
            std::rotate(place, at, at + 1);
        }
    } else {
        const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(settled);
        std::stable_sort(mid, sorted.end(),
                         [](const Node* l, const Node* r) { return l->localZ_ < r->localZ_; });
        if (settled > 0 && drawnBefore(*mid, *(mid - 1)))
            std::inplace_merge(sorted.begin(), mid, sorted.end(), drawnBefore);
    }
    family_->settled = static_cast<std::uint32_t>(all);
}

const std::vector<Node*>& Node::getSortedChildren() const {
    if (!family_) return kNoOrder;
    settleOrder();
    return family_->sorted;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    return family_ ? family_->children : kNoChildren;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& c : getChildren())
        if (c->getName() == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& c : getChildren())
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

// ---- drawing order and names ----------------------------------------------------

bool isDrawnBefore(const Node* a, const Node* b) {
    if (a == b) return false;
    int depthA = 0, depthB = 0;
    for (const Node* n = a->getParent(); n; n = n->getParent()) ++depthA;
    for (const Node* n = b->getParent(); n; n = n->getParent()) ++depthB;
    // Up to one depth, remembering the last node below it on each path.
    const Node* belowA = nullptr;
    const Node* belowB = nullptr;
    for (; depthA > depthB; --depthA) {
        belowA = a;
        a = a->getParent();
    }
    for (; depthB > depthA; --depthB) {
        belowB = b;
        b = b->getParent();
    }
    // One is an ancestor of the other: the descendant comes before it when
    // its branch has a negative z.
    if (a == b) return belowB ? belowB->getLocalZOrder() >= 0 : belowA->getLocalZOrder() < 0;
    while (a->getParent() != b->getParent()) {
        a = a->getParent();
        b = b->getParent();
    }
    assert(a->getParent() && "isDrawnBefore: the nodes are in two graphs");
    return drawnBefore(a, b);
}

std::vector<Node*> findNamed(const Node* root, const std::string& name) {
    std::vector<Node*> found;
    if (!root) return found;
    if (name.empty()) {
        walkUnnamed(const_cast<Node*>(root), found);
    } else {
        auto it = namedNodes().find(name);
        if (it == namedNodes().end()) return found;
        for (Node* n : it->second.nodes)
            if (isUnder(n, root)) found.push_back(n);
    }
    std::sort(found.begin(), found.end(), isDrawnBefore);
    return found;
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
    if (!family_ || family_->children.empty()) return;
    const std::vector<Node*> nodes = snapshot(family_->children);
    const Scheduler& work = *scheduler();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        prefetchWalk(nodes, i, work);
        Node* c = nodes[i];
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    scheduler()->pauseTarget(this);
    if (!family_ || family_->children.empty()) return;
    const std::vector<Node*> nodes = snapshot(family_->children);
    const Scheduler& work = *scheduler();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        prefetchWalk(nodes, i, work);
        Node* c = nodes[i];
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

void Node::cleanup() {
    scheduler()->unscheduleAllForTarget(this);
    Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    if (!family_ || family_->children.empty()) return;
    const std::vector<Node*> nodes = snapshot(family_->children);
    const Scheduler& work = *scheduler();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        prefetchWalk(nodes, i, work);
        Node* c = nodes[i];
        if (c->parent_ == this) c->cleanup();
    }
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
