// The application shell: launch steps, first-run settings, lifecycle, the
// entry hook, the host-activity calls and the praise voice.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/CommonClass.h"
#include "app/EntryHook.h"
#include "app/GameState.h"
#include "shell_test_support.h"

using engine::headless::Harness;
using engine::headless::HarnessOptions;

namespace {

// Declared first so that it runs before anything writes the globals (ctest
// also runs every test in a process of its own).
TEST(GameState, GlobalsStartWithTheirInitialValues) {
    // This is a plain TEST because ShellTest's SetUp would overwrite the globals first; what is
    // compared here is what static initialisation left.
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_EQ(Ads_Value, 0);
    EXPECT_FALSE(isRectAdopen);
    EXPECT_FALSE(isIphone5);
    EXPECT_TRUE(CommonClass::isAdShowing);
    EXPECT_STREQ(AppActivityClassName, kAppActivityClass);
}

class ShellTest : public ::testing::Test {
protected:
    // Launching turns isIphone5 on, as several tests below check, so the flag is put back here
    // whatever an earlier test in the same process left in it.
    void SetUp() override {
        shelltest::resetGameState();
        isIphone5 = false;
    }
};

// The process id keeps parallel ctest processes apart, and the test's name keeps tests within one
// process apart. Call it only from a running test: current_test_info() is null outside one.
std::string tempSettingsFile() {
    return ::testing::TempDir() + "velmora_shell_settings_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
}

TEST_F(ShellTest, FirstLaunchWritesBothKeysAndASecondLaunchWritesNothing) {
    const std::string file = tempSettingsFile();
    // A file left by an earlier run with the same process id would already hold both keys, and the
    // first launch would then have nothing to write. The result is ignored because the file is
    // normally absent.
    std::remove(file.c_str());
    {
        // Each launch has its own block, so the first shell and harness are gone before the second
        // pair is built, and the second can know of the first only through the settings file.
        HarnessOptions options;
        options.settingsFile = file;
        Harness h(options);
        ApplicationShell app;
        h.launch(app);
        const auto writes = h.recorder().ofKind("setting");
        // This must stop the test on failure, since the lines below index the first two entries.
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(writes[0].get("key"), "isFirstTime");
        EXPECT_EQ(writes[0].get("value"), "true");
        EXPECT_EQ(writes[1].get("key"), "Sound");
        EXPECT_EQ(writes[1].get("value"), "true");
    }
    {
        HarnessOptions options;
        options.settingsFile = file;
        Harness h(options);
        ApplicationShell app;
        h.launch(app);
        EXPECT_TRUE(h.recorder().ofKind("setting").empty());
        // The fallback is false, so true can only have come from the stored value.
        EXPECT_TRUE(h.settings().getBool("isFirstTime", false));
    }
    std::remove(file.c_str());
}

TEST_F(ShellTest, StoredSoundOffChangesNothing) {
    Harness h;
    h.settings().setBool("isFirstTime", true);
    h.settings().setBool("Sound", false);
    // Drops whatever the two setBool calls recorded, so that the emptiness check below sees only
    // what launch itself writes.
    h.recorder().clear();
    ApplicationShell app;
    h.launch(app);
    EXPECT_TRUE(h.recorder().ofKind("setting").empty());
    // The music is started even though Sound is stored as false; launch neither obeys nor rewrites
    // the stored value.
    EXPECT_EQ(h.audio().musicFile(), "BG_FV_Fountain_View_Finish.mp3");
    EXPECT_TRUE(h.audio().musicLooped());
    EXPECT_FALSE(h.settings().getBool("Sound", true));
}

TEST_F(ShellTest, LaunchSetsUpTheViewMusicBannerAndTitle) {
    Harness h;
    shelltest::registerJavaStandIns(h.jni());
    ApplicationShell app;
    h.launch(app);
    auto* director = engine::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), engine::Size(768, 1024));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60.0, 1e-9);
    EXPECT_EQ(h.audio().musicFile(), "BG_FV_Fountain_View_Finish.mp3");
    EXPECT_TRUE(h.audio().musicLooped());
    EXPECT_EQ(shelltest::callCount(h.jni(), java::kBannerAdBottom), 1);
    EXPECT_TRUE(shelltest::showing(h, "MainScreen"));
    EXPECT_EQ(shelltest::sceneChangesTo(h, "MainScreen"), 1);
}

// The harness's engine starts with the values launch asks for, so here it
// starts with others: no view at all, or a view with another design size, a
// slower frame and the statistics on.
TEST_F(ShellTest, LaunchConfiguresTheEngineWhateverItHadBefore) {
    for (bool hadView : {false, true}) {
        Harness h;
        auto* director = engine::Director::getInstance();
        std::vector<std::string> made;
        // The factory notes each name it is asked for, which shows afterwards whether launch made
        // a view of its own or kept the one it found.
        director->setViewFactory([&made](const std::string& name) {
            made.push_back(name);
            auto view = std::make_unique<engine::View>(name, engine::Size(1080, 2340));
            view->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::ExactFit);
            return view;
        });
        director->setOpenGLView(nullptr);
        // In the second pass this puts "host view" into made before launch, so a launch that built
        // another view would leave two names there.
        if (hadView) director->createView("host view");
        const engine::View* before = director->getOpenGLView();
        director->setAnimationInterval(1.0 / 30.0);
        director->setDisplayStats(true);

        ApplicationShell app;
        h.launch(app);
        const engine::View* view = director->getOpenGLView();
        ASSERT_NE(view, nullptr) << hadView;
        if (hadView) {
            // The same pointer means that launch adjusted the existing view in place and did not
            // replace it.
            EXPECT_EQ(view, before);
            EXPECT_EQ(made, (std::vector<std::string>{"host view"}));
        } else {
            EXPECT_EQ(made, (std::vector<std::string>{"Velmora"}));
            EXPECT_EQ(view->getName(), "Velmora");
        }
        EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(768, 1024)) << hadView;
        // Each axis is stretched by itself: 768 design points cover 1080 pixels (about 1.41 each)
        // and 1024 cover 2340 (about 2.29 each). The design's bottom right corner therefore lands
        // on (1080, 2340), view y running downwards.
        EXPECT_NEAR(view->designToView({768, 0}).x, 1080, 1e-3) << hadView;
        EXPECT_NEAR(view->designToView({768, 0}).y, 2340, 1e-3) << hadView;
        EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60.0, 1e-9) << hadView;
        EXPECT_FALSE(director->isDisplayStats()) << hadView;
        EXPECT_TRUE(isIphone5) << hadView;
    }
}

TEST_F(ShellTest, LaunchStepsComeInTheirOrder) {
    Harness h;
    shelltest::registerJavaStandIns(h.jni());
    ApplicationShell app;
    h.launch(app);
    std::vector<std::string> steps;
    // Only these four kinds are kept, so the test fixes their order relative to one another and
    // does not fail when the recorder holds events of other kinds.
    for (const auto& e : h.recorder().events()) {
        if (e.kind == "setting") steps.push_back("setting " + e.get("key"));
        if (e.kind == "music") steps.push_back("music");
        if (e.kind == "jni") steps.push_back(e.get("method"));
        if (e.kind == "scene") steps.push_back("scene " + e.get("name"));
    }
    // The title's creation step asks the host for its banner before it runs.
    EXPECT_EQ(steps, (std::vector<std::string>{"setting isFirstTime", "setting Sound", "music",
                                               "bannerAdBottom", "showAd", "scene MainScreen"}));
}

TEST_F(ShellTest, EveryScreenSizeIsTallAndStretchedWithoutCropping) {
    // The sizes include the design size itself, its exact double and a landscape frame, so the
    // flag and the stretching are shown not to depend on the screen's proportions.
    const engine::Size frames[] = {{768, 1024}, {1080, 2340}, {1536, 2048}, {2048, 1536}, {480, 800}};
    for (engine::Size frame : frames) {
        // The previous pass left the flag on; without this, later passes would succeed even if
        // launch did not set it.
        isIphone5 = false;
        HarnessOptions options;
        options.frameSize = frame;
        Harness h(options);
        ApplicationShell app;
        h.launch(app);
        EXPECT_TRUE(isIphone5) << frame.width << "x" << frame.height;
        const engine::View* view = engine::Director::getInstance()->getOpenGLView();
        ASSERT_NE(view, nullptr);
        // The design area's corners land on the screen's corners.
        const engine::Vec2 topLeft = view->designToView({0, 1024});
        // The y axis turns over between the two spaces: design y 1024 is the top and becomes view
        // y 0, while design y 0 becomes the frame's full height.
        const engine::Vec2 bottomRight = view->designToView({768, 0});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 0, 1e-3);
        EXPECT_NEAR(bottomRight.x, frame.width, 1e-3);
        EXPECT_NEAR(bottomRight.y, frame.height, 1e-3);
    }
}

TEST_F(ShellTest, ContextAttributesAskForRgba8Depth24Stencil8NoMultisampling) {
    engine::ContextAttributes none;
    // Every field starts away from the value expected below, so each check proves that
    // initContextAttributes wrote that field.
    none.red = none.green = none.blue = none.alpha = none.depth = none.stencil = 0;
    none.samples = 4;
    engine::Application::setContextAttributes(none);
    ApplicationShell app;
    app.initContextAttributes();
    const engine::ContextAttributes& a = engine::Application::getContextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_EQ(a.samples, 0);
}

TEST_F(ShellTest, BackgroundPausesAndForegroundResumesWhereItStopped) {
    Harness h;
    ApplicationShell app;
    h.launch(app);
    engine::Node* title = h.find("titleSprite");
    ASSERT_NE(title, nullptr);
    // Lets the title's entrance get under way before the position is noted.
    h.advance(0.2);
    const float xBefore = title->getPositionX();

    h.background();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(h.audio().musicPaused());
    EXPECT_TRUE(h.audio().effectsPaused());
    // A whole second passes while paused; the title must not move, and none of that time may be
    // made up after the resume.
    h.advance(1.0);
    EXPECT_FLOAT_EQ(title->getPositionX(), xBefore);

    h.foreground();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(h.audio().musicPaused());
    EXPECT_FALSE(h.audio().effectsPaused());
    EXPECT_EQ(h.audio().musicFile(), "BG_FV_Fountain_View_Finish.mp3");
    h.advance(0.5);
    // After half a second more of running time the title stands at x 519, so its movement went on
    // to the end after the pause.
    EXPECT_NEAR(title->getPositionX(), 519, 1e-3);
    EXPECT_EQ(h.recorder().ofKind("music").size(), 1u);  // never restarted
}

// Keeps every log line with its tag and level.
struct TaggedLog : engine::Logger {
    struct Line {
        engine::LogLevel level;
        std::string tag, text;
    };
    std::vector<Line> lines;
    // Lines are appended as they come, so their number and order match the calls made to the
    // logger.
    void write(engine::LogLevel level, const std::string& tag, const std::string& text) override {
        lines.push_back({level, tag, text});
    }
};

TEST_F(ShellTest, EntryHookKeepsExactlyOneShellAndLogsOneMainLineEachTime) {
    Harness h;
    TaggedLog log;
    engine::Services services;
    // Services holds a pointer, not a copy, so the lines that velmoraMain writes can be read
    // straight from log afterwards.
    services.logger = &log;
    engine::installServices(services);

    velmoraMain();
    ApplicationShell* first = currentShell();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    velmoraMain();
    ApplicationShell* second = currentShell();
    ASSERT_NE(second, nullptr);
    // The second shell is compared with the application instance and not with the first shell, as
    // a new object may be given the address of a freed one.
    EXPECT_EQ(engine::Application::getInstance(), second);

    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.tag, "main");
        EXPECT_EQ(line.level, engine::LogLevel::Debug);
    }
}

TEST_F(ShellTest, HostCallsUpdateAdShowingOnlyWhenTheMethodExists) {
    Harness h;
    CommonClass::hideAd();  // no stand-ins yet: nothing happens
    EXPECT_TRUE(CommonClass::isAdShowing);
    shelltest::registerJavaStandIns(h.jni());
    CommonClass::hideAd();
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::FullAd();
    // FullAd does reach the host, as the call list below shows, but leaves the flag as hideAd set
    // it.
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::showAd();
    EXPECT_TRUE(CommonClass::isAdShowing);
    EXPECT_EQ(shelltest::callNames(h.jni()),
              (std::vector<std::string>{"hideAd", "displayInterstitial", "showAd"}));
    // JNI local references are a limited resource, so each host call has to release the ones it
    // takes.
    EXPECT_EQ(h.jni().liveLocalRefs(), 0);
}

TEST_F(ShellTest, PraiseSoundsAreSpreadOverTheSixFilesAndNeverCutEachOther) {
    Harness h;
    constexpr int kCalls = 6000;
    for (int i = 0; i < kCalls; ++i) CommonClass::PlayVocal();
    std::map<std::string, int> counts;
    for (const auto& e : h.audio().effects()) {
        ++counts[e.file];
        EXPECT_FALSE(e.loop);
        EXPECT_FLOAT_EQ(e.pitch, 1.0f);
        EXPECT_FLOAT_EQ(e.pan, 0.0f);
        EXPECT_FLOAT_EQ(e.gain, 1.0f);
    }
    // Six different names here, together with the loop below, tie the files played to the praise
    // list: a listed file that was never played would be counted as 0 and fail the lower bound.
    ASSERT_EQ(counts.size(), 6u);
    for (const char* file : CommonClass::kPraiseSounds) {
        // 1000 expected each; a fair source stays well inside +-20 %.
        EXPECT_GT(counts[file], 800) << file;
        // For 6000 even draws over six files the standard deviation is about 29, so the 200
        // allowed either way is nearly seven deviations and chance failures are negligible.
        EXPECT_LT(counts[file], 1200) << file;
    }
    EXPECT_TRUE(h.recorder().ofKind("effects_stopped").empty());
}

TEST_F(ShellTest, PraiseIndexIsTheCryptographicNumberModuloSix) {
    Harness h;
    struct Draw {
        std::uint32_t value;
        const char* file;
    };
    // The remainders by six run from 0 to 5 in order: 0, 1, 8 gives 2, 4294967295 gives 3, 10
    // gives 4 and 4294967291 gives 5. The two large values need unsigned arithmetic: read as a
    // signed int, 0xFFFFFFFF is -1 and its remainder would be a negative index.
    const Draw draws[] = {{0, "Good Job.mp3"},      {1, "fantastic.mp3"},   {8, "Nice.mp3"},
                          {0xFFFFFFFFu, "Osm.mp3"}, {10, "verry good.mp3"}, {0xFFFFFFFBu, "well done.mp3"}};
    std::uint32_t next = 0;
    // The lambda refers to next, so each value assigned in the loop is what the following
    // PlayVocal draws.
    engine::setSecureRandomSource([&next] { return next; });
    // This copies the generator's whole state; a single number drawn from it would make the
    // comparison at the end fail.
    const std::mt19937 seeded = engine::randomEngine();
    for (const Draw& d : draws) {
        next = d.value;
        CommonClass::PlayVocal();
        ASSERT_FALSE(h.effectFiles().empty());
        EXPECT_EQ(h.effectFiles().back(), d.file) << d.value;
    }
    // Takes the lambda out again, since it refers to a local variable that ends with this test.
    engine::setSecureRandomSource(nullptr);
    EXPECT_EQ(h.effectFiles().size(), std::size(draws));
    // The level's own seeded generator is left alone.
    EXPECT_TRUE(engine::randomEngine() == seeded);
}

}  // namespace
