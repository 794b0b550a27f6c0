// Node life: the frame's release point, entering and leaving the running
// scene, cleanup on removal, and the observers that see overlay layers come
// and go.

#include "engine/headless.h"
#include "node_test_support.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::kFixtureDir;

namespace {

// A layer that records its destruction and how often it entered and left.
class Tracked : public Layer {
public:
    // `destroyed` (may be null) must outlive the layer.
    static Tracked* create(bool* destroyed) {
        // The object's first reference goes to the autorelease pool, so a layer nobody adds or
        // retains lasts only until the next drain. The flag's address is stored before anything
        // else can drop the object.
        auto* t = new Tracked();
        t->destroyed_ = destroyed;
        t->init();
        t->autorelease();
        return t;
    }
    ~Tracked() override {
        if (destroyed_) *destroyed_ = true;
    }
    void onEnter() override {
        Layer::onEnter();
        ++entered;
    }
    void onExit() override {
        ++exited;
        Layer::onExit();
    }
    // A member function that removes its own object and then keeps using it.
    std::string removeSelfAndReadName() {
        // Dropping the parent's reference may take away the last one; reading the name afterwards
        // works only because destruction waits for the drain.
        removeFromParent();
        return getName();
    }
    int entered = 0;
    int exited = 0;

private:
    Tracked() = default;
    bool* destroyed_ = nullptr;
};

// ---- the release point ------------------------------------------------------

TEST_F(EngineTest, ANodeCreatedButNeverAddedIsDestroyedAtTheReleasePoint) {
    bool destroyed = false;
    Tracked::create(&destroyed);
    // A lower bound, because the count covers the whole pool and not just this layer.
    EXPECT_GE(detail::autoreleasePoolSize(), 1u);
    EXPECT_FALSE(destroyed);
    detail::drainAutoreleasePool();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(detail::autoreleasePoolSize(), 0u);
}

TEST_F(EngineTest, ANodeRemovingItselfLivesUntilTheReleasePoint) {
    bool destroyed = false;
    Node* parent = Node::create();
    // Without this reference the drain below would destroy the parent too, and its child with it.
    parent->retain();
    Tracked* t = Tracked::create(&destroyed);
    parent->addChild(t, 0, "overlay");
    // Takes away the pool's reference, so the parent's is the only one left, hence the count of 1.
    detail::drainAutoreleasePool();
    ASSERT_FALSE(destroyed);
    ASSERT_EQ(t->getReferenceCount(), 1u);

    // The parent held the sole reference here, so this call fails, or reads a dead object, if
    // removal destroys at once instead of leaving that to the drain.
    EXPECT_EQ(t->removeSelfAndReadName(), "overlay");
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(parent->getChildByName("overlay"), nullptr);
    EXPECT_EQ(t->getParent(), nullptr);
    detail::drainAutoreleasePool();
    EXPECT_TRUE(destroyed);
    parent->release();
}

TEST_F(EngineTest, ANodeMovedToAnotherParentBeforeTheReleasePointSurvives) {
    bool destroyed = false;
    Node* from = Node::create();
    Node* to = Node::create();
    from->retain();
    to->retain();
    Tracked* t = Tracked::create(&destroyed);
    from->addChild(t);
    detail::drainAutoreleasePool();
    // The old parent's reference was the only one. The node must last from here to the next line,
    // where the new parent takes its own reference before the drain comes.
    from->removeChild(t, false);
    to->addChild(t);
    detail::drainAutoreleasePool();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(t->getParent(), to);
    // No drain is needed here: the test's reference is the parent's last, so parent and child go
    // at once.
    to->release();
    EXPECT_TRUE(destroyed) << "the last owner let go";
    from->release();
}

TEST_F(EngineTest, ChildrenDieWithTheirParent) {
    bool parentGone = false, childGone = false;
    Tracked* parent = Tracked::create(&parentGone);
    // Both objects sit in the pool, and the child has a second reference from its parent. One
    // drain must bring down both.
    parent->addChild(Tracked::create(&childGone));
    detail::drainAutoreleasePool();
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

// ---- in the running scene ---------------------------------------------------

headless::HarnessOptions fixtureOptions() {
    headless::HarnessOptions o;
    o.assetDir = kFixtureDir;
    return o;
}

class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene goes on the stage with the level already in it, so nodes that a test adds
        // under the level join a running graph.
        Scene* scene = Scene::create();
        level = Layer::create();
        level->setName("Level");
        scene->addChild(level);
        h.runScene(scene);
    }
    // Built together with the fixture object, before SetUp runs, so the engine is ready when SetUp
    // creates nodes.
    headless::Harness h{fixtureOptions()};
    // Not owned here; the running scene keeps it alive.
    Layer* level = nullptr;
};

TEST_F(RunningSceneTest, AddingUnderARunningNodeEntersTheWholeSubtree) {
    Tracked* overlay = Tracked::create(nullptr);
    Node* child = Node::create();
    Node* grandchild = Node::create();
    overlay->addChild(child);
    child->addChild(grandchild);
    // The subtree is put together off the stage, so nothing in it may run until its top is added
    // to the level.
    EXPECT_FALSE(grandchild->isRunning());

    level->addChild(overlay, 100);
    EXPECT_EQ(overlay->entered, 1);
    for (Node* n : {static_cast<Node*>(overlay), child, grandchild}) EXPECT_TRUE(n->isRunning());

    // A node added inside the running subtree enters at once too.
    Node* late = Node::create();
    grandchild->addChild(late);
    EXPECT_TRUE(late->isRunning());

    overlay->removeFromParent();
    EXPECT_EQ(overlay->exited, 1);
    // No frame is advanced between the removal and these reads, so the nodes have not reached a
    // release point and can still be asked.
    for (Node* n : {static_cast<Node*>(overlay), child, grandchild, late}) EXPECT_FALSE(n->isRunning());
}

TEST_F(RunningSceneTest, ALayerRemovedByItsOwnTouchHandlerIsDestroyedOnlyAfterTheHandler) {
    // destroyedInHandler starts as true, so a handler that never runs cannot pass for one that
    // found the layer alive.
    bool destroyed = false, destroyedInHandler = true, called = false;
    Tracked* popup = Tracked::create(&destroyed);
    level->addChild(popup, 100);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        called = true;
        popup->removeFromParent();
        // Still a whole object: its members can be read.
        destroyedInHandler = destroyed || popup->getTag() != -1;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popup);

    // The tap returns after a release point has passed, which is why the flag can be checked
    // straight away. Inside the handler the same flag must still be false.
    h.tap(Vec2(384, 512));
    EXPECT_TRUE(called);
    EXPECT_FALSE(destroyedInHandler);
    EXPECT_TRUE(destroyed) << "released at the frame's release point";
}

TEST_F(RunningSceneTest, RemovalCleansUpSchedulesActionsAndListeners) {
    Node* node = Node::create();
    level->addChild(node);
    int fired = 0, touched = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    // Longer than the whole test, so the action count can drop to 0 only through the cleanup and
    // not by the action ending.
    node->runAction(DelayTime::create(2.0f));
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch, then returns true through the comma operator to claim it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touched, true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    ASSERT_TRUE(node->isScheduled("later"));
    ASSERT_EQ(node->getNumberOfRunningActions(), 1u);

    // Keeps the node alive between its removal and its return to the level.
    node->retain();
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("later"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Putting the node back tells cleanup from a mere pause: paused work would go on now, and the
    // 1.0 s below is twice the 0.5 s that the timer needs.
    level->addChild(node);
    h.tap(Vec2(10, 10));
    h.advance(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(touched, 0);
    node->release();
}

TEST_F(RunningSceneTest, RemovalWithoutCleanupPausesWorkUntilTheNodeIsBack) {
    Node* node = Node::create();
    node->retain();
    level->addChild(node);
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    h.advance(0.25);
    // The false asks for no cleanup: the timer stays registered with 0.25 s of its 0.5 s used up,
    // and the second spent outside must not count.
    level->removeChild(node, false);
    h.advance(1.0);
    EXPECT_EQ(fired, 0) << "paused while out of the scene";
    EXPECT_TRUE(node->isScheduled("later"));
    level->addChild(node);
    // 0.25 + 0.3 = 0.55 s is past the delay of 0.5 s. A timer that began afresh on the return
    // would still have 0.2 s to go, so this also shows that the elapsed time is kept.
    h.advance(0.3);
    EXPECT_EQ(fired, 1);
    node->release();
}

TEST_F(RunningSceneTest, WorkOfANodeOutsideTheSceneWaitsUntilItIsAdded) {
    Node* node = Node::create();
    node->retain();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    node->runAction(DelayTime::create(0.5f));
    // Twice the delay of both the timer and the action, so either would have finished if time
    // outside the scene counted.
    h.advance(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    level->addChild(node);
    h.advance(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

// Writes each event as a sign and the layer's name into one list, so a single comparison checks
// which events came, how many and in what order.
struct LayerWatcher : SceneObserver {
    void layerAdded(Node* layer) override { events.push_back("+" + layer->getName()); }
    void layerRemoved(Node* layer) override { events.push_back("-" + layer->getName()); }
    std::vector<std::string> events;
};

TEST_F(RunningSceneTest, ObserversSeeLayersComeAndGoInTheRunningSceneOnly) {
    LayerWatcher watcher;
    Director::getInstance()->addObserver(&watcher);
    Tracked* popup = Tracked::create(nullptr);
    popup->setName("Exitpopup");
    Layer* plain = Layer::create();
    plain->setName("LevelDone");
    Node* notALayer = Node::create();
    notALayer->setName("node");
    Sprite* sprite = Sprite::create("pic_40x30.png");
    sprite->setName("sprite");

    // This scene is never run, so a layer leaving it must not be reported. It is retained because
    // nothing else owns it.
    Scene* offstage = Scene::create();
    offstage->retain();
    Layer* elsewhere = Layer::create();
    elsewhere->setName("elsewhere");
    offstage->addChild(elsewhere);

    level->addChild(popup, 100);
    level->addChild(plain, 100);
    level->addChild(notALayer);
    level->addChild(sprite);
    popup->removeFromParent();
    sprite->removeFromParent();
    elsewhere->removeFromParent();
    // The plain node and the sprite are missing because they are not layers, and "elsewhere"
    // because its scene is not running. "LevelDone" has no removal since it is still in the level.
    const std::vector<std::string> kExpected = {"+Exitpopup", "+LevelDone", "-Exitpopup"};
    EXPECT_EQ(watcher.events, kExpected);

    // The director was given the address of a local object, so it has to be taken back before the
    // watcher goes out of scope.
    Director::getInstance()->removeObserver(&watcher);
    offstage->release();
}

}  // namespace
