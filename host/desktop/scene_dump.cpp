/*
 * Writes a node tree as JSON text. dumpScene picks the root, and dumpNode appends one object per
 * node to a single string, calling itself for the sorted children. Positions and boxes are
 * converted to world space, so nodes under different parents can be compared, while scale,
 * rotation and opacity are written as the node's getters return them.
 */
#include "scene_dump.h"

#include <cmath>
#include <cstdio>

#include "engine/headless_json.h"

namespace desktop {

// Three decimals at most, trailing zeros dropped: 384, 12.5, -0.333.
std::string jsonNumber(double v) {
    // JSON has no way to write NaN or infinity, so both become null.
    if (!std::isfinite(v)) return "null";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    // The zeros stop at the decimal point: 12.500 becomes 12.5, and 100.000 becomes "100." and
    // then 100, keeping the zeros before the point.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000", which trims down to "-0".
    if (s == "-0") s = "0";
    return s;
}

// A null node gives the empty string, since every cast of it is null.
std::string pictureOf(const engine::Node* node) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(node)) return s->getTextureFile();
    if (auto* l = dynamic_cast<const engine::Label*>(node)) return l->getFontFile();
    if (auto* p = dynamic_cast<const engine::ParticleSystem*>(node)) return p->getFile();
    if (auto* b = dynamic_cast<const engine::ProgressTimer*>(node))
        return b->getSprite() ? b->getSprite()->getTextureFile() : std::string();
    return {};
}

engine::Rect worldBoundingBox(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height));
}

namespace {

void dumpNode(const engine::Node* node, bool pretty, int depth, std::string& out) {
    const std::string pad = pretty ? std::string(static_cast<std::size_t>(depth) * 2, ' ') : "";
    const std::string nl = pretty ? "\n" : "";
    const std::string sp = pretty ? " " : "";
    const engine::Node* parent = node->getParent();
    // A node's position is in its parent's space, so the parent converts it; a node without a
    // parent has its position taken as it stands.
    const engine::Vec2 pos = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    const engine::Rect box = worldBoundingBox(node);
    out += "{";
    out += "\"name\":" + sp + engine::headless::json::string(node->getName());
    out += "," + sp + "\"type\":" + sp + engine::headless::json::string(node->typeName());
    out += "," + sp + "\"picture\":" + sp + engine::headless::json::string(pictureOf(node));
    out += "," + sp + "\"position\":" + sp + "[" + jsonNumber(pos.x) + "," + jsonNumber(pos.y) + "]";
    out += "," + sp + "\"box\":" + sp + "[" + jsonNumber(box.getMinX()) + "," + jsonNumber(box.getMinY()) +
           "," + jsonNumber(box.size.width) + "," + jsonNumber(box.size.height) + "]";
    out += "," + sp + "\"visible\":" + sp + (node->isVisible() ? "true" : "false");
    out += "," + sp + "\"opacity\":" + sp + std::to_string(node->getOpacity());
    out += "," + sp + "\"scale\":" + sp + "[" + jsonNumber(node->getScaleX()) + "," +
           jsonNumber(node->getScaleY()) + "]";
    out += "," + sp + "\"rotation\":" + sp + jsonNumber(node->getRotation());
    out += "," + sp + "\"tag\":" + sp + std::to_string(node->getTag());
    out += "," + sp + "\"z\":" + sp + std::to_string(node->getLocalZOrder());
    out += "," + sp + "\"actions\":" + sp + std::to_string(node->getNumberOfRunningActions());
    const std::vector<engine::Node*>& children = node->getSortedChildren();
    out += "," + sp + "\"children\":" + sp + "[";
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The comma goes before each child but the first. The indent is this node's pad plus two
        // spaces, which equals the pad the child works out from depth + 1, so its closing brace
        // lines up.
        out += (i ? "," : "") + nl + pad + (pretty ? "  " : "");
        dumpNode(children[i], pretty, depth + 1, out);
    }
    // Skipped for a childless node, which then ends in a plain "[]".
    if (!children.empty()) out += nl + pad;
    out += "]}";
}

}  // namespace

std::string dumpScene(engine::Node* root, bool pretty) {
    std::string out;
    if (!root) return "null";
    // Through a fade, the scene the game now runs.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(root))
        if (fade->getInScene()) root = fade->getInScene();
    dumpNode(root, pretty, 0, out);
    return out;
}

}  // namespace desktop
