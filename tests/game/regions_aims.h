#pragma once
// A level's aims as a table, checked on its pictures' named parts while the
// level is played: each row says, for one moment of one phase, which point
// of the live scene (a target's position, the working end of a placed tool)
// must lie on which region of which sprite, or which two parts of the
// screen must not cover each other. A test plays the level and, at each
// moment it reaches, checks the rows for it; at the end every row must have
// been checked, so a play that stops short cannot pass by skipping rows.
//
// Index: points and areas of the scene; the rows; the checker; a drag that
// stops on the way; the fixture.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level_support.h"
#include "regions_support.h"

namespace regions {

using engine::Rect;
using leveltest::LevelPlayer;

// ---- points and areas of the scene -------------------------------------------------
// A point of the running scene in design space, read when its row is checked.
using Point = std::function<Vec2(const LevelPlayer&)>;

// Where the node is placed (its anchor), as the level put it.
inline Point positionOf(std::string name) {
    return [name](const LevelPlayer& p) {
        const engine::Node& n = p.node(name);
        return n.getParent()->convertToWorldSpace(n.getPosition());
    };
}
// The middle of the sprite's named region, as it shows now.
inline Point centreOf(std::string sprite, std::string region) {
    return [sprite, region](const LevelPlayer& p) { return onScreen(p.sprite(sprite), region).centre(); };
}
// A point given in the node's own space.
inline Point pointIn(std::string name, Vec2 local) {
    return [name, local](const LevelPlayer& p) { return p.node(name).convertToWorldSpace(local); };
}

// A box of the running scene in design space.
using Area = std::function<Rect(const LevelPlayer&)>;

inline Rect boundsOf(const Quad& q) {
    float x0 = q.corner[0].x, x1 = x0, y0 = q.corner[0].y, y1 = y0;
    for (const Vec2& c : q.corner) {
        x0 = std::fmin(x0, c.x), x1 = std::fmax(x1, c.x);
        y0 = std::fmin(y0, c.y), y1 = std::fmax(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// The sprite's named region, as it shows now.
inline Area areaOf(std::string sprite, std::string region) {
    return [sprite, region](const LevelPlayer& p) { return boundsOf(onScreen(p.sprite(sprite), region)); };
}
// All of the node's content (a label's text, a whole picture).
inline Area boxOf(std::string name) {
    return [name](const LevelPlayer& p) {
        const engine::Node& n = p.node(name);
        const engine::Size size = n.getContentSize();
        return n.getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    };
}

// ---- the rows ------------------------------------------------------------------------
// `When` is the level's own list of the moments its play stops at.
template <class When>
struct Aim {
    int phase;
    When when;
    const char* what;  // the row as the report names it
    Point point;
    const char* sprite;
    const char* region;
};

template <class When>
struct Clear {
    int phase;
    When when;
    const char* what;
    Area one;
    Area other;
};

// ---- the checker ---------------------------------------------------------------------
template <class When>
class Aims {
public:
    Aims(std::vector<Aim<When>> aims, std::vector<Clear<When>> clears)
        : aims_(std::move(aims)), clears_(std::move(clears)) {}

    // Checks every row of (phase, when). Whether all of them held.
    bool check(const LevelPlayer& p, int phase, When when) {
        bool held = true;
        for (std::size_t i = 0; i < aims_.size(); ++i) {
            const Aim<When>& a = aims_[i];
            if (a.phase != phase || a.when != when) continue;
            ++checked_[i];
            const ::testing::AssertionResult on = lies(a.point(p), p.sprite(a.sprite), a.region);
            EXPECT_TRUE(on) << "phase " << phase << ": " << a.what;
            held = held && on;
        }
        for (std::size_t i = 0; i < clears_.size(); ++i) {
            const Clear<When>& c = clears_[i];
            if (c.phase != phase || c.when != when) continue;
            ++checked_[aims_.size() + i];
            const Rect one = c.one(p), other = c.other(p);
            const bool apart = !one.intersectsRect(other);
            EXPECT_TRUE(apart) << "phase " << phase << ": " << c.what << ": (" << one.getMinX() << ", "
                               << one.getMinY() << ") to (" << one.getMaxX() << ", " << one.getMaxY()
                               << ") meets (" << other.getMinX() << ", " << other.getMinY() << ") to ("
                               << other.getMaxX() << ", " << other.getMaxY() << ")";
            held = held && apart;
        }
        return held;
    }

    // Every row was checked at least once.
    void expectAllChecked() const {
        for (std::size_t i = 0; i < aims_.size(); ++i)
            EXPECT_GT(checked_.count(i), 0u)
                << "never reached: phase " << aims_[i].phase << ", " << aims_[i].what;
        for (std::size_t i = 0; i < clears_.size(); ++i)
            EXPECT_GT(checked_.count(aims_.size() + i), 0u)
                << "never reached: phase " << clears_[i].phase << ", " << clears_[i].what;
    }

private:
    std::vector<Aim<When>> aims_;
    std::vector<Clear<When>> clears_;
    std::map<std::size_t, int> checked_;
};

// ---- a drag that stops on the way --------------------------------------------------
// Picks the tool as LevelPlayer::dragProbe does and moves the finger a first
// step (the ring shows over the target now), calls `dragging`, then brings
// the probe onto the marker and calls `placed` on the frame the level took
// the drop, and lets go. Whether the drop was taken.
inline bool dragStopping(LevelPlayer& p, const leveltest::ProbeDrag& drag,
                         const std::function<void()>& dragging, const std::function<void()>& placed) {
    const Vec2 from = p.h.centreOf(drag.from);
    const Vec2 aim = p.onScreen(p.node("targetMarker").getPosition() - drag.probeOffset);
    p.h.touchDown(from);
    p.h.step();
    bool took = false;
    for (int k = 1; k <= drag.moves && !took; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(drag.moves);
        p.h.touchMove(from + (aim - from) * f);
        p.h.step();
        took = drag.landed();
        if (took) {
            placed();
        } else if (k == 1) {
            dragging();
        }
    }
    p.h.touchUp(aim);
    p.h.step();
    return took;
}

// ---- the fixture -------------------------------------------------------------------
// A level run from its factory with its table of aims, and the stops of a
// play that check them.
template <class When>
class AimsTest : public leveltest::LevelTest {
protected:
    AimsTest(const leveltest::LevelInfo& info, std::vector<Aim<When>> rows, std::vector<Clear<When>> clears)
        : LevelTest(info), aims(std::move(rows), std::move(clears)) {}

    void check(int phase, When when) { aims.check(*this, phase, when); }

    // Once `icon` is offered.
    void offered(int phase, const std::string& icon, When when) {
        ASSERT_GE(waitOffered(icon), 0) << "phase " << phase << " never offered";
        check(phase, when);
    }
    // As the tool is carried, and on the frame it was taken.
    void dragOn(int phase, const leveltest::ProbeDrag& drag, When carried, When taken) {
        ASSERT_TRUE(dragStopping(
            *this, drag, [&] { check(phase, carried); }, [&] { check(phase, taken); }))
            << "phase " << phase << ": the tool never met its target";
    }
    // Once `reached` holds.
    void until(int phase, When when, const std::function<bool()>& reached, double limit = 12.0) {
        ASSERT_GE(stepUntil(reached, limit), 0) << "phase " << phase << " never got there";
        check(phase, when);
    }

    Aims<When> aims;
};

}  // namespace regions
