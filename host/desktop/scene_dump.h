#pragma once
// The scene graph as JSON, for the driver's `dump` and for looking at a
// screen's layout: per node its name, class, picture, position and bounding
// box in design space, visible, opacity, scale, rotation, tag, z, running
// action count and children in drawing order.

#include <string>

#include "engine/engine.h"

namespace desktop {

// Indented over several lines when `pretty`, else one line.
std::string dumpScene(engine::Node* root, bool pretty);

// The file a node was made from: a sprite's picture, a label's font, a
// particle system's plist, a progress bar's sprite picture; "" otherwise.
std::string pictureOf(const engine::Node* node);

// The node's bounding box in design space.
engine::Rect worldBoundingBox(const engine::Node* node);

// Three decimals at most, trailing zeros dropped (the dump's numbers).
std::string jsonNumber(double v);

}  // namespace desktop
