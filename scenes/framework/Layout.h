#pragma once
// Layout as data: a level's sprites and labels as tables, one row a node in
// the order it is added, and the builder that makes the nodes and hands them
// back by name. Children of one parent at equal z draw in the order of their
// rows.
//
//   const layout::SpriteRow kPanel[] = {
//       // name          picture              parent       place            z
//       {"toolPanel",    "L3_Panal_Left.png", kLayer,      {669, 545},      10},
//       {"toolCells[1]", "L3_Tool_Bar.png",   "toolPanel", {kHalfW, 421}},
//   };
//   layout::Built built(this);
//   built.add(kPanel);
//   toolPanel = built.sprite("toolPanel");
//
// A row's columns after z are optional, each with the value a new sprite
// has: scale, visible, opacity, rotation, flipped, anchor, tag.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/engine.h"

namespace layout {

using engine::Vec2;

constexpr const char* kLayer = "";  // parent: the layer the rows are built on

// A coordinate at half the parent's width (x) or height (y).
struct HalfW {};
struct HalfH {};
constexpr HalfW kHalfW{};
constexpr HalfH kHalfH{};

// Where a row puts its node in its parent's space: a point, either of whose
// coordinates may be half the parent's size; measured from the parent's
// centre (fromCentre); or with tallOffset taken off its y (minusTall).
struct Place {
    constexpr Place(float x, float y) : offset(x, y) {}
    constexpr Place(Vec2 p) : offset(p) {}  // implicit: a row may give a named point
    constexpr Place(HalfW, float y) : offset(0, y), halves(1, 0) {}
    constexpr Place(float x, HalfH) : offset(x, 0), halves(0, 1) {}
    constexpr Place(HalfW, HalfH) : halves(1, 1) {}

    Vec2 offset;
    Vec2 halves;             // half widths and half heights of the parent added
    bool minusTall = false;  // the layer's tallOffset taken off y
};
constexpr Place kMiddle{kHalfW, kHalfH};
constexpr Place fromCentre(float dx, float dy) {
    Place p(dx, dy);
    p.halves = {1, 1};
    return p;
}
constexpr Place minusTall(Vec2 at) {
    Place p(at);
    p.minusTall = true;
    return p;
}

constexpr bool kHidden = false;
constexpr bool kShown = true;
constexpr bool kFlipped = true;  // mirrored left to right
constexpr bool kNotFlipped = false;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr int kNoTag = -1;

struct SpriteRow {
    const char* name;
    const char* picture;
    const char* parent;  // kLayer, or the name of a node built before this row
    Place place;
    int z = 0;
    float scale = 1.0f;
    bool visible = kShown;
    std::uint8_t opacity = 255;
    float rotation = 0;
    bool flipped = false;
    Vec2 anchor = kCentre;
    int tag = kNoTag;
};

// A label in the game's seven-segment font.
struct LabelRow {
    const char* name;
    const char* text;
    float size;
    engine::Color3B color;
    const char* parent;
    Place place;
    int z = 0;
    bool visible = kShown;
};

// The nodes built from tables, by name. Rows of later tables may name the
// nodes of earlier ones as their parents.
class Built {
public:
    // Rows go on `layer` (kLayer) or on a node built before them; `tallOffset`
    // is what minusTall places take off their y.
    explicit Built(engine::Node* layer, int tallOffset = 0) : layer_(layer), tallOffset_(tallOffset) {}

    template <std::size_t N>
    Built& add(const SpriteRow (&rows)[N]) {
        for (const SpriteRow& row : rows) add(row);
        return *this;
    }
    template <std::size_t N>
    Built& add(const LabelRow (&rows)[N]) {
        for (const LabelRow& row : rows) add(row);
        return *this;
    }
    engine::Sprite* add(const SpriteRow& row);
    engine::Label* add(const LabelRow& row);

    // The node built by the row of that name; asserts that there is one.
    engine::Sprite* sprite(const std::string& name) const;
    engine::Sprite* sprite(const char* array, int i) const;  // "array[i]"
    engine::Label* label(const std::string& name) const;

private:
    engine::Node* node(const std::string& name) const;
    engine::Node* parentOf(const char* parent) const;
    Vec2 resolve(const Place& place, const engine::Node* parent) const;

    engine::Node* layer_;
    int tallOffset_;
    std::map<std::string, engine::Node*> nodes_;
};

}  // namespace layout
