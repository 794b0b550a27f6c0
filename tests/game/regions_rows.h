#pragma once
// The table of a level's regions test: at a phase of the play, a point of
// the live scene (where a target stands, where a placed tool does its work)
// must lie on a named region of a picture (regions_support.h). A level's
// test lists its rows, plays the level through the headless backend, checks
// the rows of each phase as it gets there, and at the end asks that no row
// went unchecked, so a phase the play skipped cannot pass unseen.
//
// Index: a spot of the scene; a row; the checker.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level_support.h"
#include "regions_support.h"

namespace regions {

// ---- a spot of the scene ------------------------------------------------------------
// The centre of a region of the node's picture, or a point of the node's own
// space (where a child of it is sent), or else the node's anchor: where the
// level put it.
struct Spot {
    const char* node;
    const char* region = nullptr;
    std::optional<Vec2> local = std::nullopt;
};

inline Spot anchorOf(const char* node) { return {node}; }
inline Spot regionOf(const char* node, const char* region) { return {node, region}; }
inline Spot pointOf(const char* node, Vec2 local) { return {node, nullptr, local}; }

// ---- a row --------------------------------------------------------------------------
struct Row {
    const char* phase;
    Spot what;
    const char* sprite;  // whose picture ...
    const char* region;  // ... names the part the step is about
};

// ---- the checker --------------------------------------------------------------------
class RowChecker {
public:
    explicit RowChecker(std::vector<Row> rows) : rows_(std::move(rows)) {}

    // The spot in design space, as the player's scene shows it now.
    static Vec2 at(const leveltest::LevelPlayer& player, const Spot& spot) {
        const engine::Node& n = player.node(spot.node);
        if (spot.region) return onScreen(player.sprite(spot.node), spot.region).centre();
        if (spot.local) return n.convertToWorldSpace(*spot.local);
        return n.getParent()->convertToWorldSpace(n.getPosition());
    }

    // Every row of the phase, as the player's scene stands now; fails the
    // test for each spot off its region, and when the phase has no rows.
    void check(const leveltest::LevelPlayer& player, const std::string& phase) {
        int rows = 0;
        for (const Row& row : rows_) {
            if (phase != row.phase) continue;
            ++rows;
            ++checked_[&row];
            EXPECT_TRUE(lies(at(player, row.what), player.sprite(row.sprite), row.region))
                << phase << ": " << describe(row.what);
        }
        EXPECT_GT(rows, 0) << "no rows for the phase " << phase;
    }

    // Whether the plays reached every row's phase.
    void expectAllChecked() const {
        for (const Row& row : rows_)
            EXPECT_TRUE(checked_.count(&row))
                << row.phase << ": " << describe(row.what) << " was never checked";
    }

private:
    static std::string describe(const Spot& spot) {
        std::string s = spot.node;
        if (spot.region) s += std::string(" ") + spot.region;
        if (spot.local)
            s += " (" + std::to_string(spot.local->x) + ", " + std::to_string(spot.local->y) + ")";
        return s;
    }

    std::vector<Row> rows_;
    std::map<const Row*, int> checked_;
};

}  // namespace regions
