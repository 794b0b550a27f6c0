// Level 3, the party room, against the named parts of its pictures: each
// completion burst lies on what was just changed (the wall, the cake, the
// floor), the wall and floor stand where the bare room has its own, the
// cake's plate sits on the table top, and the chosen wallpaper and floor
// fill the room from the ceiling to the screen's bottom, edge to edge,
// without covering the menu buttons.

#include <gtest/gtest.h>

#include "choose_regions.h"
#include "scenes/levels/RoomDecoration.h"

namespace {

using chooseregions::Aim;
using chooseregions::Row;

enum { kWall = 1, kCake = 2, kFloor = 3 };
constexpr int kItems = 10;  // in each category

class RoomRegionsTest : public ::testing::Test {
protected:
    RoomRegionsTest() {
        lv.categories = {{kWall, 1, "wallTiles"}, {kCake, 1, "cakeTiles"}, {kFloor, 1, "floorTiles"}};
    }
    choosetest::ChooseLevel lv{&RoomDecoration::createScene};
};

// clang-format off
const Row kRows[] = {
    // phase    category aim         item           its part  lies on             region   with
    {"wall",   kWall,  Aim::Burst, nullptr,       nullptr, "wallSprite",       "wall",  0},
    {"wall",   kWall,  Aim::Place, "wallSprite",  nullptr, "backgroundSprite", "wall",  0},
    {"cake",   kCake,  Aim::Burst, nullptr,       nullptr, "cakeSprite",       "cake",  0},
    {"cake",   kCake,  Aim::Part,  "cakeSprite",  "plate", "tableSprite",      "top",   0},
    {"floor",  kFloor, Aim::Burst, nullptr,       nullptr, "floorSprite",      "floor", 0},
    {"floor",  kFloor, Aim::Place, "floorSprite", nullptr, "backgroundSprite", "floor", 0},
};
// clang-format on

class RoomAimTest : public RoomRegionsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(RoomAimTest, WhatTheChildChoseLandsOnThePartOfTheRoomItIsAbout) {
    chooseregions::checkEveryChoice(lv, GetParam(), [](int) { return kItems; });
}

INSTANTIATE_TEST_SUITE_P(Rows, RoomAimTest, ::testing::ValuesIn(kRows), chooseregions::rowName);

// The wall's lowest and highest points and its sides, against the floor's
// top, the bare room's ceiling, the screen and the menu buttons.
TEST_F(RoomRegionsTest, EveryWallpaperAndFloorFillTheRoomAndLeaveTheMenuButtonsFree) {
    const engine::Node* layer = lv.h.find("RoomDecoration");
    auto bottomOf = [&](const char* name) {
        return layer->convertToWorldSpace({0, lv.sprite(name)->getBoundingBox().getMinY()}).y;
    };
    const regions::Quad ceiling = regions::onScreen(*lv.sprite("backgroundSprite"), "wall");
    const float ceilingY = ceiling.corner[2].y;
    for (int k = 1; k <= kItems; ++k) {
        SCOPED_TRACE("wallpaper and floor " + std::to_string(k));
        lv.apply(kWall, k);
        lv.apply(kFloor, k);
        const regions::Quad wall = regions::onScreen(*lv.sprite("wallSprite"), "wall");
        const regions::Quad floor = regions::onScreen(*lv.sprite("floorSprite"), "floor");
        // corners go round from the bottom left: 0 bottom left, 2 top right
        EXPECT_LE(wall.corner[0].x, 0.0f);
        EXPECT_GE(wall.corner[2].x, 768.0f);
        EXPECT_LE(floor.corner[0].x, 0.0f);
        EXPECT_GE(floor.corner[2].x, 768.0f);
        EXPECT_LE(wall.corner[0].y, floor.corner[2].y) << "a strip of bare wall shows above the floor";
        EXPECT_LE(floor.corner[0].y, 0.0f) << "the floor stops above the screen's bottom";
        EXPECT_GE(wall.corner[2].y, ceilingY - 0.5f) << "a strip of bare wall shows under the ceiling";
        EXPECT_LE(wall.corner[2].y, bottomOf("menuButton")) << "the wallpaper covers the menu button";
        EXPECT_LE(wall.corner[2].y, bottomOf("moreAppsButton"));
    }
}

}  // namespace
