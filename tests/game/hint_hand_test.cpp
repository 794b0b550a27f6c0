// Where the hint hand points. Every level shows the one picture
// "L2_hand.png" turned and placed by its own numbers: the nudging or
// gliding hand of PlayIndication, and the levels' own hands (the tap's, the
// soap's and the towel's pointer, the diaper spots', the room's, the rub
// hands). Each level is played through, and whenever a hand comes into
// sight (or the hint hand starts a hint of other values) its live pose must
// point from its wrist through its fingertip at what that hint is about: the
// offered tool or its cell, the prop to pick, the spot to tap. A rub hand,
// which shows a finger rubbing, must have its fingertip on what is rubbed.
//
// Index: the table; watching the hands; the test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "built_levels.h"
#include "regions_support.h"
#include "scenes/framework/ActivityScene.h"

namespace leveltest {
// Failures name the level, not its bytes.
static void PrintTo(const BuiltLevel& level, std::ostream* out) { *out << level.info.className; }
}  // namespace leveltest

using namespace leveltest;

namespace {

// ---- the table -----------------------------------------------------------------------
enum class Check {
    Points,   // regions::pointsAt(hand, the subject's centre)
    Touches,  // the fingertip's centre lies in the subject's box
};

constexpr double kTolerance = 25;  // degrees

struct HintRow {
    int level;
    const char* step;
    const char* hand;     // the sprite that shows
    const char* subject;  // the node it is about (its box's centre)
    Check check = Check::Points;
    // Only where the levels' numbers leave no drawing that meets the rule.
    double tolerance = kTolerance;
};

// Level 5's towel pointer sits at (156, 587), turned -200 degrees like every
// hint that nudges right, and the drops it shows lie 20 degrees above it; the
// tap hand of the same level is not turned at all and its knob lies 103
// degrees up from it. The picture's one drawn direction can meet the tap
// (and every other row) or the towel, not both: the tap is the only hint of
// its phase, while the towel's pointer shows once the towel is already in the
// child's hand, so the drawing meets the tap. The towel row keeps the bound
// its pose gives, so a drawing that turns it further away still fails.
constexpr double kTowelPointer = 40;

// In the order the play-throughs of built_levels.h show them (seed 1).
// clang-format off
const HintRow kRows[] = {
    // level  step                                   hand              subject
    {1, "stethoscope offered",                        "handSprite",     "toolIcons[1]"},
    {1, "thermometer offered",                        "handSprite",     "toolIcons[2]"},
    {1, "oximeter offered",                           "handSprite",     "toolIcons[3]"},
    {1, "monitor offered",                            "handSprite",     "toolIcons[4]"},
    {1, "glass offered",                              "handSprite",     "toolIcons[5]"},
    {1, "scanner offered",                            "handSprite",     "toolIcons[6]"},

    {2, "juice: open the lid",                        "handSprite",     "mixerCap"},
    {2, "juice: melon pieces into the jar",           "handSprite",     "mixerTray"},
    {2, "juice: close the lid",                       "handSprite",     "mixerCap"},
    {2, "juice: the mixer's switch",                  "handSprite",     "mixerSwitch"},
    {2, "juice: open the lid again",                  "handSprite",     "mixerCap"},
    {2, "juice: pour the jar",                        "handSprite",     "mixerJar"},
    {2, "juice: the straw",                           "handSprite",     "strawSprite"},
    {2, "juice: the glass to her mouth",              "handSprite",     "glassSprite"},
    {2, "sandwich: the bread",                        "handSprite",     "sandwichItems[2]"},
    {2, "sandwich: tomato",                           "handSprite",     "sandwichItems[3]"},
    {2, "sandwich: cucumber",                         "handSprite",     "sandwichItems[4]"},
    {2, "sandwich: onion",                            "handSprite",     "sandwichItems[5]"},
    {2, "sandwich: lettuce",                          "handSprite",     "sandwichItems[6]"},
    {2, "sandwich: cheese",                           "handSprite",     "sandwichItems[7]"},
    {2, "sandwich: the top slice",                    "handSprite",     "sandwichItems[8]"},
    {2, "sandwich: the board to her mouth",           "handSprite",     "sandwichItems[1]"},
    {2, "fruit plate: piece 1",                       "handSprite",     "fruitDish"},
    {2, "fruit plate: piece 2",                       "handSprite",     "fruitDish"},
    {2, "fruit plate: piece 3",                       "handSprite",     "fruitDish"},
    {2, "fruit plate: piece 4",                       "handSprite",     "fruitDish"},
    {2, "fruit plate: piece 5",                       "handSprite",     "fruitDish"},
    {2, "soup: light the stove",                      "handSprite",     "burnerKnobs[0]"},
    {2, "soup: water",                                "handSprite",     "kitchenItems[2]"},
    {2, "soup: flour",                                "handSprite",     "kitchenItems[3]"},
    {2, "soup: oil",                                  "handSprite",     "kitchenItems[4]"},
    {2, "soup: the spatula",                          "handSprite",     "kitchenItems[5]"},
    {2, "soup: vegetables 1",                         "handSprite",     "kitchenItems[6]"},
    {2, "soup: vegetables 2",                         "handSprite",     "kitchenItems[7]"},
    {2, "soup: vegetables 3",                         "handSprite",     "kitchenItems[8]"},
    {2, "soup: vegetables 4",                         "handSprite",     "kitchenItems[9]"},
    {2, "soup: vegetables 5",                         "handSprite",     "kitchenItems[10]"},
    {2, "soup: vegetables 6",                         "handSprite",     "kitchenItems[11]"},
    {2, "soup: the stove off",                        "handSprite",     "burnerKnobs[0]"},
    {2, "soup: the pan over the bowl",                "handSprite",     "panSprite"},
    {2, "soup: the first spoonful",                   "handSprite",     "feedSpoon"},
    {2, "soup: the second spoonful",                  "handSprite",     "feedSpoon"},

    {3, "the wallpapers",                             "roomHand",       "wallTiles[1]"},

    {4, "dress offered",                              "handSprite",     "toolIcons[1]"},
    {4, "tap the dress on her",                       "handSprite",     "targetMarker"},
    {4, "cloth offered",                              "handSprite",     "toolIcons[2]"},
    {4, "the cloth onto her face",                    "pointerHand",    "faceDrops"},
    {4, "tray offered",                               "handSprite",     "toolIcons[3]"},
    {4, "the injection on the tray",                  "handSprite",     "targetMarker"},
    {4, "bandage offered",                            "handSprite",     "toolIcons[4]"},
    {4, "oil offered",                                "handSprite",     "toolIcons[5]"},
    {4, "the cream rubbed in",                        "rubHand",        "creamLayers[0]", Check::Touches},
    {4, "wipe offered",                               "handSprite",     "toolIcons[6]"},
    {4, "the cloth onto the cream",                   "pointerHand",    "creamLayers[2]"},

    {5, "turn the tap on",                            "tapHand",        "tapKnob"},
    {5, "turn the tap off",                           "tapHand",        "tapKnob"},
    {5, "toy offered",                                "handSprite",     "toolIcons[1]"},
    {5, "soap offered",                               "handSprite",     "toolIcons[2]"},
    {5, "the soap onto the baby",                     "pointerHand",    "soapBubbles[0]"},
    {5, "shampoo offered",                            "handSprite",     "toolIcons[3]"},
    {5, "the shampoo rubbed in",                      "rubHand",        "shampooFoam",    Check::Touches},
    {5, "shower offered",                             "handSprite",     "toolIcons[4]"},
    {5, "towel offered",                              "handSprite",     "toolIcons[5]"},
    {5, "the towel over the drops",                   "pointerHand",    "waterDrops",     Check::Points, kTowelPointer},

    {6, "diaper offered",                             "handSprite",     "toolIcons[1]"},
    {6, "diaper spot 1",                              "diaperHands[1]", "diaperSpots[1]"},
    {6, "diaper spot 2",                              "diaperHands[2]", "diaperSpots[2]"},
    {6, "diaper spot 3",                              "diaperHands[3]", "diaperSpots[3]"},
    {6, "the used diaper into the bin",               "handSprite",     "usedDiaper"},
    {6, "fresh diaper spot 1",                        "diaperHands[1]", "diaperSpots[1]"},
    {6, "fresh diaper spot 3",                        "diaperHands[3]", "diaperSpots[3]"},
    {6, "fresh diaper spot 2",                        "diaperHands[2]", "diaperSpots[2]"},
    {6, "towel offered",                              "handSprite",     "toolIcons[2]"},
    {6, "the towel over the nose",                    "wipeHint",       "noseDirt"},
    {6, "powder offered",                             "handSprite",     "toolIcons[3]"},
    {6, "the powder rubbed in",                       "rubHand",        "bodyPowder",     Check::Touches},
    {6, "oil offered",                                "handSprite",     "toolIcons[4]"},
    {6, "the oil rubbed in",                          "rubHand",        "bodyOil",        Check::Touches},
    {6, "cream offered",                              "handSprite",     "toolIcons[5]"},

    {7, "dip the spoon: spoonful 1",                  "handSprite",     "toolSprites[6]"},
    {7, "dip the spoon: spoonful 2",                  "handSprite",     "toolSprites[6]"},
    {7, "dip the spoon: spoonful 3",                  "handSprite",     "toolSprites[6]"},
};
// clang-format on

// ---- watching the hands -------------------------------------------------------------
constexpr const char* kHandPicture = "L2_hand.png";

// The hint's own values, which PlayIndication reads (held by the level).
struct HintOf : ActivityScene {
    static Vec2 start(const ActivityScene& s) { return s.*(&HintOf::hintStart); }
    static float rotation(const ActivityScene& s) { return s.*(&HintOf::hintRotation); }
};

void collectHands(Node* n, std::vector<engine::Sprite*>& out) {
    auto* s = dynamic_cast<engine::Sprite*>(n);
    if (s && s->getTextureFile() == kHandPicture) out.push_back(s);
    for (const auto& child : n->getChildren()) collectHands(child.get(), out);
}

// In sight: it and its parents visible, not faded out, its fingertip on screen
// (the hint hand waits far off screen between hints).
bool inSight(const engine::Sprite& hand) {
    for (const Node* n = &hand; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (hand.getOpacity() == 0) return false;
    const Vec2 tip = regions::onScreen(hand, "fingertip").centre();
    return tip.x >= 0 && tip.x <= 768 && tip.y >= 0 && tip.y <= 1024;
}

// One hand coming into sight, measured as it stood then.
struct Showing {
    std::string hand;
    double t = 0;
    double off = 0;          // degrees between its pointing and the subject (Points)
    bool onSubject = false;  // the fingertip on the subject (Touches), or pointsAt it (Points)
    std::string detail;
};

class HandWatch {
public:
    HandWatch(LevelPlayer& p, std::vector<const HintRow*> rows) : p_(p), rows_(std::move(rows)) {}

    // After every frame. The hint hand counts once it stands where its hint
    // starts (a level may set the next hint's values a while before it calls
    // PlayIndication); the other hands when they come into sight.
    void look() {
        std::vector<engine::Sprite*> hands;
        collectHands(p_.h.scene(), hands);
        for (engine::Sprite* hand : hands) {
            State& was = states_[hand];
            const bool seen = inSight(*hand);
            bool newHint = seen && !was.seen;
            if (hand->getName() == "handSprite") {
                const auto& level = static_cast<const ActivityScene&>(p_.layer());
                const Vec2 start = HintOf::start(level);
                const float rotation = HintOf::rotation(level);
                const bool atStart = hand->getPosition().x == start.x && hand->getPosition().y == start.y &&
                                     hand->getRotation() == rotation;
                newHint = seen && atStart &&
                          (!was.measured || start.x != was.start.x || start.y != was.start.y ||
                           rotation != was.rotation);
                if (newHint) {
                    was.start = start;
                    was.rotation = rotation;
                }
                was.measured = seen && (was.measured || newHint);
            }
            was.seen = seen;
            if (newHint) measure(*hand);
        }
    }

    const std::vector<Showing>& showings() const { return showings_; }

private:
    struct State {
        bool seen = false;
        bool measured = false;  // the hint hand: in sight since it was measured at these values
        Vec2 start;
        float rotation = 0;
    };

    void measure(const engine::Sprite& hand) {
        Showing s;
        s.hand = hand.getName();
        s.t = p_.h.now();
        const std::size_t k = showings_.size();
        if (k >= rows_.size()) {
            s.detail = "no row for it";
            showings_.push_back(s);
            return;
        }
        const HintRow& row = *rows_[k];
        if (s.hand != row.hand) {
            s.detail = "expected " + std::string(row.hand);
            showings_.push_back(s);
            return;
        }
        const Vec2 subject = p_.h.centreOf(row.subject);
        const regions::Quad tip = regions::onScreen(hand, "fingertip");
        if (row.check == Check::Touches) {
            const engine::Node& n = p_.node(row.subject);
            const engine::Size size = n.getContentSize();
            const engine::Rect box = n.getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
            s.onSubject = box.containsPoint(tip.centre());
        } else {
            const ::testing::AssertionResult pointed = regions::pointsAt(hand, subject, row.tolerance);
            s.onSubject = pointed;
            if (!pointed) s.detail = pointed.message();
            const Vec2 wrist = regions::onScreen(hand, "wrist").centre();
            s.off =
                tip.contains(subject) ? 0 : regions::degreesBetween(regions::pointing(hand), subject - wrist);
        }
        showings_.push_back(s);
    }

    LevelPlayer& p_;
    std::vector<const HintRow*> rows_;
    std::map<const engine::Sprite*, State> states_;
    std::vector<Showing> showings_;
};

// ---- the test ------------------------------------------------------------------------
class HintHandTest : public LevelTest, public ::testing::WithParamInterface<BuiltLevel> {
protected:
    HintHandTest() : LevelTest(GetParam().info) {}
};

TEST_P(HintHandTest, EveryHandThatShowsPointsAtWhatItsHintIsAbout) {
    const int level = GetParam().info.whichLevel;
    std::vector<const HintRow*> rows;
    for (const HintRow& row : kRows)
        if (row.level == level) rows.push_back(&row);

    HandWatch watch(*this, rows);
    h.afterFrame = [&watch] { watch.look(); };
    watch.look();  // the level's first frame has run already
    const bool played = GetParam().playThrough(*this);
    h.afterFrame = nullptr;
    ASSERT_TRUE(played) << "level " << level << " could not be played through";

    const std::vector<Showing>& seen = watch.showings();
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const Showing& s = seen[k];
        if (k >= rows.size() || s.hand != rows[k]->hand) {
            ADD_FAILURE() << "level " << level << ": showing " << k + 1 << " of " << s.hand << " at t=" << s.t
                          << ": " << s.detail;
            continue;
        }
        const HintRow& row = *rows[k];
        if (row.check == Check::Touches) {
            std::printf("level %d  %-40s %-16s %-18s fingertip %s\n", level, row.step, row.hand, row.subject,
                        s.onSubject ? "on it" : "OFF IT");
            EXPECT_TRUE(s.onSubject) << "level " << level << ", " << row.step << ": the fingertip of "
                                     << row.hand << " is not on " << row.subject;
        } else {
            std::printf("level %d  %-40s %-16s %-18s %5.1f degrees off\n", level, row.step, row.hand,
                        row.subject, s.off);
            EXPECT_TRUE(s.onSubject) << "level " << level << ", " << row.step << " (t=" << s.t
                                     << "): " << s.detail;
        }
    }
    EXPECT_EQ(seen.size(), rows.size())
        << "level " << level << ": hands shown, against the rows of the table";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintHandTest, ::testing::ValuesIn(kBuiltLevels),
                         [](const ::testing::TestParamInfo<BuiltLevel>& param) {
                             return std::string(param.param.info.className);
                         });

}  // namespace
