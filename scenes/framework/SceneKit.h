#pragma once
// Small building blocks every screen uses: named children and their names,
// the tap sound, button pulses, page arrows, listener set-up and the touch
// conversion.

#include <functional>
#include <string>

#include "engine/engine.h"

namespace scenekit {

// A member array's node name, as the game indexes it: indexed("toolCells", 1)
// is "toolCells[1]", indexed("dishFruit", 2, 5) is "dishFruit[2][5]".
inline std::string indexed(const char* array, int i) {
    return std::string(array) + "[" + std::to_string(i) + "]";
}
inline std::string indexed(const char* array, int i, int j) {
    return indexed(array, i) + "[" + std::to_string(j) + "]";
}

// Whether `node` runs no action: the game's guard against a second tap on a
// sprite still moving, and its throttle (an empty wait run on a sprite).
inline bool idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }

// A sprite of `file`, named, placed and added to `parent` at z.
engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const std::string& file,
                          engine::Vec2 pos, int z = 0);
// A label of `text` in the game's seven-segment font, named, placed and
// added to `parent` at z.
engine::Label* addLabel(engine::Node* parent, const std::string& name, const std::string& text, float size,
                        engine::Vec2 pos, int z = 0);

// Plays an effect once (or looped) with pitch 1, pan 0, gain 1.
unsigned playEffect(const char* file, bool loop = false);
void playTap();  // "TapButton.mp3"

// Scale to `peak` in `half` s, then back to 1.0 in `half` s.
engine::Action* pulse(float peak, float half);

// The two page arrows of a paged panel. One answers a tap at `p` (in its
// parent's space) while it is bright and not pulsing; taken, the tap sound
// plays, it dims and pulses, and the other one brightens. No arrow (null)
// answers nothing.
bool arrowAnswers(const engine::Sprite* arrow, engine::Vec2 p);
void takeArrow(engine::Sprite* tapped, engine::Sprite* other);

// A keyboard listener registered on `owner` (key-released bound to `onKey`),
// disabled; `enable` (when given) runs once after 1.0 s under the key
// "EnabledKeyBack".
engine::EventListenerKeyboard* addKeyListener(engine::Node* owner, std::function<void(engine::KeyCode)> onKey,
                                              std::function<void()> enable);

// A one-by-one touch listener (not swallowing) registered on `owner`.
// `cancelled` (when given) answers a touch the system took away (the window
// lost focus mid-touch); without it a cancelled touch is ignored.
engine::EventListenerTouchOneByOne* addTouchListener(engine::Node* owner,
                                                     std::function<bool(engine::Touch*)> began,
                                                     std::function<void(engine::Touch*)> moved,
                                                     std::function<void(engine::Touch*)> ended,
                                                     std::function<void(engine::Touch*)> cancelled = {});

// Touch_Method's rule: `listener` off now and on again `seconds` later, a
// pending re-enable on `owner` being replaced rather than doubled.
void holdTouch(engine::Node* owner, engine::EventListenerTouchOneByOne* listener, float seconds);

// The touch location from view coordinates to design space.
engine::Vec2 touchToDesign(const engine::Touch* touch);

// Writes the debug line "Vec2(%.0f,%.0f)".
void logPoint(engine::Vec2 p);

}  // namespace scenekit
