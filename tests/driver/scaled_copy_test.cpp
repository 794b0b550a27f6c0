// The software renderer's frame, with its copies made once, its pieces and
// its own blending into the target (engine::sdl::SdlRenderer), against SDL
// drawing each picture afresh every frame from RGBA textures: the game's
// moments of play must look the same. SDL blends a picture it scales with
// / 255 where it blends a 1:1 copy with >> 8, so a scaled picture's blended
// edges may differ by the pixel tests' tolerance; nothing else may.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "engine/sdl_renderer.h"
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

// Down on a tool and moved a frame at a time to `to`, still held.
void carry(Harness& h, const char* tool, engine::Vec2 to) {
    const engine::Vec2 from = h.centreOf(tool);
    h.touchDown(from);
    h.step(1);
    for (int i = 1; i <= 20; ++i) {
        h.touchMove(from + (to - from) * (static_cast<float>(i) / 20.0f));
        h.step(1);
    }
}

struct Screen {
    const char* name;
    void (*reach)(Harness&);
};

// clang-format off
const Screen kScreens[] = {
    {"title",               [](Harness&) {}},
    {"level selection",     toLevelSelection},
    {"level 1, its burst",  [](Harness& h) {
                                openLevel(h, "levelButtons[0]");
                                h.drag(h.centreOf("toolCells[1]"), {355, 543}, 0.5);
                                h.advance(3.8);
                            }},
    {"level 1, a tool carried and turned", [](Harness& h) {
                                openLevel(h, "levelButtons[0]");
                                carry(h, "toolCells[2]", {300, 600});
                            }},
    {"kitchen",             [](Harness& h) { openLevel(h, "levelButtons[1]"); }},
    {"room, a cake chosen", [](Harness& h) {
                                openLevel(h, "levelButtons[2]");
                                h.tap(h.centreOf("categoryButtons[2]"));
                                h.advance(1.1);
                                h.tap(h.centreOf("cakeTiles[1]"));
                                h.advance(0.3);
                            }},
    {"baby care, the diaper popup", [](Harness& h) {
                                openLevel(h, "levelButtons[5]");
                                h.tap(h.centreOf("toolCells[1]"));
                                h.advance(0.7);
                            }},
    {"dress-up",            [](Harness& h) { openLevel(h, "levelButtons[7]"); }},
};
// clang-format on

struct Difference {
    int pixels = 0;   // differing by more than the pixel tests' tolerance
    int largest = 0;  // the largest difference of a channel
};

Difference compare(SDL_Surface* a, const desktop::OffscreenCanvas& b) {
    Difference d;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            SDL_Color p{}, q = b.pixel(x, y);
            Uint32 value = 0;
            SDL_memcpy(&value, static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4, 4);
            SDL_GetRGBA(value, a->format, &p.r, &p.g, &p.b, &p.a);
            const int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, worst);
            if (worst > 3) ++d.pixels;
        }
    }
    return d;
}

TEST(ScaledCopyTest, EveryMomentLooksAsWhenSdlDrawsEachPictureAfresh) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        desktop::DrawingHarness drawing;
        Harness& h = drawing.harness;
        velmoraMain();
        h.launch(*currentShell());
        h.advance(1.0);
        screen.reach(h);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();

        desktop::OffscreenCanvas canvas(kW, kH);
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        ASSERT_TRUE(canvas.renderer()->usesScaledCopies()) << "on by default for the software renderer";
        ASSERT_TRUE(canvas.renderer()->blendsItself());
        // SDL on its own: told nothing of its target, the renderer keeps
        // RGBA textures and leaves every pixel to SDL.
        SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(plain);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        {
            engine::sdl::SdlRenderer reference(sdl);
            reference.setScaledCopies(false);
            reference.setTurnedCopies(false);
            ASSERT_FALSE(reference.blendsItself());
            // The copies are made from the second frame that draws a size on.
            for (int frame = 0; frame < 3; ++frame) canvas.draw(scene);
            reference.drawScene(scene);
            SDL_RenderPresent(sdl);
            EXPECT_GT(canvas.renderer()->scaledCopies().made(), 0u);

            const Difference d = compare(plain, canvas);
            EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(plain);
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
