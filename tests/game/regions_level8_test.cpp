// Level 8, the dress-up, against the named parts of its pictures: each
// completion burst lies on what was just put on (the dress, the hair over
// her head, the tiara on it, the belt on her), and each thing put on sits
// on its part of her: the dress's bodice on her chest and its waist where
// her waist is, the hair round her face, the tiara on the hair over her
// head, the belt in every shape at her waist and on the dress's waist.

#include <gtest/gtest.h>

#include "choose_regions.h"
#include "scenes/levels/Dressup.h"

namespace {

using chooseregions::Aim;
using chooseregions::Row;

enum { kDress = 1, kHair = 2, kTiara = 3, kBelt = 4 };

int itemsOf(int category) { return category == kDress || category == kHair ? 10 : 5; }

class DressupRegionsTest : public ::testing::Test {
protected:
    DressupRegionsTest() {
        lv.categories = {{kDress, 1, "dressTiles"},
                         {kHair, 1, "hairTiles"},
                         {kTiara, 1, "tiaraTiles"},
                         {kBelt, 2, "beltTiles"}};
    }
    choosetest::ChooseLevel lv{&Dressup::createScene};
};

// clang-format off
const Row kRows[] = {
    // phase    category aim         item           its part   lies on        region    with
    {"dress",  kDress, Aim::Burst, nullptr,       nullptr,  "dressSprite", "dress",  0},
    {"dress",  kDress, Aim::Part,  "dressSprite", "bodice", "momBody",     "chest",  0},
    {"dress",  kDress, Aim::Part,  "dressSprite", "waist",  "momBody",     "waist",  0},
    {"hair",   kHair,  Aim::Burst, nullptr,       nullptr,  "hairSprite",  "crown",  0},
    {"hair",   kHair,  Aim::Part,  "hairSprite",  "face",   "momFace",     "face",   0},
    {"tiara",  kTiara, Aim::Burst, nullptr,       nullptr,  "hairSprite",  "crown",  kHair},
    {"tiara",  kTiara, Aim::Place, "tiaraSprite", nullptr,  "hairSprite",  "crown",  kHair},
    {"tiara",  kTiara, Aim::Part,  "tiaraSprite", "band",   "hairSprite",  "crown",  kHair},
    {"belt",   kBelt,  Aim::Burst, nullptr,       nullptr,  "momBody",     "body",   0},
    {"belt",   kBelt,  Aim::Place, "beltSprite",  nullptr,  "momBody",     "waist",  kDress},
    {"belt",   kBelt,  Aim::Part,  "beltSprite",  "band",   "dressSprite", "waist",  kDress},
};
// clang-format on

class DressupAimTest : public DressupRegionsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(DressupAimTest, WhatTheChildChoseLandsOnThePartOfTheMotherItIsAbout) {
    chooseregions::checkEveryChoice(lv, GetParam(), itemsOf);
}

INSTANTIATE_TEST_SUITE_P(Rows, DressupAimTest, ::testing::ValuesIn(kRows), chooseregions::rowName);

// Before any choice she wears dress 1 and hair 0: they too sit on her.
TEST_F(DressupRegionsTest, TheFirstDressAndHairSitOnHerBeforeAnyChoice) {
    auto centre = [&](const char* sprite, const char* part) {
        return regions::onScreen(*lv.sprite(sprite), part).centre();
    };
    EXPECT_TRUE(regions::lies(centre("dressSprite", "bodice"), *lv.sprite("momBody"), "chest"));
    EXPECT_TRUE(regions::lies(centre("dressSprite", "waist"), *lv.sprite("momBody"), "waist"));
    EXPECT_TRUE(regions::lies(centre("hairSprite", "face"), *lv.sprite("momFace"), "face"));
}

}  // namespace
