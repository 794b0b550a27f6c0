#pragma once
// Where the choosing levels (the party room, the dress-up) put what the
// child chose, held against the named parts of their pictures
// (regions_support.h). A row of a level's table names a category, the point
// it aims at and the part of which sprite's picture that point must lie on;
// the row is checked for every item of the category, the pictures changing
// with each choice, and where another category changes the picture the
// item goes on (the hair under a tiara, the dress under a belt), for every
// item of that one too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "choose_support.h"
#include "regions_support.h"

namespace chooseregions {

using engine::Vec2;

// What a row aims at: where the completion burst went, where the chosen
// item's sprite stands (its anchor), or the middle of a part of its picture.
enum class Aim { Burst, Place, Part };

struct Row {
    const char* phase;  // as the report's table names it
    int category;
    Aim aim;
    const char* item;      // the category's sprite (Place, Part)
    const char* itemPart;  // the region of its picture (Part)
    const char* on;        // the sprite the point must lie on
    const char* region;    // the region of that sprite's picture
    int with;              // a category whose items are tried in turn under this one (0: none)
};

inline void PrintTo(const Row& row, std::ostream* os) {
    *os << row.phase << ": " << (row.item ? row.item : "the burst") << (row.itemPart ? "'s " : "")
        << (row.itemPart ? row.itemPart : "") << " on " << row.region << " of " << row.on;
}

// "dressPartbodice": a test name for a row.
inline std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    static const char* const kAims[] = {"Burst", "Place", "Part"};
    const Row& row = info.param;
    return std::string(row.phase) + kAims[static_cast<int>(row.aim)] + (row.itemPart ? row.itemPart : "");
}

// Where the last completion burst was added, in design space.
inline Vec2 lastBurst(choosetest::ChooseLevel& lv) {
    Vec2 at;
    bool found = false;
    for (const auto& e : lv.h.recorder().ofKind("particles")) {
        if (e.get("file") != choosetest::kCompletion) continue;
        at = {std::strtof(e.get("x").c_str(), nullptr), std::strtof(e.get("y").c_str(), nullptr)};
        found = true;
    }
    if (!found) ADD_FAILURE() << "no completion burst yet";
    return at;
}

inline Vec2 aimOf(choosetest::ChooseLevel& lv, const Row& row) {
    switch (row.aim) {
        case Aim::Burst:
            return lastBurst(lv);
        case Aim::Place: {
            const engine::Sprite* s = lv.sprite(row.item);
            return s->getParent()->convertToWorldSpace(s->getPosition());
        }
        case Aim::Part:
            return regions::onScreen(*lv.sprite(row.item), row.itemPart).centre();
    }
    return {};
}

// Plays every item of the row's category (under each item of its `with`
// category in turn, starting from the level's own first look) and checks
// the row after each choice. `items` gives a category's number of items.
inline void checkEveryChoice(choosetest::ChooseLevel& lv, const Row& row,
                             const std::function<int(int)>& items) {
    const int under = row.with ? items(row.with) : 0;
    for (int w = 0; w <= under; ++w) {
        if (w > 0) lv.apply(row.with, w);
        for (int k = 1; k <= items(row.category); ++k) {
            lv.apply(row.category, k);
            const engine::Sprite* on = lv.sprite(row.on);
            EXPECT_TRUE(regions::lies(aimOf(lv, row), *on, row.region))
                << row.phase << " item " << k << (row.with ? ", under item " + std::to_string(w) : "");
        }
    }
}

}  // namespace chooseregions
