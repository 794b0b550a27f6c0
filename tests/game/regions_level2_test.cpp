// Level 2, the kitchen: every place the level aims at lies on what its step
// is about. Each dish is played through the headless backend; at each step
// the drop zone (targetMarker), the ring (targetRing) and where the level
// puts the tool on the hit are looked up, in the live scene, on the named
// parts of the pictures (assets/REGIONS.txt): the mother's mouth for what
// she eats and drinks, the jar's, the glass's, the pan's and the bowl's
// openings for what goes into them, the board for the sandwich's layers.
// A drawing that moves a part away from the level's numbers fails here.
//
// Index: checks; the table; playing a dish against it; the spoon; the dishes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "built_levels.h"
#include "regions_support.h"

using namespace leveltest;

namespace {

// ---- checks --------------------------------------------------------------------------
// A point of the design space, read from the live scene when it is checked.
using Point = std::function<Vec2(const LevelPlayer&)>;

// Where the node stands (its anchor), in design space.
Point placeOf(std::string name) {
    return [name](const LevelPlayer& p) {
        const Node& n = p.node(name);
        return n.getParent()->convertToWorldSpace(n.getPosition());
    };
}
// The middle of the named part of the sprite's picture, where it shows.
Point partOf(std::string sprite, std::string region) {
    return [sprite, region](const LevelPlayer& p) {
        return regions::onScreen(p.sprite(sprite), region).centre();
    };
}

engine::Rect boxOf(const regions::Quad& q) {
    float x0 = q.corner[0].x, x1 = x0, y0 = q.corner[0].y, y1 = y0;
    for (const Vec2& c : q.corner) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// The ring as drawn at its full size (it pulses down to 0.9 of it).
regions::Quad ringAt(const LevelPlayer& p) {
    const Node& shown = p.node("targetRing");
    const Vec2 c = shown.getPosition();
    const engine::Size s = shown.getContentSize();
    auto corner = [&](float sx, float sy) {
        return p.onScreen({c.x + sx * s.width / 2, c.y + sy * s.height / 2});
    };
    return {{corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}};
}

enum class Is {
    On,       // the point lies on the part
    Reaches,  // the ring's circle reaches the part (where the level holds it above it)
    ClearOf,  // the sprite's part covers nothing of the other sprite's part
};

// One row of the table: what, how it must stand, on which sprite's part.
struct Aim {
    const char* what;
    Is is;
    Point point;                             // Is::On
    std::string sprite, part;                // the sprite and its region
    std::string other = {}, otherPart = {};  // Is::ClearOf: the sprite whose part it must leave clear
};

Aim on(const char* what, Point point, std::string sprite, std::string part) {
    return {what, Is::On, std::move(point), std::move(sprite), std::move(part)};
}
Aim marker(std::string sprite, std::string part) {
    return on("targetMarker", placeOf("targetMarker"), std::move(sprite), std::move(part));
}
Aim ring(std::string sprite, std::string part) {
    return on("targetRing", placeOf("targetRing"), std::move(sprite), std::move(part));
}
Aim ringReaches(std::string sprite, std::string part) {
    return {"targetRing", Is::Reaches, nullptr, std::move(sprite), std::move(part)};
}
// The face's eyes and nose stay clear of what she is given.
std::vector<Aim> faceClearOf(const char* what, const std::string& sprite, const std::string& part) {
    return {{what, Is::ClearOf, nullptr, sprite, part, "momFace", "eyes"},
            {what, Is::ClearOf, nullptr, sprite, part, "momFace", "nose"}};
}

void check(const LevelPlayer& p, const Aim& aim) {
    SCOPED_TRACE(std::string(aim.what) + " / " + aim.sprite + " " + aim.part);
    const engine::Sprite& sprite = p.sprite(aim.sprite);
    switch (aim.is) {
        case Is::On:
            EXPECT_TRUE(regions::lies(aim.point(p), sprite, aim.part));
            break;
        case Is::Reaches:
            EXPECT_TRUE(boxOf(ringAt(p)).intersectsRect(boxOf(regions::onScreen(sprite, aim.part))))
                << "the ring at " << p.node("targetRing").getPosition().x << ", "
                << p.node("targetRing").getPosition().y << " does not reach " << aim.part;
            break;
        case Is::ClearOf: {
            const engine::Rect mine = boxOf(regions::onScreen(sprite, aim.part));
            const engine::Rect theirs = boxOf(regions::onScreen(p.sprite(aim.other), aim.otherPart));
            EXPECT_FALSE(mine.intersectsRect(theirs))
                << aim.sprite << " covers " << aim.other << " " << aim.otherPart;
            break;
        }
    }
}

// ---- the table ------------------------------------------------------------------------
// A step of a dish: its move in the dish's play (level2_play.h; a name ending
// in '*' stands for every move it begins), what is checked once the move is
// ready (the drop zone and ring are set by then), then, after the move, how
// long to wait for the tool to be placed, and what is checked then.
struct Step {
    std::string move;
    std::vector<Aim> ready;
    std::function<bool(const LevelPlayer&)> placed;  // none: at once
    std::vector<Aim> after;
};

bool shows(const LevelPlayer& p, const std::string& name, const std::string& picture) {
    return p.node(name).isVisible() && p.sprite(name).getTextureFile() == picture;
}
std::function<bool(const LevelPlayer&)> showing(std::string name, std::string picture) {
    return [name, picture](const LevelPlayer& p) { return shows(p, name, picture); };
}

std::vector<Aim> operator+(std::vector<Aim> a, const std::vector<Aim>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Step>& juiceSteps() {
    static const std::vector<Step> steps = {
        {"melon*",
         {marker("mixerJar", "opening")},
         nullptr,
         {on("the piece dropped in", placeOf("jarMelon"), "mixerJar", "opening")}},
        {"jar",
         {marker("glassSprite", "opening"), ringReaches("glassSprite", "opening")},
         showing("pourStream", "L2_mixcer_anim4.png"),
         {on("the juice poured", partOf("pourStream", "splash"), "glassSprite", "inside")}},
        {"straw",
         {marker("glassSprite", "opening"), ringReaches("glassSprite", "opening")},
         nullptr,
         {on("the straw put in", placeOf("strawInGlass"), "glassSprite", "inside")}},
        {"glass",
         {marker("momLip", "mouth"), ring("momLip", "mouth")},
         nullptr,
         {on("the straw's tip", partOf("strawInGlass", "tip"), "momLip", "mouth")}},
    };
    return steps;
}

const std::vector<Step>& sandwichSteps() {
    static const std::vector<Step> steps = [] {
        std::vector<Step> s;
        const char* const layers[] = {"bread",   "tomato", "cucumber", "onion",
                                      "lettuce", "cheese", "top slice"};
        for (int i = 0; i < 7; ++i)
            s.push_back({layers[i],
                         {marker(at("sandwichItems", 1), "surface"), ring(at("sandwichItems", 1), "surface")},
                         nullptr,
                         {on("the layer put on", placeOf(at("sandwichLayers", i)), at("sandwichItems", 1),
                             "surface")}});
        s.push_back(
            {"sandwich",
             {marker("momLip", "mouth"), ring("momLip", "mouth")},
             nullptr,
             std::vector<Aim>{on("the sandwich at her mouth", placeOf("sandwichBite"), "momLip", "mouth"),
                              on("its bitten edge", partOf("sandwichBite", "bite"), "momLip", "mouth")} +
                 faceClearOf("the sandwich", "sandwichBite", "sandwich")});
        return s;
    }();
    return steps;
}

std::vector<Step> fruitSteps(int fruit) {
    const std::string copy = at("dragFruit", fruit);
    return {{"piece*",
             {marker("momLip", "mouth"), ring("momLip", "mouth")},
             nullptr,
             std::vector<Aim>{on("the piece at her mouth", placeOf(copy), "momLip", "mouth")} +
                 faceClearOf("the piece", copy, "fruit")}};
}

// The pan pieces a plate tips in: plate p's pictures, three to a plate.
std::vector<Aim> vegetablesIn(int plate) {
    std::vector<Aim> aims;
    for (int i = 3 * plate - 2; i <= std::min(3 * plate, 17); ++i)
        aims.push_back(on("a vegetable tipped in", placeOf(at("panVeg", i)), "panSprite", "opening"));
    return aims;
}

const std::vector<Step>& soupSteps() {
    static const std::vector<Step> steps = [] {
        const std::vector<Aim> overPan = {marker("panSprite", "opening"), ring("panSprite", "opening")};
        std::vector<Step> s = {
            {"water",
             overPan,
             showing("bottleStream", "L2_bottel_anim5.png"),
             {on("the water poured", partOf("bottleStream", "splash"), "panSprite", "opening")}},
            {"flour",
             overPan + std::vector<Aim>{{"the scoop offered", Is::ClearOf, nullptr, at("kitchenItems", 3),
                                         "scoop", "flourBag", "label"}},
             nullptr,
             {on("the flour tipped", placeOf("spoonFlour"), "panSprite", "opening")}},
            {"oil",
             overPan,
             showing("oilStream", "L2_oilanim5.png"),
             {on("the oil poured", partOf("oilStream", "splash"), "panSprite", "opening")}},
            {"spatula",
             overPan,
             [](const LevelPlayer& p) { return p.node("panSpatula").isVisible(); },
             {on("the spatula stirring", partOf("panSpatula", "blade"), "panSprite", "opening")}},
        };
        for (int plate = 1; plate <= 6; ++plate)
            s.push_back({"plate " + std::to_string(plate), overPan,
                         [plate](const LevelPlayer& p) {
                             return p.node(at("panVeg", std::min(3 * plate, 17))).isVisible();
                         },
                         vegetablesIn(plate)});
        // The pan, hidden where it was put, is drawn tipping in the bowl's pour frames.
        s.push_back(
            {"pan",
             {},
             showing("soupPour", "L2_soup_pan6.png"),
             {marker("soupPour", "pan"), ring("soupPour", "pan"),
              on("the pan put", placeOf("panSprite"), "soupPour", "pan"),
              on("the soup poured", partOf("soupPour", "splash"), at("kitchenItems", 12), "opening")}});
        return s;
    }();
    return steps;
}

// ---- playing a dish against it ----------------------------------------------------------
class Level2Regions : public LevelTest {
protected:
    Level2Regions() : LevelTest(level2::kInfo) {}

    const Step* stepFor(const std::vector<Step>& steps, const std::string& move) const {
        for (const Step& s : steps) {
            const bool prefix = !s.move.empty() && s.move.back() == '*';
            if (prefix ? move.rfind(s.move.substr(0, s.move.size() - 1), 0) == 0 : move == s.move) return &s;
        }
        return nullptr;
    }

    // Plays the moves of `play` in turn, checking each move that has a step;
    // every step of `steps` must have been met. False when a move failed.
    bool playChecking(const level2::Play& play, const std::vector<Step>& steps) {
        std::vector<const Step*> met;
        for (const level2::Move& move : play) {
            if (stepUntil([&] { return move.ready(*this); }, 15.0) < 0) {
                ADD_FAILURE() << "never ready: " << move.what;
                return false;
            }
            const Step* step = stepFor(steps, move.what);
            SCOPED_TRACE(move.what);
            if (step)
                for (const Aim& aim : step->ready) check(*this, aim);
            if (!move.act(*this)) {
                ADD_FAILURE() << "did not take: " << move.what;
                return false;
            }
            if (!step) continue;
            if (step->placed && stepUntil([&] { return step->placed(*this); }, 3.0) < 0) {
                ADD_FAILURE() << "the tool was never placed";
                continue;
            }
            for (const Aim& aim : step->after) check(*this, aim);
            met.push_back(step);
        }
        for (const Step& s : steps)
            EXPECT_NE(std::find(met.begin(), met.end(), &s), met.end()) << "no move met the step " << s.move;
        return true;
    }
};

TEST_F(Level2Regions, JuiceThePiecesGoInTheJarTheJuiceInTheGlassAndTheStrawToHerLips) {
    EXPECT_TRUE(playChecking(level2::juicePlay(), juiceSteps()));
}

TEST_F(Level2Regions, SandwichTheLayersLieOnTheBoardAndTheBitesComeAtHerMouthBelowHerEyesAndNose) {
    EXPECT_TRUE(playChecking(level2::sandwichPlay(), sandwichSteps()));
}

TEST_F(Level2Regions, FruitEveryFruitMeetsHerMouthAndLeavesHerEyesAndNoseClear) {
    for (int fruit = 1; fruit <= 4; ++fruit) {
        SCOPED_TRACE("fruit " + std::to_string(fruit));
        EXPECT_TRUE(playChecking(level2::fruitPlay(fruit), fruitSteps(fruit)));
        ASSERT_GE(stepUntil([&] { return level2::dishOver(*this); }, 10.0), 0);
    }
}

TEST_F(Level2Regions, SoupEverythingGoesInThePanThePanPoursInTheBowlAndTheScoopLeavesTheLabelClear) {
    level2::Play play = level2::soupPlay();
    // The two spoonfuls are checked on their own, below.
    play.erase(std::remove_if(play.begin(), play.end(),
                              [](const level2::Move& m) { return m.what.rfind("spoonful", 0) == 0; }),
               play.end());
    EXPECT_TRUE(playChecking(play, soupSteps()));
}

// ---- the spoon ---------------------------------------------------------------------------
// One drag takes the spoon's tip (the level's probe, 30 left of and below the
// finger) into the bowl, where the ring moves to her mouth, and on to it.
TEST_F(Level2Regions, SoupTheSpoonDipsInTheBowlAndItsBowlMeetsHerMouth) {
    level2::Play play = level2::soupPlay();
    ASSERT_TRUE(level2::playUntil(*this, play, "spoonful 1"));
    for (int spoonful = 1; spoonful <= 2; ++spoonful) {
        SCOPED_TRACE("spoonful " + std::to_string(spoonful));
        ASSERT_GE(
            stepUntil([&] { return level2::offered(*this, "feedSpoon") && level2::handShown(*this); }, 5.0),
            0);
        check(*this, ring(at("kitchenItems", 12), "opening"));

        Vec2 finger = h.centreOf("feedSpoon");
        h.touchDown(finger);
        h.step();
        auto moveTo = [&](Vec2 aim) {
            for (int k = 1; k <= 8; ++k) {
                h.touchMove(finger + (aim - finger) * (static_cast<float>(k) / 8));
                h.step();
            }
            finger = aim;
        };
        moveTo(onScreen(level2::kBowlRing - level2::kSpoonTip));
        ASSERT_TRUE(node("spoonSoup").isVisible()) << "the spoon did not dip";
        check(*this, ring("momLip", "mouth"));
        check(*this, marker("momLip", "mouth"));

        const long eaten = count(level2::kEating);
        moveTo(onScreen(node("targetRing").getPosition() - level2::kSpoonTip));
        ASSERT_GT(count(level2::kEating), eaten) << "the spoon did not feed her";
        check(*this, on("the spoon's bowl", partOf("feedSpoon", "bowl"), "momLip", "mouth"));
        for (const Aim& aim : faceClearOf("the spoon's bowl", "feedSpoon", "bowl")) check(*this, aim);
        h.touchUp(finger);
        h.step();
    }
}

}  // namespace
