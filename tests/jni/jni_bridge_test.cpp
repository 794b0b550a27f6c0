// The game's Java calls against a real embedded JVM: the host-activity and
// ad-SDK classes from host/android with a recording listener installed.

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/CommonClass.h"
#include "app/GameState.h"
#include "engine/director.h"
#include "engine/jni_jvm.h"
#include "engine/services.h"
#include "platform/JavaNames.h"
#include "platform/Promivo.h"

namespace {

constexpr char kRecorderClass[] = "com/velmora/test/RecordingListener";

// One JVM per process (a JVM cannot be created twice); tests share it.
class Jvm : public ::testing::Environment {
public:
    static JavaVM* vm;
    static JNIEnv* env;

    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + VELMORA_JNI_CLASSPATH;
        JavaVMOption options[3] = {};
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &e, &args), JNI_OK) << "could not start the JVM";
        env = static_cast<JNIEnv*>(e);
    }
};
JavaVM* Jvm::vm = nullptr;
JNIEnv* Jvm::env = nullptr;

const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// A bridge that sends every look-up to another class: one that does not
// exist (a real failed FindClass) or one without the game's methods (a real
// failed GetStaticMethodID).
class MissingClassBridge : public engine::JniBridge {
public:
    explicit MissingClassBridge(engine::JniBridge& real,
                                const char* classPath = "com/velmora/missing/NoSuchClass")
        : real_(real), classPath_(classPath) {}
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
        install(*bridge);
        AppActivityClassName = kAppActivityClass;
        CommonClass::isAdShowing = true;
        callRecorder("install", "()V");
        drain();
    }
    void TearDown() override {
        engine::resetServices();
        AppActivityClassName = kAppActivityClass;
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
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
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << what << " threw";
        }
    }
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
        jclass cls = recorder();
        jmethodID m = env->GetStaticMethodID(cls, "drain", "()Ljava/lang/String;");
        check("drain");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, m));
        check("drain");
        const char* chars = env->GetStringUTFChars(text, nullptr);
        check("GetStringUTFChars");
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
    std::function<void()> call;
    const char* javaCall;  // as the listener records it
};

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
        EXPECT_EQ(drain(), c.javaCall) << c.operation;
        EXPECT_FALSE(env->ExceptionCheck()) << c.operation;
    }
}

TEST_F(JniBridgeTest, EveryNamedJavaMethodExistsWithItsSignature) {
    for (const JavaMethod& m : java::kAllMethods) {
        engine::JniBridge::MethodInfo info;
        EXPECT_TRUE(bridge->getStaticMethodInfo(info, m.classPath, m.name, m.signature))
            << m.name << m.signature;
        bridge->deleteLocalRef(info);
        EXPECT_EQ(info.classRef, nullptr);
    }
}

TEST_F(JniBridgeTest, AdShowingFollowsTheHostCalls) {
    CommonClass::hideAd();
    EXPECT_FALSE(CommonClass::isAdShowing);
    CommonClass::FullAd();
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
    const Reply replies[] = {{"50", 50}, {"0", 0},     {"250px", 250},    {"abc", 0},
                             {"", 0},    {nullptr, 0}, {"99999999999", 0}};
    for (const Reply& r : replies) {
        reply("NO", "NO", r.text);
        EXPECT_EQ(Promivo::getBannerHeight(), r.height) << (r.text ? r.text : "null");
    }
}

TEST_F(JniBridgeTest, IconAdRectangleIsScaledToTheScreen) {
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(std::make_unique<engine::View>("test", engine::Size(1536, 2048)));
    director->getOpenGLView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    Promivo::showIconAd(10, 20, 30.4f, 40);
    engine::Director::reset();
    EXPECT_EQ(drain(), "showIconAd(20,1928,61,80)");
}

TEST_F(JniBridgeTest, MissingHostActivityChangesNothingAndLeavesNoException) {
    // No such class; a class without the three methods.
    for (const char* host : {"com/velmora/game/NoSuchActivity", kPromivoBridgeClass}) {
        AppActivityClassName = host;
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
    for (const char* target : {"com/velmora/missing/NoSuchClass", kRecorderClass}) {
        MissingClassBridge missing(*bridge, target);
        install(missing);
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
    const Lookup lookups[] = {
        {"noSuchMethod", "()V"}, {"showRectangleBanner", "()V"}, {"bannerHeight", "()V"}, {"showAd", "(I)V"}};
    for (const Lookup& l : lookups) {
        engine::JniBridge::MethodInfo info;
        const char* cls = std::string(l.name) == "showAd" ? kAppActivityClass : kPromivoBridgeClass;
        EXPECT_FALSE(bridge->getStaticMethodInfo(info, cls, l.name, l.signature)) << l.name << l.signature;
        EXPECT_FALSE(env->ExceptionCheck()) << l.name << l.signature;
        EXPECT_EQ(info.classRef, nullptr);
    }
}

TEST_F(JniBridgeTest, JavaExceptionFromACalledMethodIsCleared) {
    engine::JniBridge::MethodInfo info;
    ASSERT_TRUE(bridge->getStaticMethodInfo(info, kRecorderClass, "explode", "()V"));
    bridge->callStaticVoidMethod(info, {});
    bridge->deleteLocalRef(info);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(drain(), "explode");
}

TEST_F(JniBridgeTest, BridgeOverTheJavaVmFindsTheThreadsEnv) {
    engine::JvmJniBridge overVm(Jvm::vm);
    install(overVm);
    Promivo::showMoreApps();
    CommonClass::hideAd();
    EXPECT_EQ(drain(), "moreApps\nhideAd");
    EXPECT_FALSE(CommonClass::isAdShowing);
}

}  // namespace
