// Where the gate is touched: the pad's keys and the close button are large,
// apart and inside the panel, and the pad presses a key only when the finger
// lifts on the key it came down on.

#include "gate/gate_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Rect;
using engine::Vec2;
using gate::Key;
using gate::layout;

// Edges may coincide: a box that exactly fills the outer one counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

TEST(GateLayout, KeysAreLargeApartInsideThePanelAndEachFoundAtItsOwnMiddle) {
    const gate::Layout& l = layout();
    EXPECT_TRUE(inside(l.panel, Rect(0, 0, 768, 1024)));
    // On a phone 1024 points are some 140 mm: 100 points are about 14 mm,
    // well over the 9 mm a fingertip needs.
    for (const gate::KeyBox& k : l.keys) {
        // The cast lets a failure message show which key it was as a plain number.
        EXPECT_GE(k.box.size.width, 100) << static_cast<int>(k.key);
        EXPECT_GE(k.box.size.height, 100) << static_cast<int>(k.key);
        EXPECT_TRUE(inside(k.box, l.panel)) << static_cast<int>(k.key);
        EXPECT_EQ(l.keyAt(k.box.getCenter()), k.key);
        // Comparing addresses checks that boxOf refers to the layout's own entry and does not
        // return a copy.
        EXPECT_EQ(&l.boxOf(k.key), &k.box);
        for (const gate::KeyBox& other : l.keys) {
            // Boxes are told apart by address, so a key is not compared with itself; an entry
            // listed twice would still be caught as an overlap.
            if (&other != &k) {
                EXPECT_FALSE(k.box.intersectsRect(other.box)) << static_cast<int>(k.key);
            }
        }
    }
    EXPECT_GE(l.closeRadius * 2, 80);
    EXPECT_EQ(l.keyAt(l.closeCentre), Key::Close);
    for (const Rect& text : {l.title, l.words, l.sum, l.answer}) {
        EXPECT_TRUE(inside(text, l.panel));
        // The middle of each text area must not answer as a key, so touching the question or the
        // typed answer presses nothing.
        EXPECT_EQ(l.keyAt(text.getCenter()), Key::None);
    }
}

TEST(GateLayout, EveryDigitAndBothActionsHaveAKey) {
    const gate::Layout& l = layout();
    std::vector<Key> keys;
    for (const gate::KeyBox& k : l.keys) keys.push_back(k.key);
    for (int d = 0; d <= 9; ++d) {
        // Exactly one: a count of 0 would be a missing digit and 2 a doubled one. The next line
        // checks that keyDigit undoes digitKey.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), gate::digitKey(d)), 1) << d;
        EXPECT_EQ(gate::keyDigit(gate::digitKey(d)), d);
    }
    for (Key k : {Key::Erase, Key::Submit}) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), k), 1);
        // The two action keys yield -1, which cannot be mistaken for a digit, as 0 is a real one.
        EXPECT_EQ(gate::keyDigit(k), -1);
    }
    // Around the pad, and on the dimmed game, nothing.
    EXPECT_EQ(l.keyAt(Vec2(10, 10)), Key::None);
    // Five points above the panel's lower edge is within the panel but below the keys.
    EXPECT_EQ(l.keyAt(Vec2(l.panel.getMidX(), l.panel.getMinY() + 5)), Key::None);
}

struct PadCase {
    const char* what;
    std::vector<std::pair<char, Key>> touches;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled, over a key
    Key pressed;
    // What the pad holds just before the last event of the touch, that is, before lifting or
    // cancelling clears it.
    Key heldBeforeTheEnd;
};

TEST(GatePad, AKeyIsPressedWhenTheFingerLiftsOnTheKeyItCameDownOn) {
    const auto d5 = gate::digitKey(5), d6 = gate::digitKey(6);
    // The pad remembers the key the finger came down on and holds it only while the finger is over
    // it. Sliding from 5 to 6 holds nothing, and coming back to 5 holds it again. A touch that
    // starts between the keys cannot pick one up later, and a cancelled one presses nothing
    // although 5 was held.
    const PadCase cases[] = {
        {"a tap", {{'b', d5}, {'e', d5}}, d5, d5},
        {"slid off to another key and lifted there", {{'b', d5}, {'m', d6}, {'e', d6}}, Key::None, Key::None},
        {"slid off and back", {{'b', d5}, {'m', d6}, {'m', d5}, {'e', d5}}, d5, d5},
        {"came down between the keys", {{'b', Key::None}, {'m', d5}, {'e', d5}}, Key::None, Key::None},
        {"cancelled", {{'b', d5}, {'c', d5}}, Key::None, d5},
        {"the close button", {{'b', Key::Close}, {'e', Key::Close}}, Key::Close, Key::Close},
    };
    const gate::Layout& l = layout();
    // Key::None stands for a spot on the panel away from the keys, and the close button has a
    // centre instead of a box; other keys are touched at their middle.
    auto at = [&](Key k) {
        if (k == Key::None) return Vec2(l.panel.getMidX(), l.panel.getMinY() + 5);
        if (k == Key::Close) return l.closeCentre;
        return l.boxOf(k).getCenter();
    };
    for (const PadCase& c : cases) {
        gate::Pad pad;
        Key pressed = Key::None, held = Key::None;
        for (const auto& [phase, key] : c.touches) {
            if (phase == 'b') pad.began(at(key));
            if (phase == 'm') pad.moved(at(key));
            // This has to be read before ended or cancelled is called, as the pad holds nothing
            // after either, which the last check confirms.
            if (phase == 'e' || phase == 'c') held = pad.held();
            if (phase == 'e') pressed = pad.ended(at(key));
            if (phase == 'c') pad.cancelled();
        }
        EXPECT_EQ(pressed, c.pressed) << c.what;
        EXPECT_EQ(held, c.heldBeforeTheEnd) << c.what;
        EXPECT_EQ(pad.held(), Key::None) << c.what;
    }
}

}  // namespace
