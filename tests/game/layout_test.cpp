// The layout tables every level builds its scene from: where a row puts its
// node, what its columns set, which parent it goes on, and labels.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/headless.h"
#include "scenes/framework/Layout.h"

namespace {

using engine::Vec2;
using namespace layout;

// Half of 29. It is exact in a float, and it is what kHalfW and kHalfH must come to for a child of
// the marker, whichever axis is used.
constexpr float kMarkerHalf = 14.5f;  // "Icon-29.png" is 29 x 29
// Handed to Built as its tall offset. It is taken off y alone: minusTall({10, 100}) must land at
// 100 - 80 = 20, with x still 10.
constexpr int kTall = 80;

// The tables go on a layer of the running scene.
class LayoutTest : public ::testing::Test {
protected:
    // Runs before each test, so every test gets its own scene and an empty layer. The scene has to
    // be running before h.scene() can be asked for it.
    LayoutTest() {
        h.runScene(engine::Scene::create());
        h.scene()->addChild(layer = engine::Layer::create());
    }

    engine::headless::Harness h;
    // A plain pointer that owns nothing: the layer lives as a child of the scene that the harness
    // runs, so it must not be used once that scene is gone.
    engine::Layer* layer = nullptr;
};

struct PlaceCase {
    const char* what;
    Place place;
    // Worked out by hand from the marker's size, so fromCentre(-4, 3) must give (14.5 - 4, 14.5 +
    // 3) = (10.5, 17.5).
    Vec2 expected;  // in the parent, a 29 x 29 marker, with tallOffset 80
};

// clang-format off
const PlaceCase kPlaces[] = {
    {"a point",                    {10, 20},                {10, 20}},
    {"half the width",             {kHalfW, 20},            {kMarkerHalf, 20}},
    {"half the height",            {10, kHalfH},            {10, kMarkerHalf}},
    {"the middle",                 kMiddle,                 {kMarkerHalf, kMarkerHalf}},
    {"from the centre",            fromCentre(-4, 3),       {kMarkerHalf - 4, kMarkerHalf + 3}},
    {"a point below the tall",     minusTall({10, 100}),    {10, 20}},
    {"a named point",              Place(Vec2{-3, 7}),      {-3, 7}},
};
// clang-format on

TEST_F(LayoutTest, ARowsPlaceIsAPointOrHalfItsParentsSizeOrFromItsCentreOrBelowTheTallOffset) {
    for (const PlaceCase& c : kPlaces) {
        const SpriteRow rows[] = {
            {"parent", "Icon-29.png", kLayer, {300, 400}},
            {"child", "Icon-29.png", "parent", c.place},
        };
        // A new Built for each case, because every case uses the names "parent" and "child" again
        // and the lookups below must find this case's nodes.
        Built built(layer, kTall);
        built.add(rows);
        EXPECT_EQ(built.sprite("child")->getParent(), built.sprite("parent")) << c.what;
        EXPECT_FLOAT_EQ(built.sprite("child")->getPositionX(), c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(built.sprite("child")->getPositionY(), c.expected.y) << c.what;
        // Clears this case's sprites off the shared layer before the next case adds its own.
        layer->removeAllChildren();
    }
}

TEST_F(LayoutTest, WithNoTallOffsetARowBelowTheTallKeepsItsPoint) {
    const SpriteRow rows[] = {{"low", "Icon-29.png", kLayer, minusTall({10, 100})}};
    // The offset argument is left out, so nothing is taken off and y stays 100, where the same
    // point under kTall gives 20.
    Built built(layer);
    built.add(rows);
    EXPECT_FLOAT_EQ(built.sprite("low")->getPositionY(), 100);
}

TEST_F(LayoutTest, EveryColumnAfterThePlaceIsSetAndTheOmittedOnesKeepANewSpritesValues) {
    // clang-format off
    const SpriteRow rows[] = {
        // name   picture        parent  place     z   scale visible  opacity rotation flipped   anchor        tag
        {"full",  "Icon-29.png", kLayer, {50, 60}, 7,  0.5f, kHidden, 150,    -30,     kFlipped, {0.2f, 1.0f}, 10},
        {"plain", "Icon-29.png", kLayer, {70, 80}},
    };
    // clang-format on
    Built built(layer);
    built.add(rows);
    const engine::Sprite* full = built.sprite("full");
    EXPECT_EQ(full->getName(), "full");
    EXPECT_EQ(full->getLocalZOrder(), 7);
    // The row has a single scale column, so 0.5 must reach both axes.
    EXPECT_FLOAT_EQ(full->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(full->getScaleY(), 0.5f);
    EXPECT_FALSE(full->isVisible());
    EXPECT_EQ(full->getOpacity(), 150);
    EXPECT_FLOAT_EQ(full->getRotation(), -30);
    EXPECT_TRUE(full->isFlippedX());
    EXPECT_FLOAT_EQ(full->getAnchorPoint().x, 0.2f);
    EXPECT_FLOAT_EQ(full->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(full->getTag(), 10);

    const engine::Sprite* plain = built.sprite("plain");
    // Made without a table, as the reference for the omitted columns: the row is compared with
    // what the engine itself gives a new sprite, so these checks need no copied default values.
    engine::Sprite* fresh = engine::Sprite::create("Icon-29.png");
    layer->addChild(fresh);
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(plain->getScaleX(), fresh->getScaleX());
    EXPECT_EQ(plain->isVisible(), fresh->isVisible());
    EXPECT_EQ(plain->getOpacity(), fresh->getOpacity());
    EXPECT_EQ(plain->getRotation(), fresh->getRotation());
    EXPECT_EQ(plain->isFlippedX(), fresh->isFlippedX());
    EXPECT_EQ(plain->getAnchorPoint().x, fresh->getAnchorPoint().x);
    EXPECT_EQ(plain->getAnchorPoint().y, fresh->getAnchorPoint().y);
    EXPECT_EQ(plain->getTag(), fresh->getTag());
}

TEST_F(LayoutTest, ALaterTablesRowsMayGoOnAnEarlierTablesNodesAndEqualZDrawsInRowOrder) {
    const SpriteRow panel[] = {{"panel", "L6_Panel.png", kLayer, {384, 197}, 10}};
    const SpriteRow cells[] = {
        {"cells[1]", "L3_Tool_Bar.png", "panel", {80, kHalfH}},
        {"cells[2]", "L3_Tool_Bar.png", "panel", {260, kHalfH}},
    };
    Built built(layer);
    // The order matters: the cells name "panel" as their parent, so its table has to be added
    // first. The names carry over from one add to the next within the same Built.
    built.add(panel).add(cells);
    engine::Sprite* onPanel = built.sprite("panel");
    EXPECT_EQ(onPanel->getParent(), layer);
    // Stops the test here if the count is wrong, since the next two lines index the children
    // directly.
    ASSERT_EQ(onPanel->getChildren().size(), 2u);
    // Both cells have the same z, so their order among the children is their row order. The lookup
    // by "cells" and 1 finds the row named "cells[1]".
    EXPECT_EQ(onPanel->getChildren()[0].get(), built.sprite("cells", 1));
    EXPECT_EQ(onPanel->getChildren()[1].get(), built.sprite("cells", 2));
}

TEST_F(LayoutTest, ALabelRowMakesANamedLabelInTheGamesFontWithItsColour) {
    const SpriteRow box[] = {{"box", "Icon-29.png", kLayer, {100, 100}}};
    const LabelRow labels[] = {
        {"reading", "00", 60, engine::Color3B{0, 0, 0}, "box", {kHalfW, 5}},
        {"pulse", "P-155", 40, engine::Color3B{0, 0, 0}, "box", {3, 4}, 2, kHidden},
    };
    Built built(layer);
    built.add(box).add(labels);
    const engine::Label* reading = built.label("reading");
    EXPECT_EQ(reading->getParent(), built.sprite("box"));
    EXPECT_EQ(reading->getName(), "reading");
    EXPECT_EQ(reading->getString(), "00");
    EXPECT_EQ(reading->getFontFile(), "digital-7.ttf");
    EXPECT_FLOAT_EQ(reading->getFontSize(), 60);
    EXPECT_EQ(reading->getColor(), (engine::Color3B{0, 0, 0}));
    // The label's place is worked out from its parent's size, as a sprite's is: half of the 29
    // wide box is 14.5.
    EXPECT_FLOAT_EQ(reading->getPositionX(), kMarkerHalf);
    EXPECT_TRUE(reading->isVisible());
    const engine::Label* pulse = built.label("pulse");
    EXPECT_FALSE(pulse->isVisible());
    EXPECT_EQ(pulse->getLocalZOrder(), 2);
}

TEST_F(LayoutTest, ARowWhoseParentIsNotBuiltYetAssertsWithTheFix) {
    const SpriteRow rows[] = {{"orphan", "Icon-29.png", "nobody", {0, 0}}};
    Built built(layer);
    // In a debug build the statement runs in a child process that must die with this text in its
    // error output. With NDEBUG defined it simply runs in the test's own process and no death is
    // expected.
    EXPECT_DEBUG_DEATH(built.add(rows), "parent must be built before the row");
}

}  // namespace
