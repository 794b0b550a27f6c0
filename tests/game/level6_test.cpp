// Level 6, baby care, played through the headless backend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_levels.h"

using engine::Node;
using engine::Vec2;
using leveltest::at;
namespace level6 = leveltest::level6;

namespace {

class Level6Test : public leveltest::LevelTest {
protected:
    Level6Test() : LevelTest(level6::kSpec) {}
};

TEST_F(Level6Test, Debug) {
    tapNode(level6::cell(1));
    ASSERT_TRUE(level6::tapSpots(*this, level6::kFirstHalf));
    ASSERT_GE(stepUntil([&] { return node("usedDiaper").getTag() == 10; }, 10.0), 0);
    ASSERT_GE(dragProbe({"usedDiaper", {0, 0}, [&] { return node("binDiaper").isVisible(); }}), 0);
    ASSERT_TRUE(level6::tapSpots(*this, level6::kSecondHalf));
    ASSERT_GE(waitOffered(level6::icon(2)), 0);
    ASSERT_TRUE(level6::wipeNose(*this));
    ASSERT_GE(waitOffered(level6::icon(3)), 0);
    ASSERT_TRUE(level6::dropBottle(*this, 3));
    ASSERT_TRUE(level6::rubAway(*this, "bodyPowder"));
    ASSERT_GE(waitOffered(level6::icon(4)), 0);
    ASSERT_TRUE(level6::dropBottle(*this, 4));
    ASSERT_TRUE(level6::rubAway(*this, "bodyOil"));
    ASSERT_GE(waitOffered(level6::icon(5)), 0);
    ASSERT_TRUE(level6::creamSpots(*this));
    ASSERT_GE(stepUntil([&] { return node(level6::cell(8)).getScale() == 1.0f; }, 20.0), 0);
    ASSERT_TRUE(leveltest::playTaps(*this, level6::kOutfits));
    EXPECT_EQ(particles(leveltest::kCelebrationBurst), 1);
}

}  // namespace
