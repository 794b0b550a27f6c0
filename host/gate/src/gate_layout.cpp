/*
 * Computes the gate's rectangles once, in design points, and finds the key under a finger. Drawing
 * and touch share that one layout, so a change to the constants moves both. Pad remembers the key
 * a touch began on and compares it with the key under the finger at each later phase.
 */
#include "gate/gate_layout.h"

#include <cassert>

namespace gate {
namespace {

using engine::Rect;

// clang-format off
// The panel, from its top edge down (y counts up from the bottom).
constexpr float kPanelLeft = 64, kPanelWidth = 640, kPanelTop = 958, kPanelBottom = 54;
constexpr float kCloseRadius = 44, kCloseInset = 62, kCloseTouch = 60;  // half the touch square
constexpr float kKeyWidth = 160, kKeyHeight = 112, kKeyGap = 20;
constexpr float kPadTop = 616;
// clang-format on

Layout make() {
    Layout l{};
    l.panel = Rect(kPanelLeft, kPanelBottom, kPanelWidth, kPanelTop - kPanelBottom);
    l.closeRadius = kCloseRadius;
    l.closeCentre = {kPanelLeft + kPanelWidth - kCloseInset, kPanelTop - kCloseInset};
    const float inner = kPanelLeft + 40, innerWidth = kPanelWidth - 80;
    // The title keeps clear of the close button on its right.
    l.title = Rect(inner + 80, kPanelTop - 102, innerWidth - 160, 64);
    l.words = Rect(inner, kPanelTop - 200, innerWidth, 92);
    l.sum = Rect(inner - 10, kPanelTop - 330, 390, 116);
    l.answer = Rect(inner + 390, kPanelTop - 328, 170, 112);

    const float padWidth = 3 * kKeyWidth + 2 * kKeyGap;
    const float padLeft = kPanelLeft + (kPanelWidth - padWidth) / 2;
    const Key order[12] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6,
                           Key::Digit7, Key::Digit8, Key::Digit9, Key::Erase,  Key::Digit0, Key::Submit};
    for (int i = 0; i < 12; ++i) {
        const int row = i / 3, column = i % 3;
        const float x = padLeft + static_cast<float>(column) * (kKeyWidth + kKeyGap);
        // Rows go down while y counts up, so each row's top is lower. The digit 0 is i = 10, row
        // 3, column 1: x = 124 + 180 = 304, top = 616 - 396 = 220, and its box starts at y = 108.
        const float top = kPadTop - static_cast<float>(row) * (kKeyHeight + kKeyGap);
        l.keys[static_cast<std::size_t>(i)] =
            KeyBox{order[i], Rect(x, top - kKeyHeight, kKeyWidth, kKeyHeight)};
    }
    return l;
}

}  // namespace

int keyDigit(Key key) {
    // Relies on Digit0 to Digit9 being the first ten enumerators, in order.
    const int k = static_cast<int>(key);
    return k <= 9 ? k : -1;
}

const Layout& layout() {
    static const Layout l = make();
    return l;
}

Key Layout::keyAt(engine::Vec2 p) const {
    // The square reaches 60 each way from the centre (642, 896), past the drawn radius of 44.
    const Rect close(closeCentre.x - kCloseTouch, closeCentre.y - kCloseTouch, 2 * kCloseTouch,
                     2 * kCloseTouch);
    if (close.containsPoint(p)) return Key::Close;
    for (const KeyBox& k : keys)
        if (k.box.containsPoint(p)) return k.key;
    return Key::None;
}

const Rect& Layout::boxOf(Key key) const {
    for (const KeyBox& k : keys)
        if (k.key == key) return k.box;
    // With asserts compiled out, a key that is not on the pad gets the panel's rectangle.
    assert(false && "boxOf takes a pad key: the close button is a circle (closeCentre, closeRadius)");
    return panel;
}

void Pad::began(engine::Vec2 p) { down_ = held_ = layout().keyAt(p); }

// Sliding off the key releases it and sliding back presses it again. A touch that began between
// keys has None in `down_`, so it cannot pick up a key on the way.
void Pad::moved(engine::Vec2 p) { held_ = layout().keyAt(p) == down_ ? down_ : Key::None; }

Key Pad::ended(engine::Vec2 p) {
    // Worked out before cancelled() clears `down_`.
    const Key pressed = layout().keyAt(p) == down_ ? down_ : Key::None;
    cancelled();
    return pressed;
}

void Pad::cancelled() { down_ = held_ = Key::None; }

}  // namespace gate
