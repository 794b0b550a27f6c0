// Pictures drawn at another size than their own go through scaled copies
// made once (engine::sdl::ScaledCopies): the game's screens must look as they
// do when every such picture is scaled as it is drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "offscreen.h"

namespace {

using engine::headless::Harness;

constexpr int kW = 768, kH = 1024;

void toLevelSelection(Harness& h) {
    h.tap(h.centreOf("playButton"));
    h.advance(1.5);
}

void openLevel(Harness& h, const char* button) {
    toLevelSelection(h);
    h.tap(h.centreOf(button));
    h.advance(8.0);
}

struct Screen {
    const char* name;
    void (*reach)(Harness&);
};

// clang-format off
const Screen kScreens[] = {
    {"title",           [](Harness&) {}},
    {"level selection", toLevelSelection},
    {"level 1",         [](Harness& h) { openLevel(h, "levelButtons[0]"); }},
    {"room decoration", [](Harness& h) { openLevel(h, "levelButtons[2]"); }},
    {"dress-up",        [](Harness& h) { openLevel(h, "levelButtons[7]"); }},
};
// clang-format on

struct Difference {
    int pixels = 0;   // differing by more than the pixel tests' tolerance
    int largest = 0;  // the largest difference of a channel
};

Difference compare(const desktop::OffscreenCanvas& a, const desktop::OffscreenCanvas& b) {
    Difference d;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const SDL_Color p = a.pixel(x, y), q = b.pixel(x, y);
            const int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, worst);
            if (worst > 3) ++d.pixels;
        }
    }
    return d;
}

TEST(ScaledCopyTest, EveryScreenLooksAsWhenEachPictureIsScaledAsItIsDrawn) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        desktop::DrawingHarness drawing;
        Harness& h = drawing.harness;
        velmoraMain();
        h.launch(*currentShell());
        h.advance(1.0);
        screen.reach(h);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();

        desktop::OffscreenCanvas scaledEachTime(kW, kH), copied(kW, kH);
        ASSERT_TRUE(scaledEachTime.ok() && copied.ok()) << scaledEachTime.error() << copied.error();
        scaledEachTime.renderer()->setScaledCopies(false);
        ASSERT_TRUE(copied.renderer()->usesScaledCopies()) << "on by default for the software renderer";
        // The copies are made from the second frame that draws a size on.
        for (int frame = 0; frame < 3; ++frame) copied.draw(scene);
        scaledEachTime.draw(scene);
        EXPECT_GT(copied.renderer()->scaledCopies().size(), 0u);

        const Difference d = compare(scaledEachTime, copied);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    }
}

TEST(ScaledCopyTest, OnlyASizeDrawnInTwoFramesRunningIsCopiedAndASizeNoLongerDrawnIsDropped) {
    desktop::DrawingHarness drawing;
    Harness& h = drawing.harness;
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* pulsing = engine::Sprite::create("Menu.png");
    pulsing->setPosition(200, 300);
    scene->addChild(pulsing);
    engine::Sprite* still = engine::Sprite::create("Menu.png");
    still->setPosition(500, 300);
    still->setScale(1.0f, 0.85f);
    scene->addChild(still);
    h.runScene(scene);
    desktop::OffscreenCanvas canvas(kW, kH);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    engine::sdl::ScaledCopies& copies = canvas.renderer()->scaledCopies();

    for (int frame = 0; frame < 10; ++frame) {
        pulsing->setScale(1.0f + 0.05f * static_cast<float>(frame));  // a new size every frame
        canvas.draw(scene);
    }
    EXPECT_EQ(copies.made(), 1u) << "the still sprite's size only";
    EXPECT_EQ(copies.size(), 10u) << "nine sizes of the pulsing one (the first is its own), seen once each, "
                                     "and the still one";

    still->setVisible(false);
    pulsing->setScale(1.0f);  // its own size: a plain copy, nothing to scale
    for (int frame = 0; frame < 2 * static_cast<int>(engine::sdl::ScaledCopies::kKeptFrames); ++frame)
        canvas.draw(scene);
    EXPECT_EQ(copies.size(), 0u) << "sizes not drawn for a while are dropped";
}

}  // namespace
