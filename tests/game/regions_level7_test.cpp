// Level 7, feeding: the pictures under the level's aims. Played through the
// headless backend on seeds that between them ask for every food, each food
// is aimed at the baby's mouth and given with the part that is drunk from
// or bitten on its lips; the bowl stands on the tray, the spoon dips in it
// and brings its food to the lips; the thought bubble shows the food inside
// its cloud, clear of the baby's head.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "built_levels.h"
#include "regions_aims.h"

using namespace leveltest;
using regions::areaOf;
using regions::centreOf;
using regions::positionOf;

namespace {

// The moments of a food's phase (the phase is the food's number) the play stops at.
enum class When {
    Asked,     // the bubble grown, showing the food
    Given,     // the frame the baby took the food
    Eating,    // halfway through its six pictures (the bottle: into its drink)
    Dip,       // the frame the spoon took food from the bowl
    Spoonful,  // the frame the baby ate it from the spoon
};

using Aim = regions::Aim<When>;
using Clear = regions::Clear<When>;

const char* const kMouth = "babyLip";

// The part of each food the baby drinks from or bites, as the food's
// pictures name it.
const char* const kEatenBy[] = {"", "teat", "tip", "bite", "bite", "bite"};

std::vector<Aim> aims() {
    std::vector<Aim> rows;
    static const std::string kItems[] = {"",
                                         level7::item(1),
                                         level7::item(2),
                                         level7::item(3),
                                         level7::item(4),
                                         level7::item(5),
                                         level7::item(6)};
    for (int food = 1; food <= level7::kFoods; ++food) {
        rows.push_back({food, When::Asked, "the food in the bubble", centreOf("popupItem", "food"),
                        "thinkingPopup", "cloud"});
        if (food == level7::kBowl) continue;
        rows.push_back({food, When::Asked, "food target", positionOf("targetMarker"), kMouth, "mouth"});
        rows.push_back({food, When::Asked, "food ring", positionOf("targetRing"), kMouth, "mouth"});
        for (When when : {When::Given, When::Eating})
            rows.push_back(
                {food, when, kEatenBy[food], centreOf(kItems[food], kEatenBy[food]), kMouth, "mouth"});
    }
    const int bowl = level7::kBowl;
    const std::string& dish = kItems[bowl];  // lives on: the rows keep its c_str()
    // clang-format off
    const std::vector<Aim> spoonFeeding = {
        {bowl, When::Given,    "the bowl's base, on the tray",      centreOf(dish, "base"),              "chairTop",  "tray"},
        {bowl, When::Given,    "bowl target, in the bowl",          positionOf("targetMarker"),          dish.c_str(), "inside"},
        {bowl, When::Dip,      "where the spoon dips, in the bowl", positionOf("targetMarker"),          dish.c_str(), "inside"},
        {bowl, When::Dip,      "the spoon's probe, its bowl",       positionOf("touchProbe"),            "feedSpoon", "bowl"},
        {bowl, When::Dip,      "the food, on the spoon",            centreOf("spoonFood", "food"),       "feedSpoon", "bowl"},
        {bowl, When::Spoonful, "the spoon's bowl",                  centreOf("feedSpoon", "bowl"),       kMouth,      "mouth"},
        {bowl, When::Spoonful, "spoon ring",                        positionOf("targetRing"),            kMouth,      "mouth"},
    };
    // clang-format on
    rows.insert(rows.end(), spoonFeeding.begin(), spoonFeeding.end());
    return rows;
}

std::vector<Clear> clears() {
    std::vector<Clear> rows;
    for (int food = 1; food <= level7::kFoods; ++food)
        rows.push_back({food, When::Asked, "the bubble off the baby's head", areaOf("thinkingPopup", "cloud"),
                        areaOf("babyFace", "head")});
    return rows;
}

constexpr std::uint32_t kSeedLimit = 60;  // seeds tried before a food never asked for fails the test

// Level 7 from its factory on fresh globals and a seed of its own, so that
// one test can play several seeds.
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
bool spoonful(LevelPlayer& p, regions::Aims<When>& checks) {
    if (p.stepUntil([&] { return level7::spoonReady(p); }, 10.0) < 0) return false;
    const long eaten = p.count(level7::kEatingSound);
    Vec2 finger = p.h.centreOf("feedSpoon");
    p.h.touchDown(finger);
    p.h.step();
    const Vec2 bowl = p.node("targetMarker").getPosition() - level7::kSpoonProbe;
    const Vec2 mouth = p.node("targetRing").getPosition() - level7::kSpoonProbe;
    bool fed = level7::glide(p, finger, bowl, [&] { return p.node("spoonFood").isVisible(); }) >= 0;
    if (fed) checks.check(p, level7::kBowl, When::Dip);
    fed = fed && level7::glide(p, finger, mouth, [&] { return p.count(level7::kEatingSound) > eaten; }) >= 0;
    if (fed) checks.check(p, level7::kBowl, When::Spoonful);
    p.h.touchUp(finger);
    p.h.step();
    return fed;
}

// The whole feeding, checked at each stop; the foods asked for, or fewer
// than three if the play could not go on.
std::vector<int> feed(LevelPlayer& p, regions::Aims<When>& checks) {
    std::vector<int> asked;
    for (int r = 0; r < level7::kRequests; ++r) {
        const int food = level7::waitAsked(p);
        if (food < 1) return asked;
        asked.push_back(food);
        checks.check(p, food, When::Asked);
        if (level7::giveFood(p, food) < 0) return asked;
        checks.check(p, food, When::Given);
        if (food == level7::kBowl) {
            for (int s = 0; s < level7::kSpoonfuls; ++s)
                if (!spoonful(p, checks)) return asked;
            continue;
        }
        p.h.advance(0.6);
        checks.check(p, food, When::Eating);
    }
    return asked;
}

TEST(RegionsLevel7Test, EveryFoodIsAimedAtTheMouthAndGivenWithWhatIsDrunkFromOrBittenOnTheLips) {
    regions::Aims<When> checks(aims(), clears());
    std::set<int> asked;
    for (std::uint32_t seed = 1;
         asked.size() < static_cast<std::size_t>(level7::kFoods) && seed <= kSeedLimit; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededFeeding feeding(seed);
        const std::vector<int> foods = feed(feeding, checks);
        ASSERT_EQ(foods.size(), static_cast<std::size_t>(level7::kRequests)) << "the feeding could not go on";
        EXPECT_GE(feeding.waitFor("LevelDone", 10.0), 0);
        asked.insert(foods.begin(), foods.end());
    }
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(level7::kFoods)) << "a food was never asked for";
    checks.expectAllChecked();
}

}  // namespace
