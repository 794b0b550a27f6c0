// The tables a level gives the choose kit are checked: picture patterns take
// exactly their count of "%d" fields and nothing else, and a faulty category
// table asserts with what to fix instead of building a panel that misbehaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless.h"
#include "scenes/framework/ChoosePanel.h"
#include "scenes/framework/PicturePattern.h"

namespace {

using choose::Config;
using choose::kNoCategory;
using scenekit::PicturePattern;

// ---- picture patterns -------------------------------------------------------------------

static_assert(scenekit::numberFields("L3_balt%d_%d.png") == 2, "usable in constant tables");
// Built at compile time, so the checks in the pattern's constructor must also work in constant
// expressions.
constexpr PicturePattern<2> kBelt{"L3_balt%d_%d.png"};

// A text and the count numberFields must give for it. Zero is not a refusal: "RD_Table.png" and
// the empty text are well formed and merely hold no field. One bad conversion spoils the whole
// text even after a good field, so "RD_%d_%x.png" gives -1 and not 1.
struct FieldsCase {
    const char* text;
    int fields;  // -1: not a picture pattern
};

// clang-format off
const FieldsCase kFields[] = {
    {"RD_wall_%d.png", 1}, {"L3_balt%d_%d.png", 2}, {"%d.png", 1},       {"RD_Table.png", 0},
    {"RD_%s.png", -1},     {"RD_%5d.png", -1},      {"RD_%%d.png", -1},  {"RD_%i.png", -1},
    {"RD_wall_%", -1},     {"RD_%d_%x.png", -1},    {"%d%d", 2},         {"", 0},
};
// clang-format on

TEST(PicturePatternTest, CountsOnlyPlainNumberFieldsAndRefusesEveryOtherConversion) {
    for (const FieldsCase& c : kFields) EXPECT_EQ(scenekit::numberFields(c.text), c.fields) << c.text;
}

TEST(PicturePatternTest, WritesTheNumbersInPlaceOfTheFieldsInOrder) {
    const PicturePattern<1> wall{"RD_wall_%d.png"};
    EXPECT_EQ(wall.format(3), "RD_wall_3.png");
    EXPECT_EQ(wall.format(10), "RD_wall_10.png");
    EXPECT_EQ(PicturePattern<1>{"%d.png"}.format(0), "0.png");
    // The sign is written as part of the number, so -6 turns "L6_cap%d" into "L6_cap-6".
    EXPECT_EQ(PicturePattern<1>{"L6_cap%d"}.format(-6), "L6_cap-6");
    EXPECT_EQ(kBelt.format(5, 3), "L3_balt5_3.png");
    EXPECT_EQ(kBelt.format(12, 4), "L3_balt12_4.png");
    // Nothing is put between neighbouring fields: 1 and 23 run together as "123".
    EXPECT_EQ(PicturePattern<2>{"%d%d"}.format(1, 23), "123");
}

// EXPECT_DEBUG_DEATH demands the assert and its message in a debug build. Under NDEBUG it simply
// runs the statement, and then the inner EXPECT_EQ is what is checked.
TEST(PicturePatternTest, APatternThatDoesNotFitItsTypeAssertsWithTheFix) {
    // Where asserts are compiled out the text stays literal: a bad pattern
    // names a missing picture and never reaches a format function.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PicturePattern<1>{"L3_balt%d_%d.png"}.format(2), "L3_balt2_%d.png"),
                       "wrong count of %d fields");
    // One field for two numbers: the 2 fills it and the 3 is dropped.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PicturePattern<2>{"RD_wall_%d.png"}.format(2, 3), "RD_wall_2.png"),
                       "wrong count of %d fields");
    // The %s is passed over as plain text, so the 4 goes to the first real %d behind it.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PicturePattern<1>{"RD_%s_%d.png"}.format(4), "RD_%s_4.png"),
                       "may hold only %d fields");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PicturePattern<1>{"RD_wall_%d.png%"}.format(4), "RD_wall_4.png%"),
                       "may hold only %d fields");
    // Construction alone has to assert here; no format call is needed to find a null text.
    EXPECT_DEBUG_DEATH(PicturePattern<1>{nullptr}, "needs its text");
    // An empty pattern may be made freely, and the assert waits for format. The fault table below
    // relies on this when it assigns {} to a pattern outside the death check.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PicturePattern<1>{}.format(1), ""), "no picture pattern");
}

// ---- category tables ----------------------------------------------------------------------

class PanelTableTest : public ::testing::Test {
protected:
    // The target needs to exist before valid() is called, because both rows of the table point at
    // it.
    PanelTableTest() {
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
        target = engine::Sprite::create("RD_wall_1.png");
        layer->addChild(target);
    }

    // Two categories of ten items on the default two pages of five.
    choose::Config valid() {
        // The sound table that the fault cases start from. Each of them spoils one setting of a
        // fresh copy, so the message that comes up belongs to that setting.
        choose::Config c;
        c.categories = {
            {1, "wallTiles", "RD_Btn_wall_%d.png", 10, 1, 421, target, "RD_wall_%d.png", {387, 566}, [] {}},
            {2, "cakeTiles", "RD_Btn_Cake_%d.png", 10, 1, 259, target, "RD_Cake_%d.png", {385, 394}, [] {}},
        };
        c.buttons.icons = "RD_Panel_btn%d.png";
        // The call-backs do nothing but must be set: a null celebrate is one of the faults build
        // refuses.
        c.completion = [](engine::Vec2) {};
        c.celebrate = [] {};
        return c;
    }

    // Declared first, so the engine is up before the panel is constructed and goes away after it.
    engine::headless::Harness h;
    engine::Layer* layer = nullptr;
    engine::Sprite* target = nullptr;
    choose::ChoosePanel panel;
};

TEST_F(PanelTableTest, AValidTableBuildsEveryTileWithItsThumbnailInTableOrder) {
    panel.build(layer, valid());
    // Tiles are numbered from 1, like the pictures they show, so k serves as both the tile's index
    // and the number in the thumbnail's file name.
    for (int k = 1; k <= 10; ++k) {
        engine::Sprite* tile = panel.tile(2, k);
        ASSERT_NE(tile, nullptr) << k;
        EXPECT_EQ(tile->getName(), "cakeTiles[" + std::to_string(k) + "]");
        auto* thumb = dynamic_cast<engine::Sprite*>(tile->getChildren().front().get());
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getTextureFile(), "RD_Btn_Cake_" + std::to_string(k) + ".png");
    }
    // Two other children come before the tiles. The ten wall tiles then fill places 2 to 11, which
    // puts the first cake tile at 12.
    std::vector<std::string> order;
    for (const auto& child : panel.tilePanel()->getChildren()) order.push_back(child->getName());
    EXPECT_EQ(order.at(2), "wallTiles[1]");
    EXPECT_EQ(order.at(12), "cakeTiles[1]");
    EXPECT_EQ(panel.category(), 1);
}

// One way to spoil a valid table. The name becomes part of the test's name, so it must be made of
// letters and digits; spoil is a plain function pointer, so its lambdas cannot capture; message is
// matched as a pattern within the death output.
struct TableFault {
    const char* name;
    void (*spoil)(Config&);
    const char* message;
};

// clang-format off
const TableFault kFaults[] = {
    {"RowsShareAnId",           [](Config& c) { c.categories[1].id = 1; },              "share an id"},
    {"IdZero",                  [](Config& c) { c.categories[0].id = kNoCategory; },    "may not be 0"},
    {"MoreThanTwoPages",        [](Config& c) { c.categories[0].items = 11; },          "two pages of items"},
    {"NoItems",                 [](Config& c) { c.categories[0].items = 0; },           "two pages of items"},
    {"NoTarget",                [](Config& c) { c.categories[1].target = nullptr; },    "its target sprite"},
    {"NoThumbnails",            [](Config& c) { c.categories[1].thumbnails = {}; },     "thumbnail pattern"},
    {"NoApply",                 [](Config& c) { c.categories[0].apply = nullptr; },     "apply operation"},
    {"ButtonOnPageThree",       [](Config& c) { c.categories[0].buttonPage = 3; },      "page 1 or 2"},
    {"NoIcons",                 [](Config& c) { c.buttons.icons = {}; },                "icon pattern"},
    {"NoSlots",                 [](Config& c) { c.tiles.slotY.clear(); },               "at least one slot"},
    {"NoCallBacks",             [](Config& c) { c.celebrate = nullptr; },               "celebrate call-backs"},
    {"OrderOfAnUnknownId",      [](Config& c) { c.hitOrder = {{1, 2, 5}}; },            "has no row"},
    {"CreationOrderMissesARow", [](Config& c) { c.creationOrder = {{1}}; },             "id once"},
    {"CreationOrderTwice",      [](Config& c) { c.creationOrder = {{1, 2}, {2}}; },     "id once"},
    {"AdOfAnUnknownId",         [](Config& c) { c.interstitial.category = 3; },         "interstitial's"},
};
// clang-format on

class PanelTableFaultTest : public PanelTableTest, public ::testing::WithParamInterface<TableFault> {};

// Runs once for each row of kFaults, with the fixture's scene and target built anew.
TEST_P(PanelTableFaultTest, AssertsWithWhatToFix) {
#ifdef NDEBUG
    GTEST_SKIP() << "table checks are asserts, compiled out here";
#else
    choose::Config config = valid();
    // Spoiled before the death check starts, so the death has to come from build and not from
    // setting the field.
    GetParam().spoil(config);
    EXPECT_DEATH(panel.build(layer, config), GetParam().message);
#endif
}

// The last argument names each case after its row, so a failure shows the fault and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Faults, PanelTableFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<TableFault>& p) { return p.param.name; });

}  // namespace
