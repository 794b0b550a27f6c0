// The desktop stand-ins for the Java ad methods, where their placeholders
// stand (the rectangle banner beside the live exit popup), and which links
// are opened.

#include <gtest/gtest.h>

#include <set>

#include "ads/ad_simulator.h"
#include "app/ApplicationShell.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "engine/sdl_services.h"
#include "launch/game_launch.h"
#include "offscreen.h"
#include "platform/JavaNames.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/menus/Exitpopup.h"
#include "tests/game/game_state_support.h"

namespace {

using adsim::AdSimulator;

// The simulator reads time through a lambda over this object, so a test moves time on by assigning
// to the clock. Registering the bindings with the registry sends calls looked up by class path,
// name and signature to the same simulator that the tests then question.
struct AdsTest : ::testing::Test {
    AdsTest() : ads([this] { return clock; }) { ads.registerWith(jni, launch::adBindings()); }

    // Takes the three steps of a JNI call: look up, call, then release the local reference the
    // lookup made. A failed ASSERT here returns from this helper only, so the test body still runs
    // on to its own checks.
    void call(const JavaMethod& m, std::initializer_list<std::int32_t> args = {}) {
        engine::JniBridge::MethodInfo info;
        ASSERT_TRUE(jni.getStaticMethodInfo(info, m.classPath, m.name, m.signature)) << m.name;
        jni.callStaticVoidMethod(info, args);
        jni.deleteLocalRef(info);
    }
    // Uses EXPECT where call() uses ASSERT, because googletest's ASSERT macros can only stand in
    // functions that return void.
    std::string ask(const JavaMethod& m) {
        engine::JniBridge::MethodInfo info;
        EXPECT_TRUE(jni.getStaticMethodInfo(info, m.classPath, m.name, m.signature)) << m.name;
        std::string s = jni.callStaticStringMethod(info);
        jni.deleteLocalRef(info);
        return s;
    }

    // In seconds, and starting at 0. A change counts from the next question put to the simulator,
    // since the lambda reads it afresh.
    double clock = 0;
    engine::JniRegistry jni;
    AdSimulator ads;
};

TEST_F(AdsTest, EveryJavaMethodTheGameNamesIsAnswered) {
    for (const JavaMethod& m : java::kAllMethods) {
        engine::JniBridge::MethodInfo info;
        EXPECT_TRUE(jni.getStaticMethodInfo(info, m.classPath, m.name, m.signature))
            << m.classPath << "." << m.name;
        // Each successful lookup leaves a local reference behind. Without this the count of live
        // references below would not come back to 0.
        jni.deleteLocalRef(info);
    }
    // The loop shows that every named method has an answer; the equal counts also catch a binding
    // added without a name in the table.
    EXPECT_EQ(launch::adBindings().size(), java::kMethodCount);
    EXPECT_EQ(jni.liveLocalRefs(), 0);
}

TEST_F(AdsTest, AWrongSignatureIsNotFoundLikeAMissingJavaMethod) {
    engine::JniBridge::MethodInfo info;
    // Class and method name are right and only the signature differs, taking an int where the
    // game's call takes nothing. A failed lookup leaves no reference to delete.
    EXPECT_FALSE(jni.getStaticMethodInfo(info, java::kBannerAdBottom.classPath, "bannerAdBottom", "(I)V"));
}

TEST_F(AdsTest, BannersAndTheRectangleFollowTheCalls) {
    call(java::kBannerAdBottom);
    EXPECT_TRUE(ads.bottomBanner());
    call(java::kHideBanner);
    EXPECT_FALSE(ads.bottomBanner());
    call(java::kShowRectangleBanner, {1});
    EXPECT_TRUE(ads.rectangle());
    // The argument of the call is the position, kept for rectanglePosition() and used later to
    // choose where the box stands.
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
    // The touch that closed the advert was the last one it took; a new one is reported as not
    // taken, so it is the game's again.
    EXPECT_FALSE(ads.takeTouchBegan());
    call(java::kDisplayInterstitial);  // the host activity's own shows the same
    EXPECT_TRUE(ads.interstitial());
}

TEST_F(AdsTest, TheMoreAppsNoticeGoesAwayByItself) {
    call(java::kMoreApps);
    EXPECT_TRUE(ads.notice());
    // The notice went up at time 0, so these two times lie a tenth of a second either side of its
    // end and avoid asking at the exact limit.
    clock = adsim::kNoticeSeconds - 0.1;
    EXPECT_TRUE(ads.notice());
    clock = adsim::kNoticeSeconds + 0.1;
    EXPECT_FALSE(ads.notice());
}

TEST_F(AdsTest, TheStringMethodsAnswerAsTheSdkWould) {
    EXPECT_EQ(ask(java::kIsIconLoaded), "YES");
    EXPECT_EQ(ask(java::kIsAlertLoaded), "YES");
    // std::stoi throws on text that does not start with a number, so this also fails if the height
    // is not sent as digits.
    EXPECT_GT(std::stoi(ask(java::kBannerHeight)), 0);
}

TEST_F(AdsTest, ThePlaceholdersAreDrawnWhereEachAdWouldBe) {
    desktop::OffscreenCanvas canvas(300, 400);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    // Starts from a black canvas each time, so a lit pixel comes from the adverts showing now and
    // not from an earlier drawing.
    auto drawAds = [&] {
        canvas.draw(nullptr);  // black
        ads.draw(canvas.renderer()->sdl(), 300, 400);
    };
    // The three channels add up to 765 at most and to 0 on black; 150 leaves room for dark
    // placeholder colours.
    auto lit = [&](int x, int y) {
        const SDL_Color c = canvas.pixel(x, y);
        return c.r + c.g + c.b > 150;
    };
    drawAds();
    EXPECT_FALSE(lit(150, 390));
    call(java::kBannerAdBottom);
    drawAds();
    EXPECT_TRUE(lit(6, 385)) << "the bottom strip";
    // This point is inside the later rectangle. By the sizes used in the next test it is 450 * 300
    // / 768 = 175 wide and 375 * 400 / 1024 = 146 high, so it starts at (62, 127). It must be dark
    // now for the lit check below to mean something.
    EXPECT_FALSE(lit(70, 140)) << "the game above it";
    call(java::kShowRectangleBanner, {1});
    drawAds();
    EXPECT_TRUE(lit(70, 140)) << "the rectangle in the middle";
    call(java::kInterstitialAd);
    drawAds();
    // Neither the bottom strip nor the rectangle reaches (10, 10), so only the interstitial can
    // light it.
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
    // Integer division as in whole pixels: 450 * 240 / 768 gives 140 and 375 * 900 / 1024 gives
    // 329, which puts the box at left 50 and top 285.
    const int boxW = 450 * kW / 768, boxH = 375 * kH / 1024;
    const int left = (kW - boxW) / 2, top = (kH - boxH) / 2;
    int textInside = 0, textOutside = 0;
    for (int y = top; y < top + boxH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const SDL_Color c = canvas.pixel(x, y);
            if (c.r > 100) continue;  // not text
            // With left 50 and width 140, columns below 49 or above 190 are outside and 54 to 185
            // are inside. The few columns between hold the box's edge and count as neither.
            if (x < left - 1 || x > left + boxW) {
                ++textOutside;
            } else if (x > left + 3 && x < left + boxW - 4) {
                ++textInside;
            }
        }
    }
    // Without this a box with no text at all would pass the check for spilled text.
    EXPECT_GT(textInside, 30) << "the box is marked";
    EXPECT_EQ(textOutside, 0) << "no text spills over the game";
}

TEST_F(AdsTest, AHostsPlaceForARectanglePositionIsWhereItStandsScaledWithTheWindow) {
    ads.setRectanglePlace(1, {100, 50, 300, 200});
    call(java::kShowRectangleBanner, {1});
    // Places are given in the 768 x 1024 layout. This window is half of that each way, so 100, 50,
    // 300, 200 becomes 50, 25, 150, 100.
    const SDL_Rect half = ads.rectangleBox(384, 512);
    EXPECT_EQ(half.x, 50);
    EXPECT_EQ(half.y, 25);
    EXPECT_EQ(half.w, 150);
    EXPECT_EQ(half.h, 100);
    desktop::OffscreenCanvas canvas(384, 512);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.draw(nullptr);
    ads.draw(canvas.renderer()->sdl(), 384, 512);
    // The box covers x 50 to 199 and y 25 to 124, so the first point is within it and the second
    // is 76 pixels below its last row.
    const SDL_Color inside = canvas.pixel(60, 40), below = canvas.pixel(60, 200);
    EXPECT_GT(inside.r + inside.g + inside.b, 150) << "drawn at its place";
    EXPECT_LT(below.r + below.g + below.b, 30) << "and nowhere else";
    // Positions with no place of their own stand as they did.
    call(java::kShowRectangleBanner, {2});
    const SDL_Rect bottom = ads.rectangleBox(768, 1024);
    EXPECT_EQ(bottom.y + bottom.h, 1024 - 90);
}

// The game's own exit popup, opened in level 1, with the ad stand-ins placed
// as the window and the page place them.
class PopupAdsTest : public ::testing::Test {
protected:
    // The order matters: the bindings and the rectangle's place are set before the launch, so the
    // popup's own call finds both. WhichLevel is set before the level scene is made, and the last
    // step gives the popup a frame after the back key.
    PopupAdsTest() : ads([this] { return h.now(); }) {
        ads.registerWith(h.jni(), launch::adBindings());
        launch::placeRectangleBanner(ads);
        h.launch(shell);
        WhichLevel = 1;
        engine::Director::getInstance()->replaceScene(Level1_MomCheckUp::createScene());
        h.advance(1.5);  // the back key answers after the level's first second
        h.backKey();
        h.step();
    }
    // Runs before the members are destroyed, so the director lets go of its scenes while the
    // harness and the shell still exist.
    ~PopupAdsTest() override { engine::Director::reset(); }

    // A popup child's box in a `w` x `ht` window's pixels (origin top-left).
    SDL_Rect pixelBox(const char* name, int w, int ht) const {
        const engine::Node* n = h.find(name);
        EXPECT_NE(n, nullptr) << name;
        // An empty box meets nothing in SDL_HasIntersection, so a missing node is reported once,
        // by name, and not again as covered.
        if (!n) return {};
        const engine::Size size = n->getContentSize();
        const engine::Rect r = n->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
        const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(ht) / 1024;
        // Engine boxes are measured up from the bottom and SDL's down from the top. A box at y
        // 100, 50 high, has its top at 1024 - 100 - 50 = 874, or 682 in a window 800 high.
        return {static_cast<int>(r.origin.x * sx), static_cast<int>((1024 - r.origin.y - r.size.height) * sy),
                static_cast<int>(r.size.width * sx), static_cast<int>(r.size.height * sy)};
    }

    // Declared first, so it is built before the game starts and destroyed after everything else in
    // the fixture.
    gametest::GameStateGuard globals;
    engine::headless::Harness h;
    ApplicationShell shell;
    adsim::AdSimulator ads;
};

TEST_F(PopupAdsTest, TheRectangleBannerStandsBesideTheExitPopupCoveringNoneOfItsCardOrButtons) {
    ASSERT_NE(h.find("Exitpopup"), nullptr);
    ASSERT_TRUE(ads.rectangle()) << "the popup asks for the rectangle banner";
    // All three windows have the layout's 3:4 shape, at scales 1, 0.78 and 2, so rounding is tried
    // both when shrinking and when growing.
    for (const SDL_Point size : {SDL_Point{768, 1024}, SDL_Point{600, 800}, SDL_Point{1536, 2048}}) {
        const SDL_Rect banner = ads.rectangleBox(size.x, size.y);
        EXPECT_TRUE(banner.x >= 0 && banner.y >= 0 && banner.x + banner.w <= size.x &&
                    banner.y + banner.h <= size.y)
            << "on screen at " << size.x << " x " << size.y;
        for (const char* part : {"titleSprite", "yesButton", "noButton", "moreAppsButton"}) {
            const SDL_Rect box = pixelBox(part, size.x, size.y);
            EXPECT_FALSE(SDL_HasIntersection(&banner, &box))
                << "the banner (" << banner.x << ", " << banner.y << ", " << banner.w << " x " << banner.h
                << ") covers the popup's " << part << " at " << size.x << " x " << size.y;
        }
    }
    // As the window shows it, left in the test's folder for a look.
    desktop::OffscreenCanvas canvas(768, 1024);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.draw(engine::Director::getInstance()->getRunningScene());
    ads.draw(canvas.renderer()->sdl(), 768, 1024);
    SDL_RenderPresent(canvas.renderer()->sdl());
    std::string error;
    EXPECT_TRUE(canvas.savePng("exit-popup-with-ads.png", error)) << error;
    const SDL_Rect banner = ads.rectangleBox(768, 1024);
    // Halfway along the banner and 8 pixels below its top edge.
    const SDL_Color mid = canvas.pixel(banner.x + banner.w / 2, banner.y + 8);
    EXPECT_GT(mid.b, 200) << "the placeholder is drawn where it stands";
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
    // A link needs http or https, in either letter case, and something after the slashes. The
    // refused cases include a space, a line break followed by what looks like a flag, and a dash
    // before the scheme.
    for (const auto& c : cases) EXPECT_EQ(engine::sdl::isWebLink(c.url), c.open) << c.url;
}

}  // namespace
