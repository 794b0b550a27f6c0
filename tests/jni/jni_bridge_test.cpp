// The game's Java calls against a real embedded JVM: the host-activity and
// ad-SDK classes from host/android with a recording listener installed, the
// Java parental gate (the C++ gate's table of cases, and the ad listener
// behind it), and calls from a thread the native side attached itself, to a
// class only an app class loader knows.

#include <jni.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "JavaLinkOpener.h"
#include "app/CommonClass.h"
#include "app/GameState.h"
#include "engine/director.h"
#include "engine/jni_jvm.h"
#include "engine/services.h"
#include "gate/parental_gate.h"
#include "platform/JavaNames.h"
#include "platform/Promivo.h"
#include "tests/gate/gate_scenarios.h"

namespace {

// Written with slashes, as FindClass wants it. The class also serves below as one that exists but
// has none of the game's methods.
constexpr char kRecorderClass[] = "com/velmora/test/RecordingListener";

// One JVM per process (a JVM cannot be created twice); tests share it.
class Jvm : public ::testing::Environment {
public:
    static JavaVM* vm;
    // Belongs to the thread that started the JVM and may be used on that thread only. Code on
    // another thread has to get its own from `vm`.
    static JNIEnv* env;

    void SetUp() override {
        // The options hold bare pointers into this string, so it must live until JNI_CreateJavaVM
        // has returned.
        std::string classPath = std::string("-Djava.class.path=") + VELMORA_JNI_CLASSPATH;
        JavaVMOption options[3] = {};
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes the start fail, so the tests cannot run without
        // the JNI checks unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        void* e = nullptr;
        // On failure `env` stays null, and the SetUp of each test that needs it stops there.
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &e, &args), JNI_OK) << "could not start the JVM";
        env = static_cast<JNIEnv*>(e);
    }
};
JavaVM* Jvm::vm = nullptr;
JNIEnv* Jvm::env = nullptr;

// The variable exists so that the registration runs before main starts the tests. GoogleTest owns
// the environment from then on and deletes it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// A bridge that sends every look-up to another class: one that does not
// exist (a real failed FindClass) or one without the game's methods (a real
// failed GetStaticMethodID).
class MissingClassBridge : public engine::JniBridge {
public:
    // Neither the bridge nor the path is copied; both must outlive this object.
    explicit MissingClassBridge(engine::JniBridge& real,
                                const char* classPath = "com/velmora/missing/NoSuchClass")
        : real_(real), classPath_(classPath) {}
    // The class path asked for is ignored, while name and signature go through unchanged. The
    // failure is thus the JVM's own, with a real Java exception for the real bridge to clear.
    bool getStaticMethodInfo(MethodInfo& info, const std::string&, const std::string& name,
                             const std::string& signature) override {
        return real_.getStaticMethodInfo(info, classPath_, name, signature);
    }
    void callStaticVoidMethod(const MethodInfo& info, std::initializer_list<std::int32_t> args) override {
        real_.callStaticVoidMethod(info, args);
    }
    std::string callStaticStringMethod(const MethodInfo& info) override {
        return real_.callStaticStringMethod(info);
    }
    void deleteLocalRef(MethodInfo& info) override { real_.deleteLocalRef(info); }

private:
    engine::JniBridge& real_;
    const char* classPath_;
};

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Jvm::env, nullptr);
        env = Jvm::env;
        bridge = std::make_unique<engine::JvmJniBridge>(env);
        // The game's calls find their bridge through the installed services, so this comes before
        // any of them.
        install(*bridge);
        // This name and the flag below are globals that tests change, so each test sets them again
        // and does not depend on the order of the tests.
        AppActivityClassName = kAppActivityClass;
        CommonClass::isAdShowing = true;
        callRecorder("install", "()V");
        // Empties the record, so a test sees only the calls it made itself.
        drain();
    }
    void TearDown() override {
        // The services point at a bridge the test or the fixture owns, so they let go of it before
        // it is destroyed.
        engine::resetServices();
        AppActivityClassName = kAppActivityClass;
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        // The JVM and its env are shared, so an exception left here would make the next test fail
        // for something it did not do.
        env->ExceptionClear();
    }

    static void install(engine::JniBridge& b) {
        engine::Services services;
        services.jni = &b;
        engine::installServices(services);
    }

    // The test's own JNI calls check for exceptions like the bridge does, so
    // -Xcheck:jni reports nothing.
    void check(const char* what) {
        // The trace must be printed before the exception is cleared, and it must be cleared before
        // going on, since few JNI functions may be called while one is pending.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << what << " threw";
        }
    }
    // Gives a new local reference that the caller deletes. This thread does not return into Java,
    // which would free them, so they would pile up over the whole run.
    jclass recorder() {
        jclass cls = env->FindClass(kRecorderClass);
        check("FindClass");
        EXPECT_NE(cls, nullptr) << "the test listener class is not on the class path";
        return cls;
    }
    void callRecorder(const char* name, const char* signature) {
        jclass cls = recorder();
        jmethodID m = env->GetStaticMethodID(cls, name, signature);
        check(name);
        env->CallStaticVoidMethod(cls, m);
        check(name);
        env->DeleteLocalRef(cls);
    }
    // Every call recorded on the Java side since the last drain, one a line.
    std::string drain() {
        // Entries are joined by line breaks with none at the end, and an empty record gives "".
        // Taking the record also empties it, so each comparison covers just the calls since the
        // last one.
        jclass cls = recorder();
        jmethodID m = env->GetStaticMethodID(cls, "drain", "()Ljava/lang/String;");
        check("drain");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, m));
        check("drain");
        const char* chars = env->GetStringUTFChars(text, nullptr);
        check("GetStringUTFChars");
        // Copied before the release, after which `chars` may no longer be read.
        std::string out = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return out;
    }
    // What the three string methods answer next; nullptr answers a null string.
    void reply(const char* icon, const char* alert, const char* height) {
        jclass cls = recorder();
        jmethodID m =
            env->GetStaticMethodID(cls, "reply", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        check("reply");
        // A null pointer becomes a null Java string, not an empty one, so tests can tell the two
        // answers apart. The clean-up below skips those.
        auto str = [&](const char* s) {
            jstring j = s ? env->NewStringUTF(s) : nullptr;
            check("NewStringUTF");
            return j;
        };
        jstring a = str(icon), b = str(alert), c = str(height);
        env->CallStaticVoidMethod(cls, m, a, b, c);
        check("reply");
        for (jstring s : {a, b, c})
            if (s) env->DeleteLocalRef(s);
        env->DeleteLocalRef(cls);
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<engine::JvmJniBridge> bridge;
};

struct CallCase {
    const char* operation;
    // Results are thrown away here, which lets the calls that return something share the table
    // with the rest. Their results have tests of their own.
    std::function<void()> call;
    const char* javaCall;  // as the listener records it
};

// The game counts y from the bottom and Java from the top, so the icon at y 20 with height 40 has
// its top edge at 1024 - 20 - 40 = 964. Hiding the icon has no Java method of its own: it is the
// same call with an empty rectangle.
const CallCase kCalls[] = {
    {"CommonClass::showAd", [] { CommonClass::showAd(); }, "showAd"},
    {"CommonClass::hideAd", [] { CommonClass::hideAd(); }, "hideAd"},
    {"CommonClass::FullAd", [] { CommonClass::FullAd(); }, "displayInterstitial"},
    {"showBannerAdsBottom", [] { Promivo::showBannerAdsBottom(); }, "bannerAdBottom"},
    {"hideBannerAds", [] { Promivo::hideBannerAds(); }, "hideBanner"},
    {"showRectangleBanner", [] { Promivo::showRectangleBanner(rectangleBannerCentre); },
     "showRectangleBanner(1)"},
    {"showRectangleBanner bottom", [] { Promivo::showRectangleBanner(rectangleBannerBottom); },
     "showRectangleBanner(2)"},
    {"hideRectangleBanner", [] { Promivo::hideRectangleBanner(); }, "rectangleBannerHide"},
    {"showInterstitialAds", [] { Promivo::showInterstitialAds(); }, "interstitialAd"},
    {"showMoreApps", [] { Promivo::showMoreApps(); }, "moreApps"},
    {"showBannerAdsTop", [] { Promivo::showBannerAdsTop(); }, "bannerAdTop"},
    {"ShowAlertAD", [] { Promivo::ShowAlertAD(); }, "ShowAlertAD"},
    {"ShowIconAD", [] { Promivo::ShowIconAD(); }, "IconAdShow"},
    {"isIconADLoaded", [] { Promivo::isIconADLoaded(); }, "isIconLoaded"},
    {"isAlertADLoaded", [] { Promivo::isAlertADLoaded(); }, "isAlertLoaded"},
    {"getBannerHeight", [] { Promivo::getBannerHeight(); }, "bannerHeight"},
    // No view: design points are screen pixels, y counted from the top of 1024.
    {"showIconAd", [] { Promivo::showIconAd(10, 20, 30, 40); }, "showIconAd(10,964,30,40)"},
    {"hideIconAd", [] { Promivo::hideIconAd(); }, "showIconAd(0,0,0,0)"},
};

TEST_F(JniBridgeTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
    for (const CallCase& c : kCalls) {
        c.call();
        // The whole record is compared, so a second Java call made along the way would fail as
        // surely as a missing one.
        EXPECT_EQ(drain(), c.javaCall) << c.operation;
        EXPECT_FALSE(env->ExceptionCheck()) << c.operation;
    }
}

// Asks the JVM for every name and signature the game has listed, so a method renamed on one side
// only is caught even if no other test calls it.
TEST_F(JniBridgeTest, EveryNamedJavaMethodExistsWithItsSignature) {
    for (const JavaMethod& m : java::kAllMethods) {
        engine::JniBridge::MethodInfo info;
        EXPECT_TRUE(bridge->getStaticMethodInfo(info, m.classPath, m.name, m.signature))
            << m.name << m.signature;
        bridge->deleteLocalRef(info);
        // Giving back the reference must also clear it, or a second release would use a dead one.
        EXPECT_EQ(info.classRef, nullptr);
    }
}

TEST_F(JniBridgeTest, AdShowingFollowsTheHostCalls) {
    CommonClass::hideAd();
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::FullAd();
    // A full-screen ad does not touch the flag: it is still false from hideAd, and only showAd
    // sets it again.
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::showAd();
    EXPECT_TRUE(CommonClass::isAdShowing);
    EXPECT_EQ(drain(), "hideAd\ndisplayInterstitial\nshowAd");
}

TEST_F(JniBridgeTest, LoadedChecksAreTrueOnlyForYes) {
    struct Reply {
        const char* text;
        bool loaded;
    };
    // The text must be exactly "YES": other case, a trailing space, an empty string and a null all
    // count as not loaded.
    const Reply replies[] = {{"YES", true}, {"NO", false},   {"yes", false},
                             {"", false},   {"YES ", false}, {nullptr, false}};
    for (const Reply& r : replies) {
        reply(r.text, r.text, "0");
        EXPECT_EQ(Promivo::isIconADLoaded(), r.loaded) << (r.text ? r.text : "null");
        EXPECT_EQ(Promivo::isAlertADLoaded(), r.loaded) << (r.text ? r.text : "null");
    }
}

TEST_F(JniBridgeTest, BannerHeightReadsTheDecimalText) {
    struct Reply {
        const char* text;
        int height;
    };
    // Digits are read from the front and what follows is ignored, so "250px" is 250. Text without
    // a leading number gives 0, and so does a number too big for an int, which is neither wrapped
    // nor cut to the largest.
    const Reply replies[] = {{"50", 50}, {"0", 0},     {"250px", 250},    {"abc", 0},
                             {"", 0},    {nullptr, 0}, {"99999999999", 0}};
    for (const Reply& r : replies) {
        reply("NO", "NO", r.text);
        EXPECT_EQ(Promivo::getBannerHeight(), r.height) << (r.text ? r.text : "null");
    }
}

TEST_F(JniBridgeTest, IconAdRectangleIsScaledToTheScreen) {
    auto* director = engine::Director::getInstance();
    // A screen of twice the design size in both directions, so every length doubles.
    director->setOpenGLView(std::make_unique<engine::View>("test", engine::Size(1536, 2048)));
    director->getOpenGLView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    // The doubled numbers are 20 for x, 60.8 for the width, rounded to 61, and 80 for the height.
    // The top edge is 2048 - (20 + 40) * 2 = 1928.
    Promivo::showIconAd(10, 20, 30.4f, 40);
    // Reset before the check, so the view is gone even if the check fails; the table of calls
    // above counts on there being none.
    engine::Director::reset();
    EXPECT_EQ(drain(), "showIconAd(20,1928,61,80)");
}

TEST_F(JniBridgeTest, MissingHostActivityChangesNothingAndLeavesNoException) {
    // No such class; a class without the three methods.
    for (const char* host : {"com/velmora/game/NoSuchActivity", kPromivoBridgeClass}) {
        AppActivityClassName = host;
        // The flag is set to the opposite of what the call would leave, here and before showAd, so
        // a change made in spite of the failed look-up would show.
        CommonClass::isAdShowing = true;
        CommonClass::hideAd();
        EXPECT_TRUE(CommonClass::isAdShowing) << host;
        CommonClass::isAdShowing = false;
        CommonClass::showAd();
        EXPECT_FALSE(CommonClass::isAdShowing) << host;
        CommonClass::FullAd();
        EXPECT_FALSE(env->ExceptionCheck()) << host;
        EXPECT_EQ(drain(), "") << host;
    }
}

TEST_F(JniBridgeTest, MissingAdClassOrMethodsMakeEveryOperationDoNothing) {
    // The first class fails at the class look-up. The second is found and fails at the method,
    // when there is already a class reference to give back.
    for (const char* target : {"com/velmora/missing/NoSuchClass", kRecorderClass}) {
        MissingClassBridge missing(*bridge, target);
        install(missing);
        // The listener stands ready with answers that would count as loaded and as 50 high, so the
        // false and 0 below can only come from the failed look-ups.
        reply("YES", "YES", "50");
        for (const CallCase& c : kCalls) {
            c.call();
            EXPECT_FALSE(env->ExceptionCheck()) << c.operation << " " << target;
        }
        EXPECT_FALSE(Promivo::isIconADLoaded()) << target;
        EXPECT_FALSE(Promivo::isAlertADLoaded()) << target;
        EXPECT_EQ(Promivo::getBannerHeight(), 0) << target;
        EXPECT_EQ(drain(), "") << target;
    }
}

TEST_F(JniBridgeTest, MissingMethodOrWrongSignatureFailsCleanly) {
    struct Lookup {
        const char* name;
        const char* signature;
    };
    // JNI matches name and signature together. The last three name methods that do exist but with
    // other parameters or another result, and they must fail just as the unknown name does.
    const Lookup lookups[] = {
        {"noSuchMethod", "()V"}, {"showRectangleBanner", "()V"}, {"bannerHeight", "()V"}, {"showAd", "(I)V"}};
    for (const Lookup& l : lookups) {
        engine::JniBridge::MethodInfo info;
        const char* cls = std::string(l.name) == "showAd" ? kAppActivityClass : kPromivoBridgeClass;
        EXPECT_FALSE(bridge->getStaticMethodInfo(info, cls, l.name, l.signature)) << l.name << l.signature;
        EXPECT_FALSE(env->ExceptionCheck()) << l.name << l.signature;
        // The class itself was found, so the bridge has to give its reference back when the method
        // is missing, and must not hand out half a result.
        EXPECT_EQ(info.classRef, nullptr);
    }
}

TEST_F(JniBridgeTest, JavaExceptionFromACalledMethodIsCleared) {
    engine::JniBridge::MethodInfo info;
    ASSERT_TRUE(bridge->getStaticMethodInfo(info, kRecorderClass, "explode", "()V"));
    bridge->callStaticVoidMethod(info, {});
    bridge->deleteLocalRef(info);
    EXPECT_FALSE(env->ExceptionCheck());
    // Shows that the method was really entered; without it, a call that did not happen would pass
    // the check for exceptions too.
    EXPECT_EQ(drain(), "explode");
}

TEST_F(JniBridgeTest, BridgeOverTheJavaVmFindsTheThreadsEnv) {
    // The fixture's bridge is tied to one env. This one has only the VM and must ask it for the
    // env of whichever thread is calling.
    engine::JvmJniBridge overVm(Jvm::vm);
    install(overVm);
    Promivo::showMoreApps();
    CommonClass::hideAd();
    EXPECT_EQ(drain(), "moreApps\nhideAd");
    EXPECT_FALSE(CommonClass::isAdShowing);
}

// ---- the parental gate ---------------------------------------------------------------

constexpr char kGateScenarioClass[] = "com/velmora/test/GateScenario";
// The probe drives the gate from outside: it sets one up, tells whether it is open, and gives it a
// right or wrong answer, a close or a back.
constexpr char kGateProbeClass[] = "com/velmora/test/GateProbe";

class JavaGateTest : public JniBridgeTest {
protected:
    // Takes over the local reference and deletes it, so `text` must not be used afterwards. A null
    // string reads as "".
    std::string javaString(jstring text) {
        if (!text) return "";
        const char* chars = env->GetStringUTFChars(text, nullptr);
        check("GetStringUTFChars");
        std::string out = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        return out;
    }
    jclass findClass(const char* path) {
        jclass cls = env->FindClass(path);
        check(path);
        EXPECT_NE(cls, nullptr) << path << " is not on the class path";
        return cls;
    }
    std::string play(const gatetest::Scenario& sc) {
        jclass cls = findClass(kGateScenarioClass);
        jmethodID m = env->GetStaticMethodID(cls, "play", "([ILjava/lang/String;)Ljava/lang/String;");
        check("GateScenario.play");
        std::vector<jint> numbers;
        // Java has no unsigned int, so the same 32 bits go over as a signed one: 4294967295
        // arrives as -1. The Java gate must read them as unsigned, or the scenario with numbers
        // from the top of the range would play differently.
        for (std::uint32_t n : sc.random) numbers.push_back(static_cast<jint>(static_cast<std::int32_t>(n)));
        jintArray random = env->NewIntArray(static_cast<jsize>(numbers.size()));
        env->SetIntArrayRegion(random, 0, static_cast<jsize>(numbers.size()), numbers.data());
        jstring steps = env->NewStringUTF(sc.steps);
        // One check covers the array, its copy and the string, before they are passed to Java.
        check("arguments");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, m, random, steps));
        check("GateScenario.play");
        const std::string log = javaString(text);
        env->DeleteLocalRef(steps);
        env->DeleteLocalRef(random);
        env->DeleteLocalRef(cls);
        return log;
    }
    // Calls a static void method of the probe. `signature` has to agree with `arg`: one string
    // parameter when it is given, none when it is null.
    void probe(const char* name, const char* signature, const char* arg = nullptr) {
        jclass cls = findClass(kGateProbeClass);
        jmethodID m = env->GetStaticMethodID(cls, name, signature);
        check(name);
        if (arg) {
            jstring a = env->NewStringUTF(arg);
            env->CallStaticVoidMethod(cls, m, a);
            env->DeleteLocalRef(a);
        } else {
            env->CallStaticVoidMethod(cls, m);
        }
        check(name);
        env->DeleteLocalRef(cls);
    }
    bool gateOpen() {
        jclass cls = findClass(kGateProbeClass);
        jmethodID m = env->GetStaticMethodID(cls, "isOpen", "()Z");
        const bool open = env->CallStaticBooleanMethod(cls, m) == JNI_TRUE;
        check("isOpen");
        env->DeleteLocalRef(cls);
        return open;
    }
};

TEST_F(JavaGateTest, PlaysEveryScenarioOfTheTableTheCppGatePlays) {
    // The logs are compared with the same strings the C++ test uses, so a change in one gate alone
    // fails on one side.
    for (const gatetest::Scenario& sc : gatetest::kScenarios) EXPECT_EQ(play(sc), sc.log) << sc.what;
}

TEST_F(JavaGateTest, MoreAppsReachesTheSdkOnlyThroughTheRightAnswerAndOtherCallsGoStraightThrough) {
    struct Case {
        const char* answer;
        const char* reached;
    };
    const Case cases[] = {{"right", "moreApps"}, {"wrong", ""}, {"close", ""}, {"back", ""}};
    for (const Case& c : cases) {
        // Each case sets the gate up anew, since wrong, close and back in a row would lock one
        // that kept count.
        probe("install", "()V");
        Promivo::showMoreApps();
        EXPECT_TRUE(gateOpen()) << c.answer;
        // Made while the gate is up: these two must reach the SDK at once, and the record must not
        // show moreApps yet.
        Promivo::showBannerAdsBottom();
        Promivo::showInterstitialAds();
        EXPECT_EQ(drain(), "bannerAdBottom\ninterstitialAd") << c.answer << ": only moreApps waits";
        probe("answer", "(Ljava/lang/String;)V", c.answer);
        EXPECT_FALSE(gateOpen()) << c.answer;
        // The record was emptied before the answer, so this is only what the answer let out.
        EXPECT_EQ(drain(), c.reached) << c.answer;
    }
}

TEST_F(JavaGateTest, AsksWhatTheCppGateAsksInTheSameWordsWithTheSameAnswers) {
    jclass cls = findClass(kGateScenarioClass);
    // Looked up once for all 4900 questions. A method ID stays valid for as long as its class is
    // loaded, and `cls` keeps it loaded through the loops.
    jmethodID words = env->GetStaticMethodID(cls, "words", "(III)Ljava/lang/String;");
    jmethodID answer = env->GetStaticMethodID(cls, "answer", "(III)I");
    check("GateScenario.words, answer");
    for (int left = gate::kLowestFactor; left <= gate::kHighestFactor; ++left)
        for (int right = gate::kLowestFactor; right <= gate::kHighestFactor; ++right)
            for (int add = gate::kLowestAddend; add <= gate::kHighestAddend; ++add) {
                const gate::Question q{left, right, add};
                auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, words, left, right, add));
                check("GateScenario.words");
                // Stops at the first difference, where going on could print thousands. The helper
                // also deletes the string, so the loops do not gather 4900 references.
                ASSERT_EQ(javaString(text), q.words());
                const jint sum = env->CallStaticIntMethod(cls, answer, left, right, add);
                check("GateScenario.answer");
                ASSERT_EQ(sum, q.answer()) << q.digits();
            }
    env->DeleteLocalRef(cls);
}

TEST_F(JavaGateTest, ARightAnswerOnOneThreadNeverLetsOutWhatAnotherHeldForTheNextGate) {
    // Decided in one hold of the gate's lock and let go in another, about
    // one right answer in a million let out a way out held, after the gate
    // closed, for the next one.
    jclass cls = findClass("com/velmora/test/GateRace");
    jmethodID m = env->GetStaticMethodID(cls, "play", "(I)Ljava/lang/String;");
    check("GateRace.play");
    constexpr int kAnswers = 300000;
    // The Java side runs both threads and counts. A leak is a way out that ran on an answer given
    // to the gate before its own.
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, m, kAnswers));
    check("GateRace.play");
    const std::string result = javaString(text);
    env->DeleteLocalRef(cls);
    int leaks = -1, rights = 0, closes = 0;
    // All three counts must be there. A call that threw gives an empty text, which fails here and
    // is not taken for a run without leaks.
    ASSERT_EQ(std::sscanf(result.c_str(), "leaks %d rights %d closes %d", &leaks, &rights, &closes), 3)
        << result;
    EXPECT_EQ(leaks, 0) << result;
    // The two threads did meet at the gate.
    EXPECT_GT(rights, 0) << result;
    EXPECT_GT(closes, 0) << result;
}

TEST_F(JavaGateTest, TheGamesLinksGoThroughTheActivitysGateAndOpenOnlyOnTheRightAnswer) {
    androidhost::JavaLinkOpener links(env, *bridge, kAppActivityClass);
    // Stops here if the opener could not be set up; otherwise the cases that expect nothing to
    // open would pass for the wrong reason.
    ASSERT_TRUE(links.ready());
    engine::Services services;
    services.url = &links;
    engine::installServices(services);
    constexpr char kLink[] = "https://example.org/apps";
    struct Case {
        const char* answer;
        const char* reached;
    };
    const Case cases[] = {
        {"right", "open(https://example.org/apps)"}, {"wrong", ""}, {"close", ""}, {"back", ""}};
    for (const Case& c : cases) {
        // As with the SDK's page, every case starts with a new gate, so that earlier wrong answers
        // do not count toward a lock.
        probe("install", "()V");
        // The path is openUrl, the installed link opener, then the activity's gate, which keeps
        // the link until it is answered.
        engine::openUrl(kLink);
        EXPECT_TRUE(gateOpen()) << c.answer;
        EXPECT_EQ(drain(), "") << c.answer << ": nothing opens before the answer";
        probe("answer", "(Ljava/lang/String;)V", c.answer);
        EXPECT_FALSE(gateOpen()) << c.answer;
        EXPECT_EQ(drain(), c.reached) << c.answer;
    }
    // The level-complete overlay's more-apps button: the link and the SDK's
    // page, one gate for both.
    probe("install", "()V");
    engine::openUrl(kLink);
    // The gate is already open for the link, so this joins it. One right answer then lets both out
    // in the order they were held, the link first.
    Promivo::showMoreApps();
    EXPECT_TRUE(gateOpen());
    probe("answer", "(Ljava/lang/String;)V", "right");
    EXPECT_EQ(drain(), "open(https://example.org/apps)\nmoreApps");
    // Only web links, and no gate for the others.
    for (const char* other : {"javascript:alert(1)", "file:///sdcard/x", "intent://x", "https://a b"}) {
        // The last address starts like a web link but has a space in it, and is refused with the
        // rest. None of them may even open the gate, as there would be nothing behind it to let
        // out.
        engine::openUrl(other);
        EXPECT_FALSE(gateOpen()) << other;
    }
    EXPECT_EQ(drain(), "");
}

// ---- calls from a thread the native side attached ---------------------------------

constexpr char kProbeClass[] = "com/velmora/test/AppLoaderProbe";

// The bridge that the probe's load hook fills, as JNI_OnLoad fills the app's.
engine::JvmJniBridge* loadingBridge = nullptr;
// Bridge and class names are passed as globals because the hook is called from Java, with a fixed
// signature that has no room for them.
std::vector<std::string> loadingClasses;

// Inside a native method, FindClass searches the class loader of the class that declares the
// method. Called from the probe's hook, the look-ups therefore go through the probe's own loader,
// which a thread attached from native code does not get.
void JNICALL probeOnLoad(JNIEnv* env, jclass) { loadingBridge->loadClasses(env, loadingClasses); }

class AttachedThreadTest : public JniBridgeTest {
protected:
    // The probe class through a URLClassLoader of its own, its load hook
    // registered. Once per process: a class is defined once per loader.
    static jclass probe(JNIEnv* env) {
        // A static local, so the loading runs on the first call and later calls get the same
        // class. A failure is kept as well: it gives null each time and is not tried again.
        static jclass cls = [env] {
            jclass urlClass = env->FindClass("java/net/URL");
            jmethodID urlNew = env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
            jstring where = env->NewStringUTF((std::string("file:") + VELMORA_JNI_PROBE_JAR).c_str());
            jobject url = env->NewObject(urlClass, urlNew, where);
            jobjectArray urls = env->NewObjectArray(1, urlClass, url);
            jclass loaderClass = env->FindClass("java/net/URLClassLoader");
            jmethodID loaderNew = env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
            // A loader made this way has the system class loader as its parent and asks it first.
            // The probe must therefore stay off the class path, or the parent would find it and
            // the test would prove nothing.
            jobject loader = env->NewObject(loaderClass, loaderNew, urls);
            jmethodID loadClass =
                env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            // With dots, as a Java class loader wants it; the JNI look-ups use slashes.
            jstring name = env->NewStringUTF("com.velmora.test.AppLoaderProbe");
            auto local = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            if (env->ExceptionCheck()) {
                env->ExceptionDescribe();
                env->ExceptionClear();
                return jclass{};
            }
            const JNINativeMethod hook{const_cast<char*>("onLoad"), const_cast<char*>("()V"),
                                       reinterpret_cast<void*>(&probeOnLoad)};
            // Ties the Java method to the C++ function by hand, as no library is loaded that
            // exports it. It must be done before the first call of `load`, which would otherwise
            // throw.
            env->RegisterNatives(local, &hook, 1);
            // A local reference would not do for a class kept across tests. The global one is held
            // to the end of the process and keeps the class and its loader alive.
            auto global = static_cast<jclass>(env->NewGlobalRef(local));
            for (jobject o : {static_cast<jobject>(urlClass), static_cast<jobject>(where), url,
                              static_cast<jobject>(urls), static_cast<jobject>(loaderClass), loader,
                              static_cast<jobject>(name), static_cast<jobject>(local)})
                env->DeleteLocalRef(o);
            return global;
        }();
        return cls;
    }

    // Runs the probe's load hook, which loads `classes` into `b`.
    void loadFromTheApp(engine::JvmJniBridge& b, std::vector<std::string> classes) {
        jclass cls = probe(env);
        ASSERT_NE(cls, nullptr) << "the probe jar could not be loaded";
        // Both globals are set before the call, which reads them on this thread before it returns.
        // The pointer is cleared afterwards, as the bridge belongs to the calling test.
        loadingBridge = &b;
        loadingClasses = std::move(classes);
        env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "load", "()V"));
        check("AppLoaderProbe.load");
        loadingBridge = nullptr;
    }

    // The probe keeps a record of its own, apart from the listener's, so calls to it do not show
    // in `drain`.
    std::string drainProbe() {
        jclass cls = probe(env);
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "drain", "()Ljava/lang/String;")));
        check("AppLoaderProbe.drain");
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string out = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        return out;
    }

    // On a new thread that the bridge attaches to the VM (as the game's own
    // threads would be), then detaches.
    template <typename Fn>
    static void onAttachedThread(Fn fn) {
        std::thread t([&fn] {
            fn();
            // A thread must detach itself before it ends, and only it can do so; this comes after
            // `fn`, whose JNI calls need the attachment.
            Jvm::vm->DetachCurrentThread();
        });
        // Waiting here keeps `fn` and all it refers to alive while the thread runs, and lets the
        // test read what the thread wrote without a lock.
        t.join();
    }
};

struct ThreadResult {
    bool found = false;
    // Starts at the value that fails, so a result that was not filled in cannot pass.
    bool pending = true;
};

ThreadResult pingFromAThread(engine::JvmJniBridge& b) {
    ThreadResult r;
    std::thread t([&] {
        engine::JniBridge::MethodInfo info;
        r.found = b.getStaticMethodInfo(info, kProbeClass, "ping", "(I)V");
        if (r.found) b.callStaticVoidMethod(info, {7});
        b.deleteLocalRef(info);
        // Exceptions belong to a thread, so this one is looked for here, through the thread's own
        // env and before it detaches. The main thread would not see it.
        r.pending = b.env()->ExceptionCheck();
        Jvm::vm->DetachCurrentThread();
    });
    t.join();
    return r;
}

TEST_F(AttachedThreadTest, AClassOnlyTheAppsLoaderKnowsIsFoundFromAnAttachedThreadOnceLoadedAtLoadTime) {
    // Without the load-time look-up the attached thread's FindClass searches
    // the system class loader and misses the class: cleanly, but it misses.
    engine::JvmJniBridge plain(Jvm::vm);
    const ThreadResult missed = pingFromAThread(plain);
    EXPECT_FALSE(missed.found);
    EXPECT_FALSE(missed.pending);

    engine::JvmJniBridge loaded(Jvm::vm);
    // Loaded on the main thread through the probe's hook; the bridge keeps the class, so other
    // threads need no FindClass of their own.
    loadFromTheApp(loaded, {kProbeClass});
    EXPECT_TRUE(loaded.hasClass(kProbeClass));
    const ThreadResult reached = pingFromAThread(loaded);
    EXPECT_TRUE(reached.found);
    EXPECT_FALSE(reached.pending);
    // One entry with its argument: the second try reached Java with the 7 intact, and the first,
    // which missed, left nothing.
    EXPECT_EQ(drainProbe(), "ping(7)");
}

TEST_F(AttachedThreadTest, TheGamesCallsFromAnAttachedThreadReachTheHostClassesLoadedAtLoadTime) {
    engine::JvmJniBridge loaded(Jvm::vm);
    // The probe's loader passes these two on to its parent, which has them on the class path. They
    // are the same classes the fixture's recorder listens to.
    loadFromTheApp(loaded, {kAppActivityClass, kPromivoBridgeClass});
    install(loaded);
    bool adShowing = true;
    onAttachedThread([&] {
        Promivo::showMoreApps();
        CommonClass::hideAd();
        // Read on the thread that made the calls and checked after it has ended. It starts as
        // true, so false shows that hideAd got through.
        adShowing = CommonClass::isAdShowing;
    });
    EXPECT_EQ(drain(), "moreApps\nhideAd");
    EXPECT_FALSE(adShowing);
}

TEST_F(AttachedThreadTest, AClassMissingAtLoadTimeLeavesNoExceptionAndItsCallsDoNothing) {
    engine::JvmJniBridge loaded(Jvm::vm);
    // The missing class comes first, to show that the failed look-up is cleared and the loading
    // goes on to the next name.
    loadFromTheApp(loaded, {"com/velmora/missing/NoSuchClass", kProbeClass});
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(loaded.hasClass("com/velmora/missing/NoSuchClass"));
    EXPECT_TRUE(loaded.hasClass(kProbeClass));
    struct Lookup {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    // In turn a class that could not be loaded, a loaded class without the method, and the right
    // method name with the wrong parameters.
    const Lookup kMissing[] = {{"com/velmora/missing/NoSuchClass", "ping", "(I)V"},
                               {kProbeClass, "noSuchMethod", "(I)V"},
                               {kProbeClass, "ping", "()V"}};
    for (const Lookup& l : kMissing) {
        SCOPED_TRACE(std::string(l.classPath) + "." + l.name + l.signature);
        bool found = true, pending = true;
        onAttachedThread([&] {
            engine::JniBridge::MethodInfo info;
            found = loaded.getStaticMethodInfo(info, l.classPath, l.name, l.signature);
            // Called in spite of the failed look-up: with the empty info it must do nothing and
            // leave no exception.
            loaded.callStaticVoidMethod(info, {1});
            pending = loaded.env()->ExceptionCheck();
        });
        EXPECT_FALSE(found);
        EXPECT_FALSE(pending);
    }
    // None of the three calls reached the probe, not even the one that named its real method.
    EXPECT_EQ(drainProbe(), "");
}

}  // namespace
