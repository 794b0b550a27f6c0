#pragma once
// The named parts of the game's pictures (assets/REGIONS.txt, written by the
// asset generator beside the pictures it draws: a face's mouth, a belly, the
// hint hand's fingertip), looked at in the live scene. A region is a box in
// its picture's own points (bottom-left, y up); here it is carried through
// the sprite's whole chain of transforms (its flips, the level layer's
// squash) into design space, so a test can ask whether the point a level
// aims at lies on the part of the picture that step is about, and where the
// hint hand points.
//
// Index: the file; a region on screen; where the hand points.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "engine/sdl_assets.h"
#include "engine/sprite.h"

namespace regions {

using engine::Vec2;

// ---- the file --------------------------------------------------------------------
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// Every region of every picture, read once: regionsOf()["L1_mom.png"]["belly"].
using Table = std::map<std::string, std::map<std::string, Box>>;

inline Table readTable(std::istream& in) {
    Table table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string picture, name;
        Box b;
        // Picture names may hold spaces ("Good Job.mp3" does); regions name pictures
        // without them, so a row is six fields.
        if (!(row >> picture >> name >> b.x >> b.y >> b.w >> b.h)) {
            ADD_FAILURE() << "REGIONS.txt: unreadable row '" << line << "'";
            continue;
        }
        table[picture][name] = b;
    }
    return table;
}

inline const Table& regionsOf() {
    static const Table table = [] {
        std::ifstream in(engine::defaultAssetDir() + "/REGIONS.txt");
        if (!in) ADD_FAILURE() << "no REGIONS.txt in " << engine::defaultAssetDir();
        return readTable(in);
    }();
    return table;
}

// ---- a region on screen --------------------------------------------------------------
// The region's four corners in design space, in order round the box.
struct Quad {
    std::array<Vec2, 4> corner;

    Vec2 centre() const {
        return {(corner[0].x + corner[1].x + corner[2].x + corner[3].x) / 4,
                (corner[0].y + corner[1].y + corner[2].y + corner[3].y) / 4};
    }
    // Inclusive of the edges, like the engine's boxes; the corners go round
    // one way or the other depending on the flips, so the sign of the first
    // cross product fixes which side is inside.
    bool contains(Vec2 p) const {
        int sign = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = corner[i], b = corner[(i + 1) % 4];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (std::fabs(cross) < 1e-3f) continue;
            const int s = cross > 0 ? 1 : -1;
            if (sign == 0) sign = s;
            if (s != sign) return false;
        }
        return true;
    }
};

// The named region of the sprite's current picture, where it shows now;
// fails the running test and gives an empty quad at the origin if the
// picture has no such region.
inline Quad onScreen(const engine::Sprite& sprite, const std::string& name) {
    const std::string& picture = sprite.getTextureFile();
    const auto pic = regionsOf().find(picture);
    if (pic == regionsOf().end() || !pic->second.count(name)) {
        ADD_FAILURE() << picture << " has no region '" << name << "' in REGIONS.txt";
        return {};
    }
    const Box b = pic->second.at(name);
    // A flip mirrors the drawing inside the unchanged content box.
    const engine::Size size = sprite.getContentSize();
    auto local = [&](float x, float y) {
        return Vec2{sprite.isFlippedX() ? size.width - x : x, sprite.isFlippedY() ? size.height - y : y};
    };
    const engine::Affine toWorld = sprite.getNodeToWorldTransform();
    return {{toWorld.apply(local(b.x, b.y)), toWorld.apply(local(b.x + b.w, b.y)),
             toWorld.apply(local(b.x + b.w, b.y + b.h)), toWorld.apply(local(b.x, b.y + b.h))}};
}

// Whether the design-space point lies on the sprite's named region, with a
// message naming both for the failure.
inline ::testing::AssertionResult lies(Vec2 point, const engine::Sprite& sprite, const std::string& name) {
    const Quad q = onScreen(sprite, name);
    if (q.contains(point)) return ::testing::AssertionSuccess();
    const Vec2 c = q.centre();
    return ::testing::AssertionFailure()
           << "(" << point.x << ", " << point.y << ") is not on " << name << " of " << sprite.getName()
           << " (" << sprite.getTextureFile() << "), which shows round (" << c.x << ", " << c.y << ")";
}

// ---- where the hand points --------------------------------------------------------------
// The hint hand's picture names its "wrist" and its "fingertip"; it points
// from the one to the other, turned as the sprite is turned.
inline Vec2 pointing(const engine::Sprite& hand) {
    return onScreen(hand, "fingertip").centre() - onScreen(hand, "wrist").centre();
}

// The angle between two directions in degrees, 0 to 180.
inline double degreesBetween(Vec2 a, Vec2 b) {
    const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    if (la == 0 || lb == 0) return 180;
    const double c = (a.x * b.x + a.y * b.y) / (la * lb);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180.0 / M_PI;
}

// Whether the hand, as it stands, points at `subject` (a design-space point)
// within `tolerance` degrees: the line from its wrist through its fingertip
// heads for the subject, or the fingertip is already on it.
inline ::testing::AssertionResult pointsAt(const engine::Sprite& hand, Vec2 subject, double tolerance = 25) {
    const Quad tip = onScreen(hand, "fingertip");
    if (tip.contains(subject)) return ::testing::AssertionSuccess();
    const Vec2 wrist = onScreen(hand, "wrist").centre();
    const double off = degreesBetween(pointing(hand), subject - wrist);
    if (off <= tolerance) return ::testing::AssertionSuccess();
    const Vec2 t = tip.centre();
    return ::testing::AssertionFailure()
           << "the hand at rotation " << hand.getRotation() << " points " << off << " degrees away from ("
           << subject.x << ", " << subject.y << "), its fingertip at (" << t.x << ", " << t.y << ")";
}

}  // namespace regions
