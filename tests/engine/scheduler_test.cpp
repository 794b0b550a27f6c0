// One-shot timers and the scheduler's bookkeeping: due frames, re-arming a
// pending key, cancelling, waiting while paused, and changes made from inside
// a call-back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless.h"
#include "engine/scheduler.h"

namespace engine {
namespace {

using headless::Harness;

// Puts one bare node into a running scene and counts frames from that moment, so a test can state
// when something is due as delay times 60: half a second is frame 30. The tests move the clock
// themselves with h.step(), which makes these frame numbers exact.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.runScene(scene);
        // Read after runScene(), so that frames spent bringing the scene up are not counted in
        // frame().
        start = Director::getInstance()->getTotalFrames();
    }

    std::uint64_t frame() const { return Director::getInstance()->getTotalFrames() - start; }

    Harness h;
    // Not retained here: the scene holds it as a child, so the pointer is good for as long as the
    // scene keeps it.
    Node* node = nullptr;
    std::uint64_t start = 0;
};

// A delay in seconds and the frame, counted from the scheduling, on which the timer must fire.
struct DelayCase {
    float delay;
    std::uint64_t frame;
};

class TimerDueTest : public SchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

// Running 30 frames past the due one lets a repeat show up as a second entry, so the single
// comparison checks both the frame and that it came once.
TEST_P(TimerDueTest, AOneShotFiresOnceOnTheFirstFrameItIsDue) {
    std::vector<std::uint64_t> fired;
    node->scheduleOnce([&](float) { fired.push_back(frame()); }, GetParam().delay, "t");
    h.step(static_cast<int>(GetParam().frame) + 30);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{GetParam().frame});
    EXPECT_FALSE(node->isScheduled("t"));
}

// At 60 frames a second, 1.2 s is 72 frames. A delay of zero or of less than a frame waits for
// frame 1 instead of firing inside scheduleOnce(), and 5 s shows that 300 frame times add up
// without slipping by one.
INSTANTIATE_TEST_SUITE_P(Delays, TimerDueTest,
                         ::testing::Values(DelayCase{0.0f, 1}, DelayCase{0.01f, 1}, DelayCase{0.5f, 30},
                                           DelayCase{1.2f, 72}, DelayCase{2.0f, 120}, DelayCase{5.0f, 300}));

TEST_F(SchedulerTest, ReschedulingAPendingKeyRestartsItsWaitInsteadOfAddingASecond) {
    std::vector<std::pair<std::string, std::uint64_t>> fired;
    node->scheduleOnce([&](float) { fired.emplace_back("first", frame()); }, 1.0f, "k");
    h.step(30);
    EXPECT_TRUE(node->isScheduled("k"));
    // Set again at frame 30, the timer is due at 30 + 60 = 90. Had the first one survived, it
    // would have fired at 60, well within the 150 frames run.
    node->scheduleOnce([&](float) { fired.emplace_back("second", frame()); }, 1.0f, "k");
    h.step(120);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, "second");
    EXPECT_EQ(fired[0].second, 90u);
}

// A timer is identified by target and key together: "a" on two nodes makes two timers, and so do
// "a" and "b" on one. All three are due on frame 6.
TEST_F(SchedulerTest, DifferentKeysAndDifferentTargetsAreSeparateTimers) {
    Node* other = Node::create();
    node->addChild(other);
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "a");
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "b");
    other->scheduleOnce([&](float) { ++calls; }, 0.1f, "a");
    h.step(6);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, UnscheduleCancels) {
    bool fired = false;
    node->scheduleOnce([&](float) { fired = true; }, 0.5f, "k");
    h.step(10);
    node->unschedule("k");
    EXPECT_FALSE(node->isScheduled("k"));
    // Runs to frame 70, well past frame 30 where the cancelled timer was due.
    h.step(60);
    EXPECT_FALSE(fired);
}

TEST_F(SchedulerTest, ACallBackMayScheduleItsOwnKeyAgain) {
    std::vector<std::uint64_t> fired;
    std::function<void(float)> again = [&](float) {
        fired.push_back(frame());
        // Each new wait counts from the frame of the call-back that sets it, hence 30, 60, 90. The
        // third call sets nothing, and the 200 frames leave room for a wrong fourth at 120.
        if (fired.size() < 3) node->scheduleOnce(again, 0.5f, "loop");
    };
    node->scheduleOnce(again, 0.5f, "loop");
    h.step(200);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{30, 60, 90}));
}

TEST_F(SchedulerTest, ATimerSetByInputCountsFromThatFrame) {
    auto* listener = EventListenerTouchOneByOne::create();
    std::uint64_t touched = 0, fired = 0;
    listener->onTouchBegan = [&](Touch*, Event*) {
        touched = frame();
        node->scheduleOnce([&](float) { fired = frame(); }, 0.5f, "k");
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    h.touchDown(Vec2(10, 10));
    h.step(40);
    EXPECT_EQ(touched, 1u);
    // The touch arrives during frame 1, and the frame in which a timer is set does not count
    // towards its delay: 1 + 30 = 31, not 30.
    EXPECT_EQ(fired, 31u);
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheRunningSceneWaitAndStartWhenItEnters) {
    Node* outside = Node::create();
    std::uint64_t fired = 0;
    outside->scheduleOnce([&](float) { fired = frame(); }, 0.1f, "k");
    h.step(30);
    EXPECT_EQ(fired, 0u);
    EXPECT_TRUE(outside->isScheduled("k"));
    node->addChild(outside);
    h.step(10);
    // None of the 30 frames spent outside count: the wait of 6 frames begins when the node enters
    // at frame 30.
    EXPECT_EQ(fired, 36u);
}

TEST_F(SchedulerTest, ANodeThatLeavesTheSceneWithoutCleanupPausesAndResumesOnReturn) {
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    h.step(30);
    // Removal drops the parent's reference, so the test holds one of its own until addChild() has
    // taken the node back.
    child->retain();
    child->removeFromParentAndCleanup(false);
    h.step(60);
    // Half of the one-second move was done before the removal, and the 60 frames outside add
    // nothing to it.
    EXPECT_FLOAT_EQ(child->getPositionX(), 30.0f);
    node->addChild(child);
    child->release();
    h.step(30);
    EXPECT_FLOAT_EQ(child->getPositionX(), 60.0f);
}

TEST_F(SchedulerTest, RemovingANodeCancelsItsTimersAndActions) {
    Node* child = Node::create();
    node->addChild(child);
    bool fired = false;
    child->scheduleOnce([&](float) { fired = true; }, 0.2f, "k");
    child->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { fired = true; })}));
    h.step(2);
    // Timer and action are both due on frame 12, so a removal after 2 frames catches both still
    // waiting.
    child->removeFromParent();
    h.step(30);
    EXPECT_FALSE(fired);
}

TEST_F(SchedulerTest, ActionCallBacksOfAFrameRunBeforeItsTimers) {
    std::vector<std::string> order;
    // The timer is scheduled first although it must run second, so the result shows the order of
    // the two passes and not the order of the calls.
    node->scheduleOnce([&](float) { order.push_back("timer"); }, 0.5f, "k");
    node->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { order.push_back("action"); })}));
    h.step(30);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "timer"}));
}

TEST_F(SchedulerTest, ANodeRemovedByItsOwnTimerLivesUntilTheCallBackReturns) {
    Node* child = Node::create();
    node->addChild(child);
    std::string seen;
    child->setName("child");
    child->scheduleOnce(
        [&, child](float) {
            child->removeFromParent();
            // Nothing in the test retains the child, so after the removal this read depends on the
            // scheduler holding its target during the call.
            seen = child->getName();  // still alive here
        },
        0.1f, "bye");
    h.step(10);
    EXPECT_EQ(seen, "child");
    EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(SchedulerTest, ANodeKeptOnlyByItsWorkStaysAliveUntilTheWorkEnds) {
    // A node removed without cleanup keeps its actions; the scheduler keeps it.
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    child->removeFromParentAndCleanup(false);
    // The move needs 30 frames, so after 5 it is still unfinished and must be counted below.
    h.step(5);
    EXPECT_EQ(Director::getInstance()->getScheduler()->numberOfRunningActionsInTarget(child), 1u);
    child->runAction(DelayTime::create(0.1f));  // reaching it is safe
    EXPECT_EQ(child->getNumberOfRunningActions(), 2u);
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInTheOrderTheirNodesFirstHadWorkHoweverTheyCame) {
    // Only the records with timers are walked for timers, in the order of all
    // records: first work first, whichever node scheduled its timer first,
    // also for a timer set from a call-back during the walk and after the
    // records of ended work have closed up.
    std::vector<Node*> nodes;
    // Nodes 0, 2 and 4 wait 3 frames, nodes 1, 3 and 5 wait 600, so the 5 frames below end the
    // work of the even ones only.
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(Node::create());
        node->addChild(nodes.back());
        nodes.back()->runAction(DelayTime::create(i % 2 == 0 ? 0.05f : 10.0f));
    }
    h.step(5);  // the short waits end: half the records go, the rest close up
    std::string fired;
    auto mark = [&fired](char c) { return [&fired, c](float) { fired += c; }; };
    // Scheduled as 5, 1, 3 but expected as 1, 3, 5, the order in which the nodes got their first
    // action.
    nodes[5]->scheduleOnce(mark('5'), 0.2f, "t");
    nodes[1]->scheduleOnce(mark('1'), 0.2f, "t");
    nodes[3]->scheduleOnce(
        [&, mark](float) {
            fired += '3';
            nodes[4]->scheduleOnce(mark('4'), 0.1f, "t");  // a record made during the walk
            nodes[0]->scheduleOnce(mark('0'), 0.1f, "t");
        },
        0.2f, "t");
    h.step(12);
    EXPECT_EQ(fired, "135");
    // The two timers set on the 12th frame wait 6 more. Node 4 comes before node 0 because its new
    // record was made first; their old records went when their waits ended.
    h.step(6);
    EXPECT_EQ(fired, "13540") << "records made during the walk come after, in the order they were made";
}

}  // namespace
}  // namespace engine
