#pragma once
// Where the gate is drawn and touched, in the game's design points (768 x
// 1024, origin bottom-left, stretched over the screen like the game): a
// panel over the whole game with a close button at its top right, the
// question in words and in digits with the answer box beside it, and a
// number pad of large keys (about 20 x 15 mm each on a phone). Every host
// draws and hit-tests the same rectangles.

#include <array>

#include "engine/types.h"

namespace gate {

// clang-format off
enum class Key { Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
                 Erase, Submit, Close, None };
// clang-format on

inline Key digitKey(int digit) { return static_cast<Key>(digit); }
// 0 to 9 for a digit key, -1 for the others.
int keyDigit(Key key);

struct KeyBox {
    Key key;
    engine::Rect box;
};

struct Layout {
    engine::Rect panel;
    engine::Vec2 closeCentre;
    float closeRadius;
    // Text centred in its rectangle: the title's line, the question's
    // words in two lines.
    engine::Rect title, words;
    // The question in digits ("7 x 8 + 42 =") and the box that shows the
    // answer.
    engine::Rect sum, answer;
    // 1 2 3 / 4 5 6 / 7 8 9 / erase 0 submit, top row first.
    std::array<KeyBox, 12> keys;

    // The key (or the close button) under a design point; None elsewhere.
    // The close button answers a square a little larger than its circle.
    Key keyAt(engine::Vec2 design) const;
    const engine::Rect& boxOf(Key key) const;  // a pad key's rectangle
};

const Layout& layout();

// Touches on the pad: a key is pressed when the finger lifts on the key it
// came down on, and shows pressed while the finger is on it.
class Pad {
public:
    void began(engine::Vec2 design);
    void moved(engine::Vec2 design);
    // The key pressed, or None.
    Key ended(engine::Vec2 design);
    void cancelled();
    // The key to draw pressed now.
    Key held() const { return held_; }

private:
    Key down_ = Key::None, held_ = Key::None;
};

}  // namespace gate
