#pragma once
// Playing the kitchen (level 2) through the headless backend: each dish as
// a list of named moves, each waiting until its prop is offered and then
// tapping or dragging it, so a test can play a dish whole or up to any of
// its steps. Included by built_levels.h, whose play-through plays the four
// dishes in the panel's order.
//
// Index: names and places; waiting; moves; the four dishes; whole plays.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level_support.h"
#include "scenes/levels/Level2.h"

namespace leveltest::level2 {

constexpr LevelInfo kInfo{2, "Level2", &Level2::createScene};
constexpr int kDishes = 4;
enum Dish { kJuice = 1, kSandwich = 2, kFruit = 3, kSoup = 4 };
inline const char* dishName(int dish) {
    static const char* const kNames[] = {"", "Juice", "Sandwich", "FruitPlate", "Soup"};
    return kNames[dish];
}

// ---- names and places -----------------------------------------------------------
constexpr int kTagActive = 10;
constexpr int kTagInactive = 9;
constexpr Vec2 kPanelShown{671, 613};
constexpr Vec2 kPanelAway{1471, 613};
constexpr float kT = 80;                  // tallOffset on every device
constexpr Vec2 kSpoonTip{-30, -30};       // the feeding spoon's probe, from the finger
constexpr Vec2 kBowlRing{221, 325 - kT};  // where the spoon dips
constexpr const char* kEating = "sound_eating.mp3";

inline std::string tile(int dish) { return at("dishTiles", dish); }
inline std::string kitchenItem(int k) { return at("kitchenItems", k); }
inline std::string sandwichItem(int k) { return at("sandwichItems", k); }
inline std::string piece(int fruit, int j) { return at(at("dishFruit", fruit), j); }

// ---- waiting ----------------------------------------------------------------------------
inline bool idle(const LevelPlayer& p, const std::string& name) {
    return p.node(name).getNumberOfRunningActions() == 0;
}
// The prop is the one to pick or tap now (tag 10) and has come to rest.
inline bool offered(const LevelPlayer& p, const std::string& name) {
    return p.node(name).getTag() == kTagActive && idle(p, name);
}
inline bool handShown(const LevelPlayer& p) { return p.node("handSprite").isVisible(); }
inline bool panelBack(const LevelPlayer& p) {
    const Node& panel = p.node("dishPanel");
    return panel.getPosition() == kPanelShown && panel.getNumberOfRunningActions() == 0;
}
// A dish is over once its panel is back, or the overlay has come instead.
inline bool dishOver(const LevelPlayer& p) { return panelBack(p) || p.has("LevelDone"); }

// ---- moves ----------------------------------------------------------------------------------
// Down on `from`, then towards `aims` in turn (points of the design space),
// `moves` frames a leg, until `landed` holds; then up where the finger is.
// Returns whether it landed.
inline bool dragVia(LevelPlayer& p, const std::string& from, const std::vector<Vec2>& aims,
                    const std::function<bool()>& landed, int moves = 8) {
    Vec2 finger = p.h.centreOf(from);
    p.h.touchDown(finger);
    p.h.step();
    bool hit = false;
    for (std::size_t leg = 0; leg < aims.size(); ++leg) {
        const Vec2 start = finger;
        for (int k = 1; k <= moves; ++k) {
            finger = start + (aims[leg] - start) * (static_cast<float>(k) / static_cast<float>(moves));
            p.h.touchMove(finger);
            p.h.step();
            if (leg + 1 == aims.size() && landed()) {
                hit = true;
                break;
            }
        }
    }
    p.h.touchUp(finger);
    p.h.step();
    return hit;
}
// Drags `from` until its box meets the drop zone (the marker under the finger).
inline bool dragToTarget(LevelPlayer& p, const std::string& from, const std::function<bool()>& landed) {
    return dragVia(p, from, {p.h.centreOf("targetMarker")}, landed);
}
// The tag goes to 9 when the step succeeds.
inline std::function<bool()> tagDrops(LevelPlayer& p, const std::string& name) {
    return [&p, name] { return p.node(name).getTag() == kTagInactive; };
}
inline std::function<bool()> moreOf(LevelPlayer& p, const std::string& effect) {
    const long before = p.count(effect);
    return [&p, effect, before] { return p.count(effect) > before; };
}

// One move of a dish: wait until `ready`, then `act` (false: it failed).
struct Move {
    std::string what;
    std::function<bool(LevelPlayer&)> ready;
    std::function<bool(LevelPlayer&)> act;
};
using Play = std::vector<Move>;

inline Move tapWhen(std::string what, std::string node, std::function<bool(LevelPlayer&)> ready) {
    return {std::move(what), std::move(ready), [node](LevelPlayer& p) {
                p.tapNode(node);
                return true;
            }};
}
inline Move tapOffered(std::string what, std::string node) {
    return tapWhen(std::move(what), node, [node](LevelPlayer& p) { return offered(p, node); });
}
// The prop offered, with its hint on, dragged onto the drop zone; its tag
// drops to 9 on the hit.
inline Move dragOffered(std::string what, std::string node) {
    return {std::move(what), [node](LevelPlayer& p) { return offered(p, node) && handShown(p); },
            [node](LevelPlayer& p) { return dragToTarget(p, node, tagDrops(p, node)); }};
}

// The dish's tile, turning the panel's page first where it is folded away.
inline Move chooseMove(int dish) {
    return {"tile", [](LevelPlayer& p) { return idle(p, "dishPanel"); },
            [dish](LevelPlayer& p) {
                if (p.node(tile(dish)).getTag() == kTagActive) {
                    p.tapNode(dish == kSoup ? "pageDownArrow" : "pageUpArrow");
                    if (p.stepUntil([&] { return idle(p, tile(dish)); }, 2.0) < 0) return false;
                }
                p.tapNode(tile(dish));
                return true;
            }};
}

// ---- the four dishes ------------------------------------------------------------------------
inline Play juicePlay() {
    Play play{chooseMove(kJuice), tapOffered("open lid", "mixerCap")};
    for (int k = 1; k <= 6; ++k) {
        const std::string melon = at("trayMelon", k);
        play.push_back({"melon " + std::to_string(k),
                        [melon](LevelPlayer& p) {
                            return p.node("mixerTray").getTag() == kTagActive && p.node(melon).isVisible();
                        },
                        [melon](LevelPlayer& p) {
                            const std::size_t before = p.h.findAll("jarMelon").size();
                            return dragToTarget(
                                p, melon, [&p, before] { return p.h.findAll("jarMelon").size() > before; });
                        }});
    }
    play.push_back(tapWhen("close lid", "mixerCap", [](LevelPlayer& p) {
        return offered(p, "mixerCap") && idle(p, "mixerTray");  // touch is back once the tray has left
    }));
    play.push_back(tapOffered("switch", "mixerSwitch"));
    play.push_back(tapOffered("lid after blending", "mixerCap"));
    play.push_back(dragOffered("jar", "mixerJar"));
    play.push_back(dragOffered("straw", "strawSprite"));
    play.push_back(dragOffered("glass", "glassSprite"));
    return play;
}

inline Play sandwichPlay() {
    Play play{chooseMove(kSandwich)};
    const char* const layers[] = {"",      "",        "bread",  "tomato",   "cucumber",
                                  "onion", "lettuce", "cheese", "top slice"};
    for (int k = 2; k <= 8; ++k) play.push_back(dragOffered(layers[k], sandwichItem(k)));
    play.push_back(dragOffered("sandwich", sandwichItem(1)));
    return play;
}

inline Play fruitPlay(int fruit = 2) {
    Play play{chooseMove(kFruit)};
    const std::string button = at("fruitThumbs", fruit);
    play.push_back(tapWhen("fruit", button, [button](LevelPlayer& p) {
        return idle(p, button) && p.node(button).getPositionY() > 0;
    }));
    for (int j = 5; j >= 1; --j) {
        const std::string name = piece(fruit, j);
        play.push_back({"piece " + std::to_string(j),
                        [](LevelPlayer& p) { return handShown(p) && idle(p, "fruitDish"); },
                        [name](LevelPlayer& p) { return dragToTarget(p, name, moreOf(p, kEating)); }});
    }
    return play;
}

// The spoon dips its tip in the bowl and goes on to the mouth in one drag.
inline Move spoonful(int n) {
    return {"spoonful " + std::to_string(n),
            [](LevelPlayer& p) { return offered(p, "feedSpoon") && handShown(p); },
            [](LevelPlayer& p) {
                const Vec2 dip = p.onScreen(kBowlRing - kSpoonTip);
                const Vec2 mouth = p.onScreen(Vec2{333, 759 - kT} - kSpoonTip);
                return dragVia(p, "feedSpoon", {dip, mouth}, moreOf(p, kEating));
            }};
}

inline Play soupPlay() {
    Play play{chooseMove(kSoup)};
    play.push_back(tapWhen("light", "burnerKnobs[0]", [](LevelPlayer& p) {
        return offered(p, "burnerKnobs[0]") && idle(p, kitchenItem(1));
    }));
    const char* const props[] = {"",        "",        "water",   "flour",   "oil",     "spatula",
                                 "plate 1", "plate 2", "plate 3", "plate 4", "plate 5", "plate 6"};
    for (int k = 2; k <= 11; ++k) play.push_back(dragOffered(props[k], kitchenItem(k)));
    play.push_back(tapWhen("put out", "burnerKnobs[0]", [](LevelPlayer& p) {
        return offered(p, "burnerKnobs[0]") && idle(p, kitchenItem(1));
    }));
    play.push_back(dragOffered("pan", "panSprite"));
    play.push_back(spoonful(1));
    play.push_back(spoonful(2));
    return play;
}

inline Play dishPlay(int dish) {
    switch (dish) {
        case kJuice:
            return juicePlay();
        case kSandwich:
            return sandwichPlay();
        case kFruit:
            return fruitPlay();
        default:
            return soupPlay();
    }
}

// ---- whole plays ------------------------------------------------------------------------------
// Plays the moves of `play` before the one named `until` (all of them when
// it names none), then waits until that one is ready. False when a move was
// never ready or did not take.
inline bool playUntil(LevelPlayer& p, const Play& play, const std::string& until = "", double limit = 15.0) {
    for (const Move& move : play) {
        if (p.stepUntil([&] { return move.ready(p); }, limit) < 0) {
            ADD_FAILURE() << "never ready: " << move.what;
            return false;
        }
        if (move.what == until) return true;
        if (!move.act(p)) {
            ADD_FAILURE() << "did not take: " << move.what;
            return false;
        }
    }
    return until.empty();
}

// The whole dish from its tile to its end (the panel back, or the overlay).
inline bool playDish(LevelPlayer& p, int dish) {
    return playUntil(p, dishPlay(dish)) && p.stepUntil([&] { return dishOver(p); }, 10.0) >= 0;
}

// The four dishes in the panel's order, through the soup's last spoonful;
// the soup's end and the overlay follow by themselves.
inline bool playThrough(LevelPlayer& p) {
    for (int dish = 1; dish < kDishes; ++dish)
        if (!playDish(p, dish)) return false;
    return playUntil(p, dishPlay(kDishes));
}

}  // namespace leveltest::level2
