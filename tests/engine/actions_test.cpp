// Actions on the headless clock: timing to the frame, leftover time across
// sequences, the short-way rotation, jumps, easing, fades, progress and
// frame animation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/headless.h"

namespace engine {
namespace {

using headless::Harness;

// One running scene with one plain node to act on.
class ActionsTest : public ::testing::Test {
protected:
    // Runs before each test's body. runScene takes one frame itself, so the frames a test counts
    // begin after it. The node has to hang under the running scene, because actions of a node
    // outside it do not advance.
    void SetUp() override {
        Scene* scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.runScene(scene);
    }

    // Frames run until `done` turns true, at most `limit`; returns how many.
    int framesUntil(const bool& done, int limit = 600) {
        // `done` refers to the flag a call-back sets, so each pass reads it afresh after a step; a
        // copy would stay false up to the limit. The step comes before the check, so the least
        // answer is 1, even for an action of no length.
        for (int i = 1; i <= limit; ++i) {
            h.step();
            if (done) return i;
        }
        // No expected count is negative, so an action that does not end within the limit fails the
        // caller's comparison instead of hanging the test.
        return -1;
    }

    // gtest builds a new fixture for each test, so every test starts with a harness of its own and
    // a frame count that earlier tests have not touched.
    Harness h;
    Node* node = nullptr;
};

// ---- timing --------------------------------------------------------------------

struct DurationCase {
    float seconds;
    // Seconds times 60, rounded up, and at least 1: 0.02 s is 1.2 frames and takes 2, while 0 s
    // still needs the first step.
    int frames;
};

// WithParamInterface and not TestWithParam, since ActionsTest already derives from testing::Test
// and a second copy of that base would be ambiguous. The other parameterised fixtures below do the
// same.
class ActionDurationTest : public ActionsTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ActionDurationTest, AnActionEndsOnTheFirstFrameWhoseTimeReachesItsDuration) {
    const DurationCase c = GetParam();
    bool done = false;
    // A CallFunc takes no time, so it runs in the very frame in which the wait before it ends, and
    // the flag marks that frame.
    node->runAction(Sequence::create({DelayTime::create(c.seconds), CallFunc::create([&] { done = true; })}));
    EXPECT_EQ(framesUntil(done), c.frames);
}

// 10 s is 600 frames, exactly the default limit of framesUntil; a longer case would need a larger
// one. 1.2f is stored slightly above 1.2, so its 72 holds only if float rounding does not cost one
// frame more.
INSTANTIATE_TEST_SUITE_P(Durations, ActionDurationTest,
                         ::testing::Values(DurationCase{0.5f, 30}, DurationCase{1.2f, 72},
                                           DurationCase{0.7f, 42}, DurationCase{3.0f, 180},
                                           DurationCase{0.01f, 1}, DurationCase{0.02f, 2},
                                           DurationCase{0.0f, 1}, DurationCase{10.0f, 600}));

TEST_F(ActionsTest, LeftoverTimeCarriesThroughASequenceSoManyShortStepsDoNotDrift) {
    // Fifty 0.01 s waits end after 0.5 s, not after fifty frames.
    std::vector<Action*> waits;
    // Each wait is 0.6 of a frame. The first frame ends one wait and has 0.4 of a frame left for
    // the second, so fifty waits come to 50 * 0.6 = 30 frames.
    for (int i = 0; i < 50; ++i) waits.push_back(DelayTime::create(0.01f));
    bool done = false;
    waits.push_back(CallFunc::create([&] { done = true; }));
    node->runAction(Sequence::create(waits));
    EXPECT_EQ(framesUntil(done), 30);
}

TEST_F(ActionsTest, CallBacksDueInTheSameFrameAllRunInThatFrameInOrder) {
    std::vector<std::pair<std::string, std::uint64_t>> calls;
    // The name is copied into the call-back, while `calls` is shared by reference. The frame
    // number is read when the call-back runs, not when the sequence is built.
    auto mark = [&](const char* name) {
        return CallFunc::create(
            [&calls, name] { calls.emplace_back(name, Director::getInstance()->getTotalFrames()); });
    };
    // Taken after the frame SetUp used, so the expected frames below are offsets from here.
    const std::uint64_t start = Director::getInstance()->getTotalFrames();
    // Show, the move of 0 s and the wait of 0 s use up no time, so a, b and c all fall due when
    // the first wait ends at frame 30. The last wait adds 15 frames, which puts d at 45.
    node->runAction(Sequence::create({DelayTime::create(0.5f), mark("a"), Show::create(), mark("b"),
                                      MoveTo::create(0, Vec2(5, 5)), DelayTime::create(0), mark("c"),
                                      DelayTime::create(0.25f), mark("d")}));
    h.step(45);
    // Fatal if it fails, because the next lines index four entries.
    ASSERT_EQ(calls.size(), 4u);
    const std::vector<std::string> names{calls[0].first, calls[1].first, calls[2].first, calls[3].first};
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(calls[0].second, start + 30);
    EXPECT_EQ(calls[1].second, start + 30);
    EXPECT_EQ(calls[2].second, start + 30);
    EXPECT_EQ(calls[3].second, start + 45);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(ActionsTest, AnActionStartedByACallBackCountsFromThatFrame) {
    bool done = false;
    node->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                              // This starts in the middle of frame 30. Were that frame's time
                              // given to the new wait as well, the flag would turn at 59; were a
                              // frame lost in starting it, at 61.
                              node->runAction(Sequence::create(
                                  {DelayTime::create(0.5f), CallFunc::create([&] { done = true; })}));
                          })}));
    EXPECT_EQ(framesUntil(done), 60);
}

TEST_F(ActionsTest, TheRunningCountDropsInTheFrameTheActionEnds) {
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    node->runAction(DelayTime::create(0.25f));
    // An action counts as running as soon as runAction returns, before any step.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // The wait lasts 15 frames and the move 30, so the count is looked at one frame before each
    // end and again on it: 14 and 15, then 29 and 30.
    h.step(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    h.step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(ActionsTest, StopAllActionsRemovesThemAtOnceAndNothingMoreRuns) {
    int calls = 0;
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // Three frames are half of the 0.1 s wait, so the call-back is still to come and the move is
    // only 3/60 of its way.
    h.step(3);
    // The node has to stay where it was stopped, neither jumping to the target nor going back to
    // the start.
    const Vec2 at = node->getPosition();
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    h.step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPosition(), at);
}

TEST_F(ActionsTest, ASequenceStoppedByItsOwnCallBackRunsNothingAfterIt) {
    bool after = false;
    // Both call-backs are due in the same frame, so the sequence has to notice between two members
    // that it was stopped. It is also removed while its own step is still running.
    node->runAction(Sequence::create(
        {CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { after = true; })}));
    // The second frame would show a sequence that was merely put off and not dropped.
    h.step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ANodeRemovedByItsOwnCallBackStopsItsSequence) {
    Node* child = Node::create();
    node->addChild(child);
    bool after = false;
    // The first call-back holds the child's pointer by value. Once the child is removed its parent
    // no longer keeps it alive, so the checks below go through `node` and do not touch the child.
    child->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([child] { child->removeFromParent(); }),
                          CallFunc::create([&] { after = true; })}));
    h.step(10);
    EXPECT_FALSE(after);
    EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    Node* outside = Node::create();
    outside->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    // 40 frames are more than the move's 30, so a clock running outside the scene would have
    // finished it.
    h.step(40);
    EXPECT_EQ(outside->getPositionX(), 0.0f);
    node->addChild(outside);
    // Counting starts on entry: 15 of 30 frames give half of the 30 units.
    h.step(15);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 15.0f);
    h.step(15);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 30.0f);
}

// ---- spawn and repeat-forever ------------------------------------------------------

TEST_F(ActionsTest, ASpawnLastsAsLongAsItsLongestMember) {
    bool done = false;
    // The members take 30, 60 and 15 frames, so the call-back waits for the plain delay. The two
    // that end early keep their end values until then.
    node->runAction(Sequence::create({Spawn::create({MoveBy::create(0.5f, Vec2(50, 0)),
                                                     DelayTime::create(1.0f), FadeTo::create(0.25f, 0)}),
                                      CallFunc::create([&] { done = true; })}));
    EXPECT_EQ(framesUntil(done), 60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_EQ(node->getOpacity(), 0);
}

struct RepeatCase {
    float delay;
    int frames;
    // Whole rounds that fit: frames / (delay * 60), rounded down. For 0.025 s that is 60 / 1.5 =
    // 40; if every round began on a frame of its own it would take 2 frames, and only 30 would
    // fit.
    int rounds;
};

class RepeatForeverTest : public ActionsTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatForeverTest, OverflowCarriesIntoTheNextRound) {
    const RepeatCase c = GetParam();
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(c.delay), CallFunc::create([&] { ++rounds; })})));
    h.step(c.frames);
    EXPECT_EQ(rounds, c.rounds);
    // However many rounds have ended, the repeat itself still counts as one running action.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rounds, RepeatForeverTest,
                         ::testing::Values(RepeatCase{0.1f, 60, 10},    // whole frames
                                           RepeatCase{0.025f, 60, 40},  // a frame and a half a round
                                           RepeatCase{0.01f, 3, 5},     // several rounds in one frame
                                           RepeatCase{0.5f, 29, 0}));

// A round of no length uses up no time, so carrying the leftover into the next round would go on
// without end inside one frame. One round a frame is the rule that stops this.
TEST_F(ActionsTest, ARepeatOfAnInstantRoundRunsOnceAFrameInsteadOfSpinning) {
    int rounds = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++rounds; })));
    h.step(5);
    EXPECT_EQ(rounds, 5);
}

// ---- movement, rotation, jumps, easing -----------------------------------------------

TEST_F(ActionsTest, MoveToStartsFromWhereTheNodeIsAndOverwritesOutsideChanges) {
    node->setPosition(100, 100);
    node->runAction(MoveTo::create(1.0f, Vec2(200, 300)));
    h.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200.0f);
    // The move works from the start it remembered, so this change is lost at the next step: at 45
    // of 60 frames x is 100 + 0.75 * 100 = 175. Adding the remaining steps to the new position
    // would give 25.
    node->setPosition(0, 0);
    h.step(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 175.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 250.0f);
    h.step(15);
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
}

TEST_F(ActionsTest, ScaleToGoesFromTheCurrentScaleWithOneOrTwoFactors) {
    node->setScale(2.0f, 1.0f);
    // One factor sets both axes: x goes from 2 to 1 and is 1.5 halfway, while y is already at 1.
    node->runAction(ScaleTo::create(0.5f, 1.0f));
    h.step(15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    h.step(15);
    node->runAction(ScaleTo::create(0.5f, 0.5f, 3.0f));
    h.step(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
}

struct RotateCase {
    float from;
    float to;
    float halfway;  // rotation after half the time
    // May differ from `to` by whole turns, as the node keeps the angle it reached: 350 to 10 ends
    // at 370.
    float end;
};

class RotateToTest : public ActionsTest, public ::testing::WithParamInterface<RotateCase> {};

// The expected values follow one rule. The start is reduced to within a turn, keeping its sign;
// the difference to the target is then corrected once, by 360, if it is beyond 180 either way.
// From 350 to 10 the difference is -340, which becomes +20. From 0 to 720 one correction leaves
// 360, hence the full turn.
TEST_P(RotateToTest, TakesTheShortWayFromTheReducedStart) {
    const RotateCase c = GetParam();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    h.step(30);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
    h.step(30);
    EXPECT_NEAR(node->getRotation(), c.end, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, RotateToTest,
    ::testing::Values(RotateCase{0, 720, 180, 360},    // a full turn clockwise
                      RotateCase{360, 720, 180, 360},  // the start reduces to 0
                      RotateCase{0, 90, 45, 90}, RotateCase{350, 10, 360, 370}, RotateCase{10, 350, 0, -10},
                      RotateCase{-90, 0, -45, 0},        // negative start keeps its sign
                      RotateCase{-350, 10, -350, -350},  // -350 to 10 is no turn at all
                      RotateCase{190, 0, 275, 360},      // -190 becomes +170
                      RotateCase{-690, 0, -345, -360},   // reduced to -330, then +330 becomes -30
                      RotateCase{0, -270, 45, 90}));

TEST_F(ActionsTest, RotateByAddsToTheCurrentRotation) {
    node->setRotation(30);
    // A relative turn is taken as given, without the short-way rule: 30 - 90 = -60, and the sign
    // stays.
    node->runAction(RotateBy::create(0.5f, -90));
    h.step(30);
    EXPECT_FLOAT_EQ(node->getRotation(), -60.0f);
}

struct JumpCase {
    int frame;  // of 60 (a 1 s jump)
    float x, y;
};

class JumpByTest : public ActionsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpByTest, FollowsTheLineWithTheParabolaOfEachJumpOnTop) {
    const JumpCase c = GetParam();
    node->setPosition(10, 20);
    // The arguments are the duration, the displacement, the height of each jump and the number of
    // jumps.
    node->runAction(JumpBy::create(1.0f, Vec2(120, 60), 50, 2));
    h.step(c.frame);
    EXPECT_NEAR(node->getPositionX(), c.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), c.y, 1e-3);
}

// y = 20 + 60 t + 50 * 4 f (1 - f), f = frac(2 t).
INSTANTIATE_TEST_SUITE_P(Fractions, JumpByTest,
                         ::testing::Values(JumpCase{15, 40, 85},        // t 1/4, top of the first jump
                                           JumpCase{10, 30, 74.4444f},  // t 1/6, f 1/3
                                           JumpCase{30, 70, 50},        // between the jumps
                                           JumpCase{45, 100, 115},      // top of the second jump
                                           JumpCase{60, 130, 80}));     // the end position exactly

TEST_F(ActionsTest, JumpToLandsOnItsTargetFromWhereverTheNodeStarts) {
    node->setPosition(300, 400);
    node->runAction(JumpTo::create(0.5f, Vec2(100, 100), 80, 1));
    // Halfway through a single jump is its top: the midpoint of the line, (200, 250), plus the
    // full height of 80.
    h.step(15);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 250 + 80, 1e-3);
    h.step(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

struct EaseCase {
    int frame;  // of 60
    float x;    // 100 * t^2 (2.70158 t - 1.70158)
};

class EaseBackInTest : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseBackInTest, PullsBackBeforeItGoes) {
    const EaseCase c = GetParam();
    // The easing hands the inner move a fraction below 0 at first. At t = 0.5 it is 0.25 *
    // (1.35079 - 1.70158) = -0.0877, so x is about -8.77; a move that clamped its fraction would
    // stand at 0 here.
    node->runAction(EaseBackIn::create(MoveBy::create(1.0f, Vec2(100, 0))));
    h.step(c.frame);
    EXPECT_NEAR(node->getPositionX(), c.x, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Fractions, EaseBackInTest,
                         ::testing::Values(EaseCase{15, -6.41366f}, EaseCase{30, -8.76975f},
                                           EaseCase{45, 18.25903f}, EaseCase{60, 100.0f}));

// ---- appearance ----------------------------------------------------------------------------

struct FadeCase {
    std::uint8_t from, to;
    int frame;  // of 30 (a 0.5 s fade)
    std::uint8_t expected;
};

class FadeToTest : public ActionsTest, public ::testing::WithParamInterface<FadeCase> {};

// The value is from + (to - from) * frame / 30, cut to a whole number. One frame from 255 to 0
// gives 255 - 8.5 = 246.5 and so 246, where rounding would give 247. Fades up are cut in the same
// way.
TEST_P(FadeToTest, EachValueIsTruncatedToAByte) {
    const FadeCase c = GetParam();
    node->setOpacity(c.from);
    node->runAction(FadeTo::create(0.5f, c.to));
    h.step(c.frame);
    EXPECT_EQ(node->getOpacity(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FadeToTest,
                         ::testing::Values(FadeCase{255, 0, 1, 246},                             // 246.5
                                           FadeCase{255, 0, 15, 127},                            // 127.5
                                           FadeCase{255, 0, 30, 0}, FadeCase{100, 200, 1, 103},  // 103.33
                                           FadeCase{0, 255, 29, 246},                            // 246.5
                                           FadeCase{150, 255, 30, 255}));

TEST_F(ActionsTest, ProgressToFillsFromTheCurrentPercentageAndClamps) {
    // The percentage does not depend on a picture, so the test does without a real file.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("no-such-bar.png"));
    node->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1.0f, 80));
    h.step(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.0f);
    h.step(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80.0f);
    // The second fill starts from the 80 just reached and aims past the full bar; what is read
    // back stops at 100.
    bar->runAction(ProgressTo::create(0.5f, 150));
    h.step(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(ActionsTest, ShowAndHideTakeEffectInTheStepThatReachesThem) {
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), Hide::create(), DelayTime::create(0.1f), Show::create()}));
    // 0.1 s is 6 frames, so the node hides on frame 6 and shows again on frame 12; frames 5 and 11
    // are the last ones before each change.
    h.step(5);
    EXPECT_TRUE(node->isVisible());
    h.step();
    EXPECT_FALSE(node->isVisible());
    h.step(5);
    EXPECT_FALSE(node->isVisible());
    h.step();
    EXPECT_TRUE(node->isVisible());
}

// ---- frame animation -------------------------------------------------------------------------

TEST_F(ActionsTest, FrameKShowsFromKTimesTheDelayAndTheLastFrameStays) {
    Sprite* sprite = Sprite::create("frame-start.png");
    node->addChild(sprite);
    Animation* animation = Animation::createWithFiles({"frame-a.png", "frame-b.png", "frame-c.png"}, 0.1f);
    bool done = false;
    sprite->runAction(Sequence::create({Animate::create(animation), CallFunc::create([&] { done = true; })}));
    // The first picture is already in place when runAction returns, before a single step.
    EXPECT_EQ(sprite->getTextureFile(), "frame-a.png");

    struct Expect {
        int frame;
        const char* file;
    };
    // With 6 frames a picture, b is due at 6 and c at 12. The animation ends at 18, so the last
    // picture also gets its full delay before the call-back runs. Frame 40 shows that the starting
    // picture is not put back.
    const Expect expected[] = {{1, "frame-a.png"},  {5, "frame-a.png"},  {6, "frame-b.png"},
                               {11, "frame-b.png"}, {12, "frame-c.png"}, {17, "frame-c.png"},
                               {18, "frame-c.png"}, {40, "frame-c.png"}};
    int at = 0;
    for (const Expect& e : expected) {
        // step takes a number of frames to run, not a frame to reach, hence the difference.
        h.step(e.frame - at);
        at = e.frame;
        EXPECT_EQ(sprite->getTextureFile(), e.file) << "frame " << e.frame;
        EXPECT_EQ(done, e.frame >= 18) << "frame " << e.frame;
    }
}

}  // namespace
}  // namespace engine
