// The director: when a replacement takes effect, the fade transition, pause
// and resume, the view's conversions and the Harness's own bookkeeping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless.h"

namespace engine {
namespace {

using headless::Harness;
using headless::HarnessOptions;

// A scene whose root layer carries a name, counts its frames through a
// repeating call-back, and says when it enters, exits and dies.
struct SceneLog {
    // Layer events in the order they happened, as "name:enter" and "name:exit". The tests declare
    // a SceneLog before their Harness, so it is destroyed after it: a layer still alive at
    // teardown writes to its log from its destructor.
    std::vector<std::string> events;
    // Frames in which the layer's actions were stepped, not frames of the director.
    int frames = 0;
    bool destroyed = false;
};

// Reports to a SceneLog outside itself, so that a test can still read what happened once the layer
// is gone.
class LoggedLayer : public Layer {
public:
    static LoggedLayer* create(const std::string& name, SceneLog* log) {
        auto* l = new LoggedLayer();
        l->init();
        l->setName(name);
        // Has to be set before the layer can enter, exit or die, since all three use the pointer
        // without a check; passing a null log is not allowed.
        l->log_ = log;
        l->autorelease();
        // An instant action repeated for ever runs once a frame, which makes it a frame counter.
        // It is started here but does not count until the layer is in the running scene. It
        // captures the log and not the layer.
        l->runAction(RepeatForever::create(CallFunc::create([log] { ++log->frames; })));
        return l;
    }
    ~LoggedLayer() override { log_->destroyed = true; }
    // The base class goes first, so the event is logged when the layer has already entered; onExit
    // keeps the same order.
    void onEnter() override {
        Layer::onEnter();
        log_->events.push_back(getName() + ":enter");
    }
    void onExit() override {
        Layer::onExit();
        log_->events.push_back(getName() + ":exit");
    }

private:
    SceneLog* log_ = nullptr;
};

// Gives a scene whose one child is the logged layer. The scene itself gets no name: the "A" and
// "B" in the trace are the layer's. `layer`, if given, receives a pointer that is good for as long
// as the scene keeps the layer.
Scene* makeScene(const std::string& name, SceneLog* log, LoggedLayer** layer = nullptr) {
    Scene* s = Scene::create();
    LoggedLayer* l = LoggedLayer::create(name, log);
    s->addChild(l);
    if (layer) *layer = l;
    return s;
}

Director& director() { return *Director::getInstance(); }

// Names from the recorder's "scene" events, in the order they were reported.
std::vector<std::string> sceneNames(Harness& h) {
    std::vector<std::string> names;
    for (const headless::TraceEvent& e : h.recorder().ofKind("scene")) names.push_back(e.get("name"));
    return names;
}

// ---- replacement ----------------------------------------------------------------

TEST(DirectorTest, ReplaceSceneNeverTakesEffectInsideTheCall) {
    SceneLog a, b;
    Harness h;
    Scene* first = makeScene("A", &a);
    h.runScene(first);
    director().replaceScene(makeScene("B", &b));
    EXPECT_EQ(director().getRunningScene(), first);
    h.step();
    // `first` may be destroyed by now, so its address is compared and nothing is read through it.
    EXPECT_NE(director().getRunningScene(), first);
    EXPECT_EQ(sceneNames(h), (std::vector<std::string>{"A", "B"}));
}

TEST(DirectorTest, AReplacementAskedForByInputLetsTheOldSceneHaveThatFramesStep) {
    SceneLog a, b;
    Harness h;
    LoggedLayer* old = nullptr;
    LoggedLayer* next = nullptr;
    h.runScene(makeScene("A", &a, &old));
    // With the frame runScene took, five frames have passed, so the one that asks for the
    // replacement is the sixth.
    h.step(4);
    Scene* second = makeScene("B", &b, &next);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [second](Touch*, Event*) {
        director().replaceScene(second);
        // The touch is not claimed, so the old layer is owed no move or end after it has gone.
        return false;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, old);
    // A fresh counter, since the log's own count already holds the earlier frames.
    int oldFrames = 0;
    old->runAction(RepeatForever::create(CallFunc::create([&oldFrames] { ++oldFrames; })));
    h.touchDown(Vec2(1, 1));
    h.step();
    // The order inside the frame is input, the old scene's step, the replacement and then the
    // release point. A replacement made right at the input would leave this at 0.
    EXPECT_EQ(oldFrames, 1);  // the old scene's step of the frame that asked
    EXPECT_EQ(a.events, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"B:enter"}));
    EXPECT_TRUE(a.destroyed);  // at that frame's release point
    // The new scene has entered but gets its first step in the next frame.
    EXPECT_EQ(b.frames, 0);
    h.step();
    EXPECT_EQ(b.frames, 1);
    const auto scenes = h.recorder().ofKind("scene");
    ASSERT_EQ(scenes.size(), 2u);
    // The event bears the time of the frame that asked: 1 + 4 + 1 = 6 frames.
    EXPECT_NEAR(scenes[1].t, 6 * headless::kFrame, 1e-9);
}

TEST(DirectorTest, RunWithSceneStartsTheFirstSceneAtTheNextFrame) {
    SceneLog a;
    Harness h;
    // Straight to the director, as the Harness's runScene would run a frame of its own and hide
    // the wait.
    director().runWithScene(makeScene("A", &a));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    h.step();
    EXPECT_EQ(a.events, (std::vector<std::string>{"A:enter"}));
    EXPECT_EQ(h.scene()->getChildren()[0]->getName(), "A");
}

// ---- fade transition -------------------------------------------------------------

TEST(DirectorTest, AFadeRunsTheNewSceneFromTheStartAndTheOldOneUntilTheEnd) {
    SceneLog a, b;
    Harness h;
    LoggedLayer* old = nullptr;
    LoggedLayer* next = nullptr;
    h.runScene(makeScene("A", &a, &old));
    const double start = h.now();
    director().replaceScene(TransitionFade::create(1.0f, makeScene("B", &b, &next)));
    // This frame only puts the fade in place; its 60 frames are counted from the next one.
    h.step();
    // While it lasts, the transition is itself the running scene and holds both others.
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    // Kept now, because the fade can no longer be asked once it has ended.
    Scene* incoming = fade->getInScene();
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(old->isRunning());
    EXPECT_EQ(sceneNames(h), (std::vector<std::string>{"A", "B"}));  // reported as the fade begins
    // The harness looks through the transition and gives the incoming scene, though the director
    // reports the fade.
    EXPECT_EQ(h.scene(), fade->getInScene());
    EXPECT_FALSE(director().getEventDispatcher()->isEnabled());

    struct Look {
        int frame;
        std::uint8_t black;
        bool showsNew;
    };
    // Blackness rises to 255 by the middle and falls again: frame 6 is a tenth of the way, 255 *
    // 0.2 = 51, and frame 48 has a fifth left, 255 * 0.4 = 102. The shown scene changes at frame
    // 30, when all is black and the change cannot be seen.
    const Look looks[] = {{6, 51, false}, {12, 102, false}, {30, 255, true}, {48, 102, true}, {54, 51, true}};
    int at = 0;
    for (const Look& look : looks) {
        h.step(look.frame - at);
        at = look.frame;
        EXPECT_EQ(fade->getBlackness(), look.black) << "frame " << look.frame;
        EXPECT_EQ(fade->getShownScene() == fade->getInScene(), look.showsNew) << "frame " << look.frame;
    }
    // 54 + 5 = 59 frames, one short of the end.
    h.step(5);
    EXPECT_EQ(director().getRunningScene(), fade);
    const int oldFramesBefore = a.frames;
    h.step(1);                                 // 60 frames: the fade ends
    EXPECT_EQ(a.frames, oldFramesBefore + 1);  // the old scene ran to the end
    EXPECT_EQ(a.events, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_EQ(director().getRunningScene(), incoming);  // the fade itself is gone
    EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
    // One frame for the replacement and 60 for the fade.
    EXPECT_NEAR(h.now() - start, 61 * headless::kFrame, 1e-9);
    // The end of the fade is not reported as another scene.
    EXPECT_EQ(sceneNames(h).size(), 2u);
    // The old scene is given one more frame in which to be freed.
    h.step();
    EXPECT_TRUE(a.destroyed);
}

TEST(DirectorTest, TouchesDuringAFadeAreDroppedNotQueued) {
    SceneLog a, b;
    Harness h;
    LoggedLayer* next = nullptr;
    h.runScene(makeScene("A", &a));
    director().replaceScene(TransitionFade::create(0.5f, makeScene("B", &b, &next)));
    // Begins the fade, which turns the dispatcher off before the listener is added.
    h.step();
    int touches = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&touches](Touch*, Event*) {
        ++touches;
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, next);
    h.tap(Vec2(10, 10));
    // The tap took 2 frames and this adds 30, so the 30-frame fade is over. A queued touch would
    // have been delivered by now.
    h.advance(0.5);
    EXPECT_EQ(touches, 0);
    // Shows that the listener works, so the zero above is due to the fade.
    h.tap(Vec2(10, 10));
    EXPECT_EQ(touches, 1);
}

TEST(DirectorTest, AFadeOfZeroDurationShowsTheNewSceneAtTheReplacementPoint) {
    SceneLog a, b;
    Harness h;
    h.runScene(makeScene("A", &a));
    director().replaceScene(TransitionFade::create(0.0f, makeScene("B", &b)));
    // Even without a duration nothing changes inside the call; the new scene waits for the
    // replacement point.
    EXPECT_TRUE(b.events.empty());
    h.step();
    // No transition is left running for even one frame, yet both scenes get their enter and exit
    // once, and touches are on.
    EXPECT_EQ(dynamic_cast<TransitionFade*>(director().getRunningScene()), nullptr);
    EXPECT_EQ(b.events, (std::vector<std::string>{"B:enter"}));
    EXPECT_EQ(a.events, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
}

TEST(DirectorTest, AReplacementAskedForDuringAFadeEndsTheFadeFirst) {
    SceneLog a, b, c;
    Harness h;
    h.runScene(makeScene("A", &a));
    director().replaceScene(TransitionFade::create(1.0f, makeScene("B", &b)));
    // The first of these frames starts the fade, so it is 9 frames into its 60.
    h.step(10);
    director().replaceScene(makeScene("C", &c));
    h.step();
    // Cutting the fade short has to leave both of its scenes: A, which was going out, and B, which
    // had already entered. Each exits once.
    EXPECT_EQ(a.events, (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"B:enter", "B:exit"}));
    EXPECT_EQ(c.events, (std::vector<std::string>{"C:enter"}));
    // The fade had turned touches off; had it gone without turning them on again, C would get
    // none.
    EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
    EXPECT_EQ(sceneNames(h), (std::vector<std::string>{"A", "B", "C"}));
}

// ---- pause and resume --------------------------------------------------------------

TEST(DirectorTest, PauseStopsActionsAndTimersAndResumeContinuesWhereTheyWere) {
    SceneLog a;
    Harness h;
    LoggedLayer* layer = nullptr;
    h.runScene(makeScene("A", &a, &layer));
    Node* n = Node::create();
    layer->addChild(n);
    // One unit a frame, so x is also the number of frames the action was given.
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    bool fired = false;
    n->scheduleOnce([&fired](float) { fired = true; }, 1.0f, "k");
    h.step(30);
    director().pause();
    // Twice the whole duration goes by. The director's frames run on during a pause, so time
    // leaking into the action or the timer would finish both.
    h.step(120);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);
    EXPECT_FALSE(fired);
    director().resume();
    // 30 frames before the pause and 29 after it make 59, one short of the timer's second.
    h.step(29);
    EXPECT_FALSE(fired);
    h.step();
    EXPECT_TRUE(fired);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60.0f);
}

// ---- view -----------------------------------------------------------------------------

struct ViewCase {
    // Size of the window; a design point has its origin at the bottom left, a view point at the
    // top left.
    Size frame;
    Vec2 design;
    Vec2 view;
};

class ViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewTest, ExactFitScalesEachAxisOnItsOwnAndFlipsY) {
    const ViewCase c = GetParam();
    View view("test", c.frame);
    view.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    const Vec2 v = view.designToView(c.design);
    EXPECT_FLOAT_EQ(v.x, c.view.x);
    EXPECT_FLOAT_EQ(v.y, c.view.y);
    // Starts from the expected view point and not from `v`, so that a mistake made alike in both
    // directions does not cancel out.
    const Vec2 back = view.viewToDesign(c.view);
    EXPECT_FLOAT_EQ(back.x, c.design.x);
    EXPECT_FLOAT_EQ(back.y, c.design.y);
}

// For the 720 x 1280 frame the scales differ: x is 384 * 720 / 768 = 360, and y is 1280 - 512 *
// 1280 / 1024 = 640. For 1536 x 2048, a height of 24 lies at 2048 - 48 = 2000.
INSTANTIATE_TEST_SUITE_P(Frames, ViewTest,
                         ::testing::Values(ViewCase{{768, 1024}, {0, 0}, {0, 1024}},
                                           ViewCase{{768, 1024}, {384, 1024}, {384, 0}},
                                           ViewCase{{1536, 2048}, {100, 24}, {200, 2000}},
                                           ViewCase{{720, 1280}, {384, 512}, {360, 640}},
                                           ViewCase{{1080, 1920}, {768, 1024}, {1080, 0}}));

// ---- harness ----------------------------------------------------------------------------

TEST(HarnessTest, AdvanceRunsWholeFramesWithAMicrosecondOfTolerance) {
    Harness h;
    h.runScene(Scene::create());
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // Part of a frame is run as a whole one, so 0.51 s, or 30.6 frames, takes 31. An excess of
    // less than a microsecond is forgiven: 3.0000001 s takes 180 and not 181.
    for (const Case c :
         {Case{0.5, 30}, Case{1.0 / 60, 1}, Case{0.0, 0}, Case{0.51, 31}, Case{3.0 + 1e-7, 180}}) {
        const std::uint64_t before = director().getTotalFrames();
        h.advance(c.seconds);
        EXPECT_EQ(director().getTotalFrames() - before, c.frames) << c.seconds << " s";
    }
}

TEST(HarnessTest, FindPrefersTheNodeDrawnLastAndCentreOfIsInDesignSpace) {
    Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScaleY(0.5f);  // around the centre: y -> 512 + 0.5 (y - 512)
    scene->addChild(layer);
    Node* under = Node::create();
    under->setName("twin");
    under->setContentSize(Size(10, 10));
    under->setPosition(10, 10);
    layer->addChild(under, 1);
    Node* over = Node::create();
    over->setName("twin");
    over->setContentSize(Size(20, 40));
    over->setPosition(100, 512);
    layer->addChild(over, 2);
    h.runScene(scene);
    EXPECT_EQ(h.find("twin"), over);
    // In drawing order, so the node that find prefers comes last.
    EXPECT_EQ(h.findAll("twin"), (std::vector<Node*>{under, over}));
    EXPECT_EQ(h.find("nobody"), nullptr);
    // The node's position is its lower left corner, so its centre in the layer is (110, 532). The
    // layer's scale then brings y to 512 + 0.5 * 20 = 522.
    const Vec2 c = h.centreOf("twin");
    EXPECT_FLOAT_EQ(c.x, 110.0f);
    EXPECT_FLOAT_EQ(c.y, 522.0f);
    // Now below the z order of 1 that `under` has. The new order counts at once, without a frame
    // in between.
    over->setLocalZOrder(0);
    EXPECT_EQ(h.find("twin"), under);
}

TEST(HarnessTest, LayersAddedAndRemovedUnderTheRunningSceneAreTraced) {
    Harness h;
    Scene* scene = Scene::create();
    Layer* level = Layer::create();
    level->setName("Level");
    scene->addChild(level);
    h.runScene(scene);
    Layer* popup = Layer::create();
    popup->setName("Exitpopup");
    level->addChild(popup, 100);
    h.step();
    popup->removeFromParent();
    h.step();
    std::vector<std::string> lines;
    for (const headless::TraceEvent& e : h.recorder().events()) lines.push_back(e.toJson());
    // Times are those of the last frame run: the popup is added after runScene's frame, at 1/60 s,
    // and removed after the next, at 2/60 s. The level layer has no "add" line, as it was in the
    // scene from the start.
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"t":0.017,"event":"scene","name":"Level"})",
                                               R"({"t":0.017,"event":"add","name":"Exitpopup"})",
                                               R"({"t":0.033,"event":"remove","name":"Exitpopup"})"}));
}

TEST(HarnessTest, WithoutKeptRecordsEveryEventStillReachesTheSinkButNothingPilesUp) {
    // Indexed by `keep`: [0] without kept records, [1] with them.
    std::vector<std::string> streamed[2];
    for (const bool keep : {true, false}) {
        HarnessOptions options;
        options.keepRecords = keep;
        Harness h(options);
        // Set before runScene, or the "scene" event would be missed. With the log line, the URL,
        // the JNI lookup and the setting it makes five.
        h.recorder().sink = [&](const headless::TraceEvent& e) { streamed[keep].push_back(e.toJson()); };
        Scene* scene = Scene::create();
        Layer* level = Layer::create();
        level->setName("Level");
        scene->addChild(level);
        h.runScene(scene);
        log("one line");
        openUrl("https://example.org/");
        JniBridge::MethodInfo info;
        jni().getStaticMethodInfo(info, "org/example/Missing", "m", "()V");
        settings().setBool("Sound", false);
        const std::size_t kept = keep ? 1 : 0;
        EXPECT_EQ(h.recorder().events().size(), keep ? 5u : 0u) << keep;
        EXPECT_EQ(h.logs().size(), kept) << keep;
        EXPECT_EQ(h.urls().size(), kept) << keep;
        EXPECT_EQ(h.jni().lookups().size(), kept) << keep;
        // Cleared while the harness still lives, so that nothing its teardown might report is
        // added to the list.
        h.recorder().sink = nullptr;
    }
    EXPECT_EQ(streamed[false].size(), 5u);
    EXPECT_EQ(streamed[false], streamed[true]);
}

TEST(HarnessTest, ADragMovesEveryFrameAlongTheLineAndLiftsAtTheEndWhenItsTimeHasPassed) {
    Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    struct Seen {
        char phase;
        std::uint64_t frame;
        Vec2 at;
    };
    std::vector<Seen> seen;
    auto* l = EventListenerTouchOneByOne::create();
    auto note = [&seen](char phase, Touch* t) {
        seen.push_back({phase, director().getTotalFrames(), t->getLocation()});
    };
    l->onTouchBegan = [note](Touch* t, Event*) {
        note('b', t);
        // Claims the touch; without this the listener would get no moves and no end.
        return true;
    };
    l->onTouchMoved = [note](Touch* t, Event*) { note('m', t); };
    l->onTouchEnded = [note](Touch* t, Event*) { note('e', t); };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    const std::uint64_t before = director().getTotalFrames();
    h.drag(Vec2(0, 100), Vec2(60, 40), 0.5);
    // One frame for the touch down and 30 for the moves. The lift needs none of its own, as it
    // comes in the same frame as the last move.
    EXPECT_EQ(director().getTotalFrames() - before, 31u);
    ASSERT_EQ(seen.size(), 32u);  // down, 30 moves, up
    EXPECT_EQ(seen.front().phase, 'b');
    EXPECT_EQ(seen.back().phase, 'e');
    EXPECT_EQ(seen.back().frame - seen.front().frame, 30u);
    for (std::size_t i = 1; i <= 30; ++i) {
        EXPECT_EQ(seen[i].phase, 'm');
        EXPECT_EQ(seen[i].frame, seen.front().frame + i);
        // (60, -60) over 30 frames is 2 units a frame on each axis.
        EXPECT_NEAR(seen[i].at.x, 2.0f * static_cast<float>(i), 1e-3) << "move " << i;
        EXPECT_NEAR(seen[i].at.y, 100.0f - 2.0f * static_cast<float>(i), 1e-3) << "move " << i;
    }
    EXPECT_EQ(seen.back().at, Vec2(60, 40));
}

TEST(HarnessTest, ATapIsADownAndOneFrameLaterAnUpAtTheSamePoint) {
    Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    std::vector<std::uint64_t> frames;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&frames](Touch*, Event*) {
        frames.push_back(director().getTotalFrames());
        return true;
    };
    l->onTouchEnded = [&frames](Touch*, Event*) { frames.push_back(director().getTotalFrames()); };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    const std::uint64_t before = director().getTotalFrames();
    h.tap(Vec2(10, 10));
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{before + 1, before + 2}));
}

TEST(HarnessTest, AParticleSystemEnteringTheSceneIsTracedAtItsDesignSpacePosition) {
    Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* holder = Node::create();
    holder->setPosition(50, 50);
    holder->setScale(2.0f);
    layer->addChild(holder);
    h.runScene(scene);
    ParticleSystem* burst = ParticleSystem::create("PhaseCompleteParticle.plist");
    // Set before addChild, because the trace takes the position at the moment of entering.
    burst->setPosition(100, 200);
    holder->addChild(burst);
    const auto bursts = h.recorder().ofKind("particles");
    // Traced by addChild itself, with no step in between. The position goes through the holder: 50
    // + 2 * 100 = 250 and 50 + 2 * 200 = 450.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].toJson(),
              R"({"t":0.017,"event":"particles","file":"PhaseCompleteParticle.plist","x":250.0,"y":450.0})");
}

TEST(HarnessTest, ATeardownLeavesACleanDirectorForTheNextTest) {
    {
        SceneLog a;
        Harness h;
        h.runScene(makeScene("A", &a));
        // Leaves the director paused and deaf to touches when the block ends, which is the state
        // the harness's destructor has to undo.
        director().getEventDispatcher()->setEnabled(false);
        director().pause();
        h.step(10);
    }
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
    EXPECT_EQ(director().getTotalFrames(), 0u);
    // A second harness in the same process also starts at time 0 with an empty trace.
    Harness h;
    EXPECT_EQ(h.now(), 0.0);
    EXPECT_TRUE(h.recorder().events().empty());
}

}  // namespace
}  // namespace engine
