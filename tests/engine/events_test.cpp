// Touch and key dispatch: drawing order from the top, claiming with and
// without swallowing, disabled and re-enabled listeners, listeners and nodes
// that change under a dispatch, and the conversion of touch locations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless.h"

namespace engine {
namespace {

using headless::Harness;
using Phase = EventDispatcher::TouchPhase;

// Asks the Director on each call, so no reference is held over from one test's Harness to the
// next.
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

// A node that says when it is destroyed.
class Probe : public Node {
public:
    // The flag must outlive the node, since the destructor writes through the pointer. The node is
    // autoreleased, so a Probe that no parent holds is destroyed at the next release point.
    static Probe* create(bool* destroyed) {
        auto* p = new Probe();
        p->init();
        p->destroyed_ = destroyed;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

// Each test starts with a running scene that holds one layer, because listeners of nodes that are
// not running get nothing. The tests hang nodes and listeners on the layer, send input through the
// harness, step a frame and compare the log with the expected calls in order.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
    }

    // A listener on `node` that logs "name:phase" and claims when `claim`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true) {
        auto* l = EventListenerTouchOneByOne::create();
        // Name and claim are captured by value because the handler runs long after listen has
        // returned. The returned value decides whether this listener gets the later phases of the
        // touch.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        // The node gives the listener its place in the order and also its lifetime: when the node
        // goes, the listener goes with it.
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // Swapping leaves the log empty, so each check sees only the calls made since the last one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    Harness h;
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// ---- order and claiming -----------------------------------------------------------

TEST_F(EventsTest, TheNodeDrawnLastGetsTheTouchFirst) {
    Node* low = child(layer, -1);  // drawn before the layer
    Node* first = child(layer, 0);
    Node* high = child(layer, 5);
    Node* second = child(layer, 0);  // same z, later arrival: above `first`
    Node* nested = child(first, 1);  // above `first`, below `second`
    // All decline and none swallows, so the touch visits every one and the log shows the full
    // order. Drawing goes low, layer, first, nested, second, high: children with a negative z come
    // before their parent, the others after it by z and then by arrival. Touches run through that
    // order backwards.
    listen(low, "low", false);
    listen(layer, "layer", false);
    listen(first, "first", false);
    listen(high, "high", false);
    listen(second, "second", false);
    listen(nested, "nested", false);
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(),
              (Log{"high:began", "second:began", "nested:began", "first:began", "layer:began", "low:began"}));
}

TEST_F(EventsTest, OfSeveralListenersOnOneNodeTheLastRegisteredGoesFirst) {
    // On a single node the drawing order cannot decide, so the order of registration does, again
    // with the latest first.
    listen(layer, "a", false);
    listen(layer, "b", false);
    listen(layer, "c", false);
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(), (Log{"c:began", "b:began", "a:began"}));
}

TEST_F(EventsTest, ChangingZReordersTheListeners) {
    Node* a = child(layer, 0);
    Node* b = child(layer, 0);
    listen(a, "a", false);
    listen(b, "b", false);
    a->setLocalZOrder(0);  // a new arrival: now above b
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(), (Log{"a:began", "b:began"}));
}

TEST_F(EventsTest, TheOrderFollowsEveryChangeMadeBetweenTouches) {
    Node* a = child(layer, 0);
    Node* b = child(layer, 0);
    listen(a, "a", false);
    listen(b, "b", false);
    // A complete touch, down and up, so that the next call starts a fresh one with the same id.
    // Nobody claims it, so only the began calls are logged.
    auto touch = [this] {
        h.touchDown(Vec2(1, 1));
        h.step();
        h.touchUp(Vec2(1, 1));
        h.step();
        return take();
    };
    EXPECT_EQ(touch(), (Log{"b:began", "a:began"}));
    a->setLocalZOrder(0);
    EXPECT_EQ(touch(), (Log{"a:began", "b:began"})) << "a z change";
    Node* c = child(b, -1);  // under b and a, drawn before b
    listen(c, "c", false);
    EXPECT_EQ(touch(), (Log{"a:began", "b:began", "c:began"})) << "a node added";
    // The child moves with its parent: c keeps its z of -1 but now comes before a, because all of
    // b's branch is drawn above a.
    b->setLocalZOrder(3);
    EXPECT_EQ(touch(), (Log{"b:began", "c:began", "a:began"})) << "its parent raised";
    b->removeChild(c);
    EXPECT_EQ(touch(), (Log{"b:began", "a:began"})) << "a node removed";
    // An added node and a removed one with no touch between them, so a single new ordering has to
    // take in both changes.
    Node* d = child(a, 0);
    listen(d, "d", false);
    layer->removeChild(b);
    EXPECT_EQ(touch(), (Log{"d:began", "a:began"})) << "both at once";
}

TEST_F(EventsTest, DuringAFadeTheIncomingScenesListenersComeBeforeTheOutgoingOnes) {
    // The dispatcher is off while a fade runs, unless a scene made meanwhile
    // turns it on again: then both scenes are running and the new one, drawn
    // over the old, gets the touch first.
    Node* old = child(layer, 5);
    listen(old, "old", false);
    listen(layer, "oldLayer", false);
    Scene* next = Scene::create();
    Layer* nextLayer = Layer::create();
    next->addChild(nextLayer);
    Node* low = Node::create();
    nextLayer->addChild(low, -1);
    listen(nextLayer, "new", false);
    listen(low, "newLow", false);
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, next));
    // This frame starts the fade, which turns the dispatcher off. Enabling it before this step
    // would have no effect on the touch below. The fade lasts 1 second, so it is still running
    // when the touch comes.
    h.step();
    dispatcher().setEnabled(true);
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(), (Log{"new:began", "newLow:began", "old:began", "oldLayer:began"}));
}

TEST_F(EventsTest, EveryListenerGetsTheBeganButOnlyClaimersGetMovesAndTheEnd) {
    Node* top = child(layer, 2);
    Node* bottom = child(layer, 1);
    listen(top, "top", true);
    listen(bottom, "bottom", false);
    listen(layer, "layer", true);
    // One step is enough for all three events, which arrive in the order they were sent. The
    // bottom listener declined, so it is missing from the moves and the end.
    h.touchDown(Vec2(1, 1));
    h.touchMove(Vec2(2, 2));
    h.touchUp(Vec2(3, 3));
    h.step();
    EXPECT_EQ(take(), (Log{"top:began", "bottom:began", "layer:began", "top:moved", "layer:moved",
                           "top:ended", "layer:ended"}));
    // The touch is over: a move of the same id reaches no one.
    h.touchMove(Vec2(4, 4));
    h.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(EventsTest, TwoFingersAreClaimedSeparately) {
    Node* a = child(layer, 1);
    auto* la = EventListenerTouchOneByOne::create();
    la->onTouchBegan = [this](Touch* t, Event*) {
        log.push_back("a:began" + std::to_string(t->getId()));
        // Only the finger with id 1 is claimed. The claim is kept per touch and not per listener,
        // so the move of finger 0 is not passed on although the same listener has claimed the
        // other finger.
        return t->getId() == 1;
    };
    la->onTouchMoved = [this](Touch* t, Event*) { log.push_back("a:moved" + std::to_string(t->getId())); };
    dispatcher().addEventListenerWithSceneGraphPriority(la, a);
    h.touchDown(Vec2(1, 1), 0);
    h.touchDown(Vec2(1, 1), 1);
    h.touchMove(Vec2(2, 2), 0);
    h.touchMove(Vec2(2, 2), 1);
    h.step();
    EXPECT_EQ(take(), (Log{"a:began0", "a:began1", "a:moved1"}));
}

// ---- swallowing --------------------------------------------------------------------

TEST_F(EventsTest, ASwallowingListenerThatClaimsKeepsTheTouchFromTheListenersBelowIt) {
    struct Case {
        const char* name;
        bool swallows, claims, removesItself;
        Log expected;
    };
    // The listener called above sits higher than the popup, so it has had the touch before the
    // popup can swallow it, and it gets the end in each case. Only the one below is cut off, and
    // only when the popup both swallows and claims: a swallowing popup that declines lets the
    // touch through.
    const Case cases[] = {
        {"not swallowing",
         false,
         true,
         false,
         {"above:began", "popup:began", "below:began", "above:ended", "popup:ended", "below:ended"}},
        {"swallowing", true, true, false, {"above:began", "popup:began", "above:ended", "popup:ended"}},
        {"swallowing, declining",
         true,
         false,
         false,
         {"above:began", "popup:began", "below:began", "above:ended", "below:ended"}},
        // A popup that closes itself on the touch still keeps it.
        {"swallowing, gone in its own handler",
         true,
         true,
         true,
         {"above:began", "popup:began", "above:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the nodes of the case before, and their listeners with them, out of the scene.
        // Otherwise they would answer the tap too.
        layer->removeAllChildren();
        Node* below = child(layer, 0);
        Node* popup = child(layer, 100);
        Node* above = child(layer, 101);
        listen(below, "below", true);
        listen(above, "above", true);
        auto* l = listen(popup, "popup", c.claims);
        l->setSwallowTouches(c.swallows);
        if (c.removesItself) {
            // Replaces the handler that listen installed. The popup leaves the scene while it is
            // being called, so it never sees the end of the touch, but its true still counts: the
            // listener below gets neither the began nor the end.
            l->onTouchBegan = [this, popup](Touch*, Event*) {
                log.push_back("popup:began");
                popup->removeFromParent();
                return true;
            };
        }
        h.tap(Vec2(1, 1));
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(EventsTest, ADragClaimedBeforeASwallowingListenerAppearsAboveItRunsToItsEnd) {
    // The level claims the drag before the popup exists. Swallowing is settled when a touch
    // begins, so a popup that appears later, even on top, does not cut off a drag already under
    // way.
    listen(layer, "level", true);
    h.touchDown(Vec2(1, 1));
    h.step();
    auto* popup = listen(child(layer, 100), "popup", true);
    popup->setSwallowTouches(true);
    h.touchMove(Vec2(2, 2));
    h.touchUp(Vec2(3, 3));
    h.step();
    EXPECT_EQ(take(), (Log{"level:began", "level:moved", "level:ended"}));
    // A new touch is the popup's alone.
    h.tap(Vec2(4, 4));
    EXPECT_EQ(take(), (Log{"popup:began", "popup:ended"}));
}

// ---- enabled and running -------------------------------------------------------------

TEST_F(EventsTest, ADisabledListenerGetsNothingAndReEnabledGetsTheRestOfItsTouch) {
    auto* l = listen(layer, "l", true);
    h.touchDown(Vec2(1, 1));
    h.step();
    // Disabling holds back the move to (2, 2), and that move is not delivered later: only one
    // moved is logged for the two sent. The claim itself survives, so the listener gets the rest
    // once it is enabled again.
    l->setEnabled(false);
    h.touchMove(Vec2(2, 2));
    h.step();
    l->setEnabled(true);
    h.touchMove(Vec2(3, 3));
    h.touchUp(Vec2(3, 3));
    h.step();
    EXPECT_EQ(take(), (Log{"l:began", "l:moved", "l:ended"}));

    // A touch that begins while the listener is disabled never reaches it at all.
    l->setEnabled(false);
    h.tap(Vec2(5, 5));
    EXPECT_TRUE(take().empty());
}

TEST_F(EventsTest, AListenerWhoseNodeIsNotRunningGetsNothing) {
    Node* loose = Node::create();  // never added
    listen(loose, "loose");
    Node* removed = child(layer, 0);
    listen(removed, "removed");
    // Without the cleanup the listener stays registered, so it is the node not running that keeps
    // the tap away.
    removed->removeFromParentAndCleanup(false);  // leaves the scene, keeps its listener
    EXPECT_TRUE(removed->isRunning() == false);
    h.tap(Vec2(1, 1));
    EXPECT_TRUE(take().empty());
}

TEST_F(EventsTest, ADisabledDispatcherDropsEventsRatherThanQueueingThem) {
    listen(layer, "l");
    dispatcher().setEnabled(false);
    h.touchDown(Vec2(1, 1));
    h.step();
    dispatcher().setEnabled(true);
    // If the touch had been kept while the dispatcher was off, it would arrive in this frame. The
    // move that follows also reaches no one, because the touch was never claimed.
    h.step();
    h.touchMove(Vec2(2, 2));
    h.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(EventsTest, AListenerGoesWithItsNodeWhenTheNodeDiesWithoutACleanup) {
    // A node that never entered the graph, or a scene asked for and replaced
    // before it ran, is destroyed without a cleanup.
    bool destroyed = false;
    Probe* loose = Probe::create(&destroyed);
    EventListenerTouchOneByOne* l = listen(loose, "loose");
    // Keeps the listener alive after its node has gone, so that isRegistered can still be read.
    // The release at the end gives this reference back; the same goes for d.
    l->retain();
    Scene* dropped = Scene::create();
    Layer* droppedLayer = Layer::create();
    dropped->addChild(droppedLayer);
    EventListenerTouchOneByOne* d = listen(droppedLayer, "dropped");
    d->retain();
    Director::getInstance()->replaceScene(dropped);
    // Comes before any step, so the scene asked for just above never gets to run.
    Director::getInstance()->replaceScene(Scene::create());
    h.step();
    // An ASSERT because the checks after it mean something only once the node has really been
    // destroyed.
    ASSERT_TRUE(destroyed);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_FALSE(d->isRegistered());
    // The fixture's own scene and layer belong to the scene that was replaced, so the new listener
    // goes on the one now running.
    listen(h.scene(), "new scene", true);
    h.tap(Vec2(1, 1));  // reads no freed node
    EXPECT_EQ(take(), (Log{"new scene:began", "new scene:ended"}));
    l->release();
    d->release();
}

// ---- changes during a dispatch -----------------------------------------------------------

TEST_F(EventsTest, AListenerAddedDuringADispatchJoinsFromTheNextEvent) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("outer:began");
        // True only for the first began. On the second touch the late listener, registered last on
        // the same node, goes first and logs, so the size is already 2 here and no further
        // listener is added.
        if (log.size() == 1) listen(layer, "late", true);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    // The late listener is registered during the down, so it misses that event. The up does not
    // reach it either, because it has claimed nothing.
    h.touchDown(Vec2(1, 1));
    h.touchUp(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(), (Log{"outer:began"}));
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(), (Log{"late:began", "outer:began"}));
}

TEST_F(EventsTest, AListenerRemovedOrDisabledByAnEarlierHandlerIsSkippedAndTheRestStillGetTheEvent) {
    Node* top = child(layer, 3);
    Node* middle = child(layer, 2);
    Node* lower = child(layer, 1);
    EventListenerTouchOneByOne* middleListener = nullptr;
    EventListenerTouchOneByOne* lowerListener = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    // Captures by reference, since both listener pointers are still null here and are set only
    // after this handler has been registered.
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top:began");
        // Two ways of dropping out while the same began is under way: the middle listener is
        // removed and the lower one disabled. Both come later in the order, so the dispatcher has
        // to look at their state when their turn comes, and the layer after them must still be
        // reached.
        dispatcher().removeEventListener(middleListener);
        lowerListener->setEnabled(false);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, top);
    middleListener = listen(middle, "middle");
    lowerListener = listen(lower, "lower");
    listen(layer, "layer", false);
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_EQ(take(), (Log{"top:began", "layer:began"}));
}

TEST_F(EventsTest, APopupThatClosesItselfOnATapLetsTheLevelUnderItSeeTheSameTap) {
    Layer* popup = Layer::create();
    layer->addChild(popup, 100);
    auto* l = EventListenerTouchOneByOne::create();
    // Claims without logging, which is why the expected log has no began for the popup. It does
    // not swallow, so the level claims the same touch.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [this, popup](Touch*, Event*) {
        log.push_back("popup:ended");
        // Removes the popup while the end is being handed out. The level's claim is its own, so
        // its end still follows.
        popup->removeFromParent();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, popup);
    listen(layer, "level", true);
    h.tap(Vec2(1, 1));
    EXPECT_EQ(take(), (Log{"level:began", "popup:ended", "level:ended"}));
}

TEST_F(EventsTest, ANodeRemovedInsideItsOwnHandlerIsDestroyedOnlyAfterTheHandler) {
    bool destroyed = false;
    Probe* probe = Probe::create(&destroyed);
    layer->addChild(probe);
    bool aliveInside = false;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, probe](Touch*, Event*) {
        // Takes the node from its parent while the node's own listener is running. The lines after
        // it still use the node, so it must not be destroyed before the handler returns.
        probe->removeFromParent();
        aliveInside = !destroyed && probe->getParent() == nullptr;
        probe->setName("still here");
        return true;
    };
    l->onTouchEnded = [this](Touch*, Event*) { log.push_back("probe:ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, probe);
    h.touchDown(Vec2(1, 1));
    h.step();
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(destroyed);  // at the frame's release point
    // The listener left with its node, so the end goes nowhere even though the began was claimed.
    h.touchUp(Vec2(1, 1));
    h.step();
    EXPECT_TRUE(take().empty());
}

// A listener that says when it is destroyed.
class TrackedListener : public EventListenerTouchOneByOne {
public:
    // The flag must not be null and must outlive the listener: the destructor writes through it
    // without a test, unlike the one in Probe.
    static TrackedListener* create(bool* destroyed) {
        auto* l = new TrackedListener();
        l->destroyed_ = destroyed;
        l->autorelease();
        return l;
    }
    ~TrackedListener() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(EventsTest, AListenerRemovedWithItsNodeOutsideADispatchLivesUntilTheCallBackReturns) {
    // A layer's call-back removes the layer and then still switches its own
    // touch listener off, as the game's TouchOff does through a plain pointer.
    Node* overlay = child(layer, 100);
    bool destroyed = false;
    TrackedListener* l = TrackedListener::create(&destroyed);
    dispatcher().addEventListenerWithSceneGraphPriority(l, overlay);
    bool aliveAfterRemoval = false;
    overlay->scheduleOnce(
        [&, overlay, l](float) {
            // Unregisters the listener along with its node. No touch is being dispatched at this
            // moment, so the listener cannot depend on a running dispatch to stay alive for the
            // setEnabled call below.
            overlay->removeFromParent();
            aliveAfterRemoval = !destroyed && !l->isRegistered();
            l->setEnabled(false);
        },
        0.1f, "close");
    h.advance(0.1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed) << "released at the frame's release point";
}

// ---- locations and keys --------------------------------------------------------------------

struct LocationCase {
    Size frame;
    // Pixels of the frame with y counted downwards from the top; the design point beside it counts
    // y upwards from the bottom.
    Vec2 view;
    Vec2 design;
};

// Does not build on EventsTest, because the frame size has to be known when the Harness is
// constructed and that fixture already has one.
class TouchLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(TouchLocationTest, LocationsAreConvertedFromViewPixelsToDesignPoints) {
    const LocationCase c = GetParam();
    headless::HarnessOptions options;
    options.frameSize = c.frame;
    Harness h(options);
    Scene* scene = Scene::create();
    h.runScene(scene);
    // Lies outside the expected points, so the test fails if the handler is never called.
    Vec2 seen(-1, -1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = t->getLocation();
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, scene);
    h.touchDownView(c.view);
    h.step();
    EXPECT_FLOAT_EQ(seen.x, c.design.x);
    EXPECT_FLOAT_EQ(seen.y, c.design.y);
}

// The design is 768 x 1024. On a 384 x 512 frame each pixel is two points: (100, 100) gives x =
// 200 and y = 1024 - 200 = 824. In the last case x is halved while y is not scaled: 1536 gives
// 768, and 1024 gives 1024 - 1024 = 0.
INSTANTIATE_TEST_SUITE_P(Screens, TouchLocationTest,
                         ::testing::Values(LocationCase{{768, 1024}, {0, 0}, {0, 1024}},
                                           LocationCase{{768, 1024}, {100, 24}, {100, 1000}},
                                           LocationCase{{384, 512}, {100, 100}, {200, 824}},
                                           LocationCase{{1080, 2340}, {540, 1170}, {384, 512}},
                                           LocationCase{{1536, 1024}, {1536, 1024}, {768, 0}}));

TEST_F(EventsTest, KeyReleasesGoToEnabledKeyboardListenersOfRunningNodes) {
    auto keys = [this](Node* node, const std::string& name) {
        auto* k = EventListenerKeyboard::create();
        k->onKeyReleased = [this, name](KeyCode key, Event*) {
            log.push_back(name + (key == KeyCode::Back ? ":back" : ":other"));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(k, node);
        return k;
    };
    // Four listeners, of which one may answer: the others are disabled, on a node that was never
    // added, or listening for touches instead of keys.
    keys(layer, "layer");
    auto* off = keys(child(layer, 1), "off");
    off->setEnabled(false);
    keys(Node::create(), "loose");
    listen(layer, "touch");
    h.backKey();
    EXPECT_EQ(take(), (Log{"layer:back"}));
    dispatcher().setEnabled(false);
    h.backKey();
    EXPECT_TRUE(take().empty());
}

// ---- a host's layer over the game ---------------------------------------------------

TEST_F(EventsTest, WhatAHostLayerTakesNeverReachesTheGameAndItRunsAfterEveryFrame) {
    listen(layer, "game");
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [this](KeyCode, Event*) { log.push_back("game:back"); };
    dispatcher().addEventListenerWithSceneGraphPriority(k, layer);
    // The host's call-backs read this by reference, so changing it later switches them from taking
    // input to declining it without setting them again.
    bool taking = true;
    std::vector<std::string> host;
    h.takeTouch = [&](Phase phase, Vec2 at) {
        // The phase goes in as its number: a tap gives 0 for the down and 2 for the up. The casts
        // keep decimals out of the text.
        host.push_back(std::to_string(static_cast<int>(phase)) + "@" +
                       std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
        return taking;
    };
    h.takeBackKey = [&] { return taking; };
    int frames = 0;
    h.afterFrame = [&] { ++frames; };
    h.tap(Vec2(100, 200));  // two frames
    h.backKey();            // one
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(host, (std::vector<std::string>{"0@100,200", "2@100,200"}));  // design points
    EXPECT_EQ(frames, 3);
    // The call-backs stay in place but now return false, so the same tap and key must reach the
    // game in full.
    taking = false;
    h.tap(Vec2(100, 200));
    h.backKey();
    EXPECT_EQ(take(), (Log{"game:began", "game:ended", "game:back"}));
    // The call-backs hold references to locals of this test, while the harness belongs to the
    // fixture and lives longer. They are cleared before those locals go out of scope.
    h.takeTouch = nullptr;
    h.takeBackKey = nullptr;
    h.afterFrame = nullptr;
}

}  // namespace
}  // namespace engine
