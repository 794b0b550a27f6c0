/*
 * Turns table rows into sprites and labels. Each add finds the row's parent, works out the
 * position from that parent's content size, makes the node through scenekit and files it under the
 * row's name. Later rows can then hang from it, and the level can fetch it by that name, so rows
 * have to be added parents first.
 */
#include "scenes/framework/Layout.h"

#include <cassert>

#include "scenes/framework/SceneKit.h"

namespace layout {

engine::Sprite* Built::add(const SpriteRow& row) {
    engine::Node* parent = parentOf(row.parent);
    engine::Sprite* s = scenekit::addSprite(parent, row.name, row.picture, resolve(row.place, parent), row.z);
    s->setAnchorPoint(row.anchor);
    s->setScale(row.scale);
    s->setRotation(row.rotation);
    s->setVisible(row.visible);
    s->setOpacity(row.opacity);
    s->setFlippedX(row.flipped);
    s->setTag(row.tag);
    // Names share one map across sprites and labels: a repeated name replaces the earlier entry,
    // whose node stays in the scene but can no longer be looked up or used as a parent.
    nodes_[row.name] = s;
    return s;
}

engine::Label* Built::add(const LabelRow& row) {
    engine::Node* parent = parentOf(row.parent);
    engine::Label* l =
        scenekit::addLabel(parent, row.name, row.text, row.size, resolve(row.place, parent), row.z);
    l->setColor(row.color);
    l->setVisible(row.visible);
    nodes_[row.name] = l;
    return l;
}

engine::Sprite* Built::sprite(const std::string& name) const {
    engine::Node* n = node(name);
    // A null from node() passes, as its own assert has already reported the missing name; only a
    // node of the other kind trips this one.
    assert((!n || dynamic_cast<engine::Sprite*>(n)) && "that row makes a label: ask for label(name)");
    return static_cast<engine::Sprite*>(n);
}

engine::Sprite* Built::sprite(const char* array, int i) const { return sprite(scenekit::indexed(array, i)); }

engine::Label* Built::label(const std::string& name) const {
    engine::Node* n = node(name);
    assert((!n || dynamic_cast<engine::Label*>(n)) && "that row makes a sprite: ask for sprite(name)");
    return static_cast<engine::Label*>(n);
}

engine::Node* Built::node(const std::string& name) const {
    const auto it = nodes_.find(name);
    assert(it != nodes_.end() && "no row of that name was built: check the name against the table");
    return it == nodes_.end() ? nullptr : it->second;
}

engine::Node* Built::parentOf(const char* parent) const {
    if (*parent == '\0') return layer_;
    const auto it = nodes_.find(parent);
    assert(it != nodes_.end() && "a row's parent must be built before the row, by an earlier row or table");
    // Where asserts are compiled out, a row with an unknown parent lands on the layer itself.
    return it == nodes_.end() ? layer_ : it->second;
}

Vec2 Built::resolve(const Place& place, const engine::Node* parent) const {
    // Halves are added to the offset, so fromCentre(10, -20) in a 200 by 100 parent gives (110,
    // 30).
    Vec2 at = place.offset;
    const engine::Size size = parent->getContentSize();
    if (place.halves.x != 0) at.x += place.halves.x * size.width / 2;
    if (place.halves.y != 0) at.y += place.halves.y * size.height / 2;
    if (place.minusTall) at.y -= static_cast<float>(tallOffset_);
    return at;
}

}  // namespace layout
