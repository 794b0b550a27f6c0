// The SDL renderer, drawn offscreen with the software renderer: pixels of a
// small fixture scene at known points. The canvas is 384 x 1024 pixels, so x
// is scaled by 0.5 and y by 1 (the design space stretched, not letterboxed).
//
// Fixture pictures are made here: "halves.png" is 20 x 10, red on its left
// half and blue on its right; "white.png" and "green.png" are solid.
// "add.plist" and "mix.plist" are particle systems of dull red squares that
// stay where they are born, additive and ordinarily blended.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/headless.h"
#include "offscreen.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr int kCanvasW = 384, kCanvasH = 1024;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void writePicture(const fs::path& path, int w, int h, SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// Still particles of 40 points, colour (0.5, 0, 0), about one a frame, source
// factor GL_SRC_ALPHA and the given destination factor.
void writeParticles(const fs::path& path, int destinationFactor) {
    const std::pair<const char*, std::string> values[] = {
        {"textureFileName", "<string>white.png</string>"},
        {"maxParticles", "<integer>120</integer>"},
        {"duration", "<real>-1</real>"},
        {"particleLifespan", "<real>2</real>"},
        {"startParticleSize", "<real>40</real>"},
        {"finishParticleSize", "<real>40</real>"},
        {"startColorRed", "<real>0.5</real>"},
        {"finishColorRed", "<real>0.5</real>"},
        {"startColorGreen", "<real>0</real>"},
        {"finishColorGreen", "<real>0</real>"},
        {"startColorBlue", "<real>0</real>"},
        {"finishColorBlue", "<real>0</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"finishColorAlpha", "<real>1</real>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>" + std::to_string(destinationFactor) + "</integer>"},
    };
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : values) out << "  <key>" << key << "</key>" << value << "\n";
    out << "</dict>\n</plist>\n";
}

fs::path fixtureDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("velmora-render-" + std::to_string(::getpid()));
        fs::create_directories(d);
        const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255},
            green{0, 255, 0, 255};
        writePicture(d / "halves.png", 20, 10, red, blue);
        writePicture(d / "big_halves.png", 768, 1024, red, blue);
        writePicture(d / "white.png", 20, 20, white, white);
        writePicture(d / "green.png", 20, 20, green, green);
        writeParticles(d / "add.plist", 1);
        writeParticles(d / "mix.plist", 771);
        return d;
    }();
    return dir;
}

struct Probe {
    const char* what;
    int x, y;  // canvas pixels, origin top-left
    int r, g, b;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : drawing(options()), canvas(kCanvasW, kCanvasH) { scene = engine::Scene::create(); }

    static engine::headless::HarnessOptions options() {
        engine::headless::HarnessOptions o;
        o.assetDir = fixtureDir().string();
        return o;
    }

    engine::Sprite* add(const char* file, Vec2 pos, engine::Node* parent = nullptr, int z = 0) {
        engine::Sprite* s = engine::Sprite::create(file);
        (parent ? parent : scene)->addChild(s, z);
        s->setPosition(pos);
        return s;
    }

    void expectPixels(const std::vector<Probe>& probes) {
        canvas.draw(scene);
        for (const Probe& p : probes) {
            const SDL_Color c = canvas.pixel(p.x, p.y);
            EXPECT_NEAR(c.r, p.r, 3) << p.what << " at " << p.x << "," << p.y;
            EXPECT_NEAR(c.g, p.g, 3) << p.what << " at " << p.x << "," << p.y;
            EXPECT_NEAR(c.b, p.b, 3) << p.what << " at " << p.x << "," << p.y;
        }
    }

    desktop::DrawingHarness drawing;
    engine::headless::Harness& harness = drawing.harness;
    desktop::OffscreenCanvas canvas;
    engine::Scene* scene = nullptr;
};

TEST_F(RenderTest, TheSoftwareCanvasStarts) { ASSERT_TRUE(canvas.ok()) << canvas.error(); }

TEST_F(RenderTest, APictureWhollyOffTheCanvasIsMadeATextureOnlyOnceItComesOnIt) {
    // The canvas is 384 pixels wide, half the design's 768: a 20 x 20
    // picture centred at x 780 spans 770..790, pixels 385..395, all of it
    // past the edge.
    engine::Sprite* sliding = add("green.png", {780, 512});
    add("white.png", {200, 512});
    canvas.draw(scene);
    EXPECT_EQ(canvas.renderer()->textures().size(), 1u) << "only the picture on the canvas";
    sliding->setPosition(760, 512);  // pixels 375..385: its left part on the canvas
    expectPixels({{"the sliding picture's left part", 378, 512, 0, 255, 0}});
    EXPECT_EQ(canvas.renderer()->textures().size(), 2u);
}

TEST_F(RenderTest, ARotatedNonUniformlyScaledSpriteCoversItsTurnedRectangle) {
    // 20 x 10 scaled (4, 2) is 80 x 20; turned 90 degrees clockwise it stands
    // 20 wide and 80 tall, its red left end on top. Centre (200, 800) is pixel
    // (100, 224); in pixels it spans x 95..105 and y 184..264.
    engine::Sprite* s = add("halves.png", {200, 800});
    s->setScale(4, 2);
    s->setRotation(90);
    expectPixels({
        {"upper end, red", 100, 194, 255, 0, 0},
        {"lower end, blue", 100, 254, 0, 0, 255},
        {"beside it, where the unturned sprite would be", 115, 224, 0, 0, 0},
        {"past its top", 100, 178, 0, 0, 0},
    });
}

TEST_F(RenderTest, ASpriteReachingFarPastTheEdgesKeepsItsPictureInPlace) {
    // A level's background: a full-screen picture stretched 1.5 inside a
    // layer squashed to 0.85 of its height. Red left of the middle, blue right.
    engine::Layer* layer = engine::Layer::create();
    layer->setScaleY(0.85f);
    scene->addChild(layer);
    engine::Sprite* s = add("big_halves.png", {384, 512}, layer);
    s->setScale(1.5f);
    expectPixels({
        {"upper left, red", 20, 40, 255, 0, 0},
        {"lower left, red", 150, 1000, 255, 0, 0},
        {"upper right, blue", 230, 40, 0, 0, 255},
        {"lower right, blue", 360, 1000, 0, 0, 255},
    });
}

TEST_F(RenderTest, ATurnedChildOfANonUniformlyScaledParentIsSheared) {
    // The parent stretches x by 2; its child, scaled 4 (80 x 40 points), is
    // turned 45 degrees clockwise inside it, so on screen it is a slanted
    // parallelogram, not a turned rectangle. Worked out by hand: content
    // point (u, v) lands at design (384 + 2 (a + b), 512 + b - a), with
    // a = 2.83 (u - 10) and b = 2.83 (v - 5).
    engine::Node* parent = engine::Node::create();
    parent->setPosition(384, 512);
    parent->setScale(2, 1);
    scene->addChild(parent);
    engine::Sprite* s = add("halves.png", {0, 0}, parent);
    s->setScale(4);
    s->setRotation(45);
    expectPixels({
        {"left half, red", 158, 500, 255, 0, 0},
        {"right half, blue", 222, 524, 0, 0, 255},
        // Where the child would be if the parent's stretch ran along the
        // child's own axes (a turned rectangle 160 x 40).
        {"above the slant, nothing", 170, 458, 0, 0, 0},
        {"below the slant, nothing", 210, 566, 0, 0, 0},
    });
}

TEST_F(RenderTest, AnAnchorPutsThatPointOfThePictureAtThePosition) {
    // Anchor (0, 0): the 40 x 40 point square reaches up and right from
    // (600, 100), pixels x 300..320 and y 884..924.
    engine::Sprite* s = add("white.png", {600, 100});
    s->setScale(2);
    s->setAnchorPoint({0, 0});
    expectPixels({
        {"inside, at its bottom-left corner", 302, 922, 255, 255, 255},
        {"inside, at its top-right corner", 318, 886, 255, 255, 255},
        {"left of the position", 296, 922, 0, 0, 0},
        {"below the position", 302, 928, 0, 0, 0},
    });
}

TEST_F(RenderTest, ParticlesBlendAsTheirFileSays) {
    // Each system sits on a green square; its particles are dull red. Added
    // light keeps the green under them; ordinary blending covers it.
    for (float x : {200.0f, 550.0f}) add("green.png", {x, 300})->setScale(4);
    engine::ParticleSystem* added = engine::ParticleSystem::create("add.plist");
    added->setPosition(200, 300);
    scene->addChild(added);
    engine::ParticleSystem* mixed = engine::ParticleSystem::create("mix.plist");
    mixed->setPosition(550, 300);
    scene->addChild(mixed);
    harness.runScene(scene);
    harness.step(10);
    ASSERT_GT(added->getParticleCount(), 1u);
    ASSERT_GT(mixed->getParticleCount(), 1u);
    canvas.draw(scene);
    const SDL_Color lit = canvas.pixel(100, 724), covered = canvas.pixel(275, 724);
    EXPECT_GT(lit.r, 120) << "additive: red light added";
    EXPECT_EQ(lit.g, 255) << "additive: the green under it stays";
    EXPECT_NEAR(covered.r, 128, 3) << "blended: the particles' own red";
    EXPECT_EQ(covered.g, 0) << "blended: the green is covered";
    const SDL_Color beside = canvas.pixel(100 + 15, 724);
    EXPECT_EQ(beside.r, 0) << "green square beside the 40-point particles";
    EXPECT_EQ(beside.g, 255);
}

TEST_F(RenderTest, ATurnedAndScaledSystemLeavesItsParticlesWhereTheyWereBornWhenItMoves) {
    // Still particles, born at (200, 300) by a system turned a quarter and
    // doubled; the system then stops and moves away.
    engine::ParticleSystem* system = engine::ParticleSystem::create("mix.plist");
    system->setPosition(200, 300);
    system->setRotation(90);
    system->setScale(2);
    scene->addChild(system);
    harness.runScene(scene);
    harness.step(10);
    ASSERT_GT(system->getParticleCount(), 1u);
    system->stopSystem();
    system->setPosition(550, 700);
    expectPixels({
        {"where they were born", 100, 724, 128, 0, 0},
        {"at the system's new place", 275, 324, 0, 0, 0},
    });
}

TEST_F(RenderTest, AFlippedSpriteShowsItsPictureMirrored) {
    // Scale 2: 40 x 20 design points, 20 x 20 pixels centred on (275, 224).
    engine::Sprite* plain = add("halves.png", {550, 800});
    plain->setScale(2);
    engine::Sprite* flipped = add("halves.png", {550, 600});
    flipped->setScale(2);
    flipped->setFlippedX(true);
    expectPixels({
        {"plain left, red", 270, 224, 255, 0, 0},
        {"plain right, blue", 280, 224, 0, 0, 255},
        {"flipped left, blue", 270, 424, 0, 0, 255},
        {"flipped right, red", 280, 424, 255, 0, 0},
    });
}

TEST_F(RenderTest, OpacityAndColourTintThePicture) {
    engine::Sprite* faded = add("white.png", {200, 400});
    faded->setScale(2);
    faded->setOpacity(150);
    engine::Sprite* tinted = add("white.png", {550, 400});
    tinted->setScale(2);
    tinted->setColor(engine::Color3B{255, 128, 0});
    expectPixels({
        {"opacity 150 over black", 100, 624, 150, 150, 150},
        {"white tinted orange", 275, 624, 255, 128, 0},
    });
}

TEST_F(RenderTest, ChildrenDrawByZWithNegativeZBeforeTheParentAndInvisibleHidesThem) {
    // Each parent is a 20 x 20 white square at scale 2 (20 x 40 pixels); its
    // child, a green square at the parent's centre, covers it.
    engine::Sprite* under = add("white.png", {100, 200});
    under->setScale(2);
    add("green.png", {10, 10}, under, -1);
    engine::Sprite* over = add("white.png", {300, 200});
    over->setScale(2);
    add("green.png", {10, 10}, over, 1);
    engine::Sprite* hidden = add("white.png", {500, 200});
    hidden->setScale(2);
    add("green.png", {10, 10}, hidden, 1);
    hidden->setVisible(false);
    expectPixels({
        {"negative z: the parent covers its child", 50, 824, 255, 255, 255},
        {"positive z: the child covers its parent", 150, 824, 0, 255, 0},
        {"invisible parent hides its child too", 250, 824, 0, 0, 0},
    });
}

TEST_F(RenderTest, ABarProgressTimerDrawsOnlyItsRevealedPart) {
    engine::Sprite* picture = engine::Sprite::create("white.png");
    engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setScale(4);  // 80 x 80 design points: pixels x 80..120, y 584..664
    bar->setPosition(200, 400);
    scene->addChild(bar);
    expectPixels({
        {"left half, revealed", 90, 624, 255, 255, 255},
        {"right half, not yet", 110, 624, 0, 0, 0},
    });
}

TEST_F(RenderTest, ALabelDrawsItsTextTintedByItsColour) {
    engine::Label* label = engine::Label::createWithTTF("HH", kFont, 80);
    ASSERT_NE(label, nullptr);
    label->setPosition(384, 150);
    label->setColor(engine::Color3B{0, 255, 0});
    scene->addChild(label);
    canvas.draw(scene);
    const engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 40);
    int lit = 0, wrongHue = 0, dark = 0;
    for (int y = static_cast<int>(1024 - box.getMaxY()); y < static_cast<int>(1024 - box.getMinY()); ++y) {
        for (int x = static_cast<int>(box.getMinX() / 2); x < static_cast<int>(box.getMaxX() / 2); ++x) {
            const SDL_Color c = canvas.pixel(x, y);
            if (c.g > 200) ++lit;
            if (c.r > 20 || c.b > 20) ++wrongHue;
            if (c.g < 20) ++dark;
        }
    }
    EXPECT_GT(lit, 100) << "the glyphs' strokes";
    EXPECT_GT(dark, 100) << "the space between and around them";
    EXPECT_EQ(wrongHue, 0) << "white glyphs tinted green have no red or blue";
    // Nothing of the label outside its box.
    EXPECT_EQ(canvas.pixel(static_cast<int>(box.getMaxX() / 2) + 4, 1024 - 150).g, 0);
}

TEST_F(RenderTest, AFadeShowsTheOldSceneThenTheNewUnderTheBlackVeil) {
    engine::Sprite* old = add("white.png", {384, 512});
    old->setScale(4);
    harness.runScene(scene);
    engine::Scene* next = engine::Scene::create();
    engine::Sprite* fresh = engine::Sprite::create("green.png");
    fresh->setPosition(384, 512);
    fresh->setScale(4);
    next->addChild(fresh);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, next));
    harness.step(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    harness.advance(0.25);  // a quarter: the old scene, about half veiled
    canvas.draw(engine::Director::getInstance()->getRunningScene());
    const SDL_Color early = canvas.pixel(192, 512);
    EXPECT_EQ(early.r, early.g);  // white under black: grey
    EXPECT_NEAR(early.r, 255 - fade->getBlackness(), 3);
    harness.advance(0.5);  // three quarters: the new scene, lightening
    canvas.draw(engine::Director::getInstance()->getRunningScene());
    const SDL_Color late = canvas.pixel(192, 512);
    EXPECT_EQ(late.r, 0);
    EXPECT_NEAR(late.g, 255 - fade->getBlackness(), 3);
}

TEST_F(RenderTest, AShotIsWrittenAsPng) {
    add("white.png", {384, 512});
    canvas.draw(scene);
    const fs::path png = fixtureDir() / "shot.png";
    std::string error;
    ASSERT_TRUE(canvas.savePng(png.string(), error)) << error;
    SDL_Surface* back = IMG_Load(png.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kCanvasW);
    EXPECT_EQ(back->h, kCanvasH);
    SDL_FreeSurface(back);
    EXPECT_FALSE(canvas.savePng("/nonexistent/folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos);
}

}  // namespace
