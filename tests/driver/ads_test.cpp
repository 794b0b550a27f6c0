// The desktop stand-ins for the Java ad methods, and which links are opened.

#include <gtest/gtest.h>

#include <set>

#include "engine/ad_simulator.h"
#include "engine/sdl_services.h"
#include "game_launch.h"
#include "offscreen.h"
#include "platform/JavaNames.h"

namespace {

using engine::sdl::AdSimulator;

struct AdsTest : ::testing::Test {
    AdsTest() : ads([this] { return clock; }) { ads.registerWith(jni, desktop::adBindings()); }

    void call(const JavaMethod& m, std::initializer_list<std::int32_t> args = {}) {
        engine::JniBridge::MethodInfo info;
        ASSERT_TRUE(jni.getStaticMethodInfo(info, m.classPath, m.name, m.signature)) << m.name;
        jni.callStaticVoidMethod(info, args);
        jni.deleteLocalRef(info);
    }
    std::string ask(const JavaMethod& m) {
        engine::JniBridge::MethodInfo info;
        EXPECT_TRUE(jni.getStaticMethodInfo(info, m.classPath, m.name, m.signature)) << m.name;
        std::string s = jni.callStaticStringMethod(info);
        jni.deleteLocalRef(info);
        return s;
    }

    double clock = 0;
    engine::JniRegistry jni;
    AdSimulator ads;
};

TEST_F(AdsTest, EveryJavaMethodTheGameNamesIsAnswered) {
    for (const JavaMethod& m : java::kAllMethods) {
        engine::JniBridge::MethodInfo info;
        EXPECT_TRUE(jni.getStaticMethodInfo(info, m.classPath, m.name, m.signature))
            << m.classPath << "." << m.name;
        jni.deleteLocalRef(info);
    }
    EXPECT_EQ(desktop::adBindings().size(), java::kMethodCount);
    EXPECT_EQ(jni.liveLocalRefs(), 0);
}

TEST_F(AdsTest, AWrongSignatureIsNotFoundLikeAMissingJavaMethod) {
    engine::JniBridge::MethodInfo info;
    EXPECT_FALSE(jni.getStaticMethodInfo(info, java::kBannerAdBottom.classPath, "bannerAdBottom", "(I)V"));
}

TEST_F(AdsTest, BannersAndTheRectangleFollowTheCalls) {
    call(java::kBannerAdBottom);
    EXPECT_TRUE(ads.bottomBanner());
    call(java::kHideBanner);
    EXPECT_FALSE(ads.bottomBanner());
    call(java::kShowRectangleBanner, {1});
    EXPECT_TRUE(ads.rectangle());
    EXPECT_EQ(ads.rectanglePosition(), 1);
    call(java::kRectangleBannerHide);
    EXPECT_FALSE(ads.rectangle());
    call(java::kBannerAdTop);
    EXPECT_TRUE(ads.topBanner());
    EXPECT_FALSE(ads.bottomBanner());
}

TEST_F(AdsTest, AnInterstitialTakesTheWholeClosingTouchThenLetsTouchesThrough) {
    EXPECT_FALSE(ads.takeTouchBegan());
    call(java::kInterstitialAd);
    EXPECT_TRUE(ads.interstitial());
    EXPECT_TRUE(ads.takeTouchBegan());
    EXPECT_TRUE(ads.interstitial());  // closes when the finger lifts, not before
    ads.touchEnded();
    EXPECT_FALSE(ads.interstitial());
    EXPECT_FALSE(ads.takeTouchBegan());
    call(java::kDisplayInterstitial);  // the host activity's own shows the same
    EXPECT_TRUE(ads.interstitial());
}

TEST_F(AdsTest, TheMoreAppsNoticeGoesAwayByItself) {
    call(java::kMoreApps);
    EXPECT_TRUE(ads.notice());
    clock = engine::sdl::kNoticeSeconds - 0.1;
    EXPECT_TRUE(ads.notice());
    clock = engine::sdl::kNoticeSeconds + 0.1;
    EXPECT_FALSE(ads.notice());
}

TEST_F(AdsTest, TheStringMethodsAnswerAsTheSdkWould) {
    EXPECT_EQ(ask(java::kIsIconLoaded), "YES");
    EXPECT_EQ(ask(java::kIsAlertLoaded), "YES");
    EXPECT_GT(std::stoi(ask(java::kBannerHeight)), 0);
}

TEST_F(AdsTest, ThePlaceholdersAreDrawnWhereEachAdWouldBe) {
    desktop::OffscreenCanvas canvas(300, 400);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    auto drawAds = [&] {
        canvas.draw(nullptr);  // black
        ads.draw(canvas.renderer()->sdl(), 300, 400);
    };
    auto lit = [&](int x, int y) {
        const SDL_Color c = canvas.pixel(x, y);
        return c.r + c.g + c.b > 150;
    };
    drawAds();
    EXPECT_FALSE(lit(150, 390));
    call(java::kBannerAdBottom);
    drawAds();
    EXPECT_TRUE(lit(6, 385)) << "the bottom strip";
    EXPECT_FALSE(lit(70, 140)) << "the game above it";
    call(java::kShowRectangleBanner, {1});
    drawAds();
    EXPECT_TRUE(lit(70, 140)) << "the rectangle in the middle";
    call(java::kInterstitialAd);
    drawAds();
    EXPECT_TRUE(lit(10, 10)) << "the interstitial over everything";
}

TEST_F(AdsTest, APlaceholdersTextStaysInsideItsBoxInANarrowWindow) {
    // 240 x 900: the rectangle banner is 140 pixels wide, far narrower than
    // its title at the size its height allows.
    constexpr int kW = 240, kH = 900;
    desktop::OffscreenCanvas canvas(kW, kH);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    call(java::kShowRectangleBanner, {1});
    canvas.draw(nullptr);
    SDL_Renderer* r = canvas.renderer()->sdl();
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderFillRect(r, nullptr);  // white, so dark text shows anywhere
    ads.draw(r, kW, kH);
    SDL_RenderPresent(r);
    const int boxW = 450 * kW / 768, boxH = 375 * kH / 1024;
    const int left = (kW - boxW) / 2, top = (kH - boxH) / 2;
    int textInside = 0, textOutside = 0;
    for (int y = top; y < top + boxH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const SDL_Color c = canvas.pixel(x, y);
            if (c.r > 100) continue;  // not text
            if (x < left - 1 || x > left + boxW) {
                ++textOutside;
            } else if (x > left + 3 && x < left + boxW - 4) {
                ++textInside;
            }
        }
    }
    EXPECT_GT(textInside, 30) << "the box is marked";
    EXPECT_EQ(textOutside, 0) << "no text spills over the game";
}

TEST(Links, OnlyHttpAndHttpsLinksAreOpened) {
    const struct {
        const char* url;
        bool open;
    } cases[] = {
        {"https://example.org/apps", true},      {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},           {"https://", false},
        {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
        {"market://details?id=x", false},        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false}, {"", false},
        {"-https://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::sdl::isWebLink(c.url), c.open) << c.url;
}

}  // namespace
