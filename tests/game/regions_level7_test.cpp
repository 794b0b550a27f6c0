// Level 7, feeding: every place the level aims a food at, and every place
// where it puts a food or the spoon to work, lies on the part of the
// picture that step is about (the regions the asset generator records in
// assets/REGIONS.txt), checked in the live scene as the feeding is played
// through, on seeds that between them ask for every food.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "built_levels.h"
#include "regions_rows.h"

using namespace leveltest;
using namespace regions;

namespace {

// clang-format off
const Row kRows[] = {
    // phase               what                                     on                region
    {"ask",                anchorOf("targetMarker"),                "babyLip",        "mouth"},
    {"ask",                anchorOf("targetRing"),                  "babyLip",        "mouth"},
    {"ask",                regionOf("popupItem", "food"),           "thinkingPopup",  "cloud"},
    {"ask for the bowl",   regionOf("popupItem", "food"),           "thinkingPopup",  "cloud"},
    // the part of each food that the baby drinks from or bites, as it is given and while it is eaten
    {"given 1",            regionOf("toolSprites[1]", "teat"),      "babyLip",        "mouth"},
    {"given 2",            regionOf("toolSprites[2]", "tip"),       "babyLip",        "mouth"},
    {"given 3",            regionOf("toolSprites[3]", "bite"),      "babyLip",        "mouth"},
    {"given 4",            regionOf("toolSprites[4]", "bite"),      "babyLip",        "mouth"},
    {"given 5",            regionOf("toolSprites[5]", "bite"),      "babyLip",        "mouth"},
    // the bowl stands on the tray, where the spoon dips: its drop zone is the porridge
    {"given 6",            regionOf("toolSprites[6]", "base"),      "chairTop",       "tray"},
    {"given 6",            anchorOf("targetMarker"),                "toolSprites[6]", "inside"},
    {"dip",                anchorOf("targetMarker"),                "toolSprites[6]", "inside"},
    {"dip",                anchorOf("touchProbe"),                  "feedSpoon",      "bowl"},
    {"dip",                regionOf("spoonFood", "food"),           "feedSpoon",      "bowl"},
    {"spoonful",           regionOf("feedSpoon", "bowl"),           "babyLip",        "mouth"},
    {"spoonful",           anchorOf("targetRing"),                  "babyLip",        "mouth"},
};
// clang-format on

constexpr std::uint32_t kSeedLimit = 60;  // seeds tried before giving up on a food never asked for

// Level 7 run from its factory on fresh globals, on a seed of its own: each
// seed plays in a world of its own, so one test can go through several.
struct SeededFeeding : LevelWorld, LevelPlayer {
    explicit SeededFeeding(std::uint32_t seed)
        : LevelWorld(seeded(seed)), LevelPlayer(harness, level7::kInfo.className) {
        WhichLevel = level7::kInfo.whichLevel;
        h.runScene(level7::kInfo.factory());
    }

    static engine::headless::HarnessOptions seeded(std::uint32_t seed) {
        engine::headless::HarnessOptions o;
        o.seed = seed;
        return o;
    }
};

// One spoonful as level7::feedSpoonful plays it, checked at the dip and at
// the mouth. Whether the baby ate it.
bool spoonfulWithChecks(LevelPlayer& p, RowChecker& rows) {
    if (p.stepUntil([&] { return level7::spoonReady(p); }, 10.0) < 0) return false;
    const long eaten = p.count(level7::kEatingSound);
    Vec2 finger = p.h.centreOf("feedSpoon");
    p.h.touchDown(finger);
    p.h.step();
    const Vec2 bowl = p.node("targetMarker").getPosition() - level7::kSpoonProbe;
    const Vec2 mouth = p.node("targetRing").getPosition() - level7::kSpoonProbe;
    bool fed = level7::glide(p, finger, bowl, [&] { return p.node("spoonFood").isVisible(); }) >= 0;
    if (fed) rows.check(p, "dip");
    fed = fed && level7::glide(p, finger, mouth, [&] { return p.count(level7::kEatingSound) > eaten; }) >= 0;
    if (fed) rows.check(p, "spoonful");
    p.h.touchUp(finger);
    p.h.step();
    return fed;
}

// The whole feeding with every row of the foods asked checked on the way;
// the foods asked for, or an empty list if the play could not go on.
std::vector<int> feedWithChecks(LevelPlayer& p, RowChecker& rows) {
    std::vector<int> asked;
    for (int r = 0; r < level7::kRequests; ++r) {
        const int food = level7::waitAsked(p);
        if (food < 1) return {};
        asked.push_back(food);
        rows.check(p, food == level7::kBowl ? "ask for the bowl" : "ask");
        if (level7::giveFood(p, food) < 0) return {};
        const std::string given = "given " + std::to_string(food);
        rows.check(p, given);
        if (food == level7::kBowl) {
            for (int s = 0; s < level7::kSpoonfuls; ++s)
                if (!spoonfulWithChecks(p, rows)) return {};
            continue;
        }
        p.h.advance(0.6);  // halfway through its six pictures (the bottle: through its drink)
        rows.check(p, given);
    }
    return asked;
}

TEST(Level7RegionsTest, EveryFoodIsAimedAtTheMouthAndGivenWithItsBiteOrStrawOrTeatOnTheLips) {
    RowChecker rows({std::begin(kRows), std::end(kRows)});
    std::set<int> asked;
    // The seeds from 1 on, each played through, until every food has been asked for.
    for (std::uint32_t seed = 1;
         asked.size() < static_cast<std::size_t>(level7::kFoods) && seed <= kSeedLimit; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededFeeding feeding(seed);
        const std::vector<int> foods = feedWithChecks(feeding, rows);
        ASSERT_EQ(foods.size(), static_cast<std::size_t>(level7::kRequests)) << "the feeding could not go on";
        EXPECT_GE(feeding.waitFor("LevelDone", 10.0), 0);
        asked.insert(foods.begin(), foods.end());
    }
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(level7::kFoods));
    rows.expectAllChecked();
}

}  // namespace
