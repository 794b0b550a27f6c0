#pragma once
// The drag kit: how a level's tool is picked from its panel, follows the
// finger, meets its target and, let go short of it, flies back. Levels 1, 2,
// 4, 5, 6 and 7 hold one DragKit each; the level keeps its own phases and
// decides what a pick or a hit means, the kit does the moves every level
// repeats.
//
// A drag, from the kit's side:
//   pick     dragging; the carry's icon hides; its tool shows at the
//            finger; dragHome = the finger (or the point the level names);
//            handSprite hides; the carry's guide (the ring, a pointing hand)
//            shows.
//   follow   the tool to the finger and, where the level tests a probe,
//            touchProbe to the finger plus the phase's offset. A hit is
//            touchProbe's box meeting targetMarker's; levels that test the
//            tool's own box, or another sprite's, use meets().
//   land     (a hit) no longer dragging; the guide hides. What the tool
//            then does is the level's.
//   release  (let go, or the touch cancelled, while dragging) touch off,
//            no longer dragging, handSprite's actions stopped, targetRing
//            and the guide hidden, the effects stopped where the level
//            asks, then the level's onRelease; the tool flies to dragHome
//            in kFlyBackTime and hides; its icon waits as long and shows;
//            then onBack, the hint (PlayIndication with the level's type)
//            and touch on again. A carry without an icon calls back at the
//            end of the tool's flight, which takes the same kFlyBackTime. A
//            tool picked again while it still flies home leaves its flight
//            for the finger; the hint of a return that comes while another
//            tool is carried stays off.
//   home     (a tool whose work is done: a cloth that has wiped, the soap,
//            the shower, the towel) no longer dragging and the guide hidden,
//            as at a hit; the icon dims and shows again after kFlyBackTime;
//            the tool flies to dragHome in kFlyBackTime and hides; then,
//            kHomeToNext later, the level's next step.
//   popup    the exit popup opening ends a drag under way as a release
//            does: the level's handlers are held off under it, so the tool
//            would hang where the finger left it, its loop playing on.
//
// targetRing is the pulsing "RoundIndication.png" over the drop zone
// (scale to 0.9 in 0.6 s, to 1.0 in 0.6 s, forever); the level gives its
// place, z and first visibility, since they differ from level to level.

#include <functional>
#include <optional>

#include "engine/engine.h"
#include "scenes/framework/Conventions.h"

class ActivityScene;

class DragKit {
public:
    // What a pick puts under the finger and what a release brings back.
    struct Carry {
        engine::Sprite* tool = nullptr;   // follows the finger
        engine::Sprite* icon = nullptr;   // hidden while the tool is out; none: nothing hides
        engine::Sprite* guide = nullptr;  // shown while dragging: the ring, a pointing hand
        bool hidesAtHome = true;          // false: a prop that stays on show where it was picked
    };

    static constexpr float kFlyBackTime = 0.5f;  // a release: the tool home, the icon back
    static constexpr float kHomeToNext = 1.0f;   // a tool home after its work, to the next step

    // The kit makes itself known to its level, whose exit popup ends a drag.
    explicit DragKit(ActivityScene& level);
    DragKit(const DragKit&) = delete;
    DragKit& operator=(const DragKit&) = delete;

    // ---- the level's rules for a release (set once, may change by phase) -
    // The hint that restarts once the tool is back; none: the hand stays off.
    std::optional<conventions::Hint> hint = conventions::Hint::Right;
    // Stop all sound effects before the tool flies back (levels 4, 5, 6).
    bool stopsEffects = false;
    // The level's own part of a release, after the common one and before
    // the flight (a lip closing, a shower switched off).
    std::function<void()> onRelease;
    // The level's own part of the return, before the hint and touch on
    // (the used diaper shrinking back).
    std::function<void()> onBack;
    // Level 1 only: its move and end handlers are not held off under the
    // exit popup, so a drag there goes on under it and ends with its touch.
    bool goesOnUnderPopup = false;

    // ---- the target ----------------------------------------------------------
    // Makes targetRing on the level layer, pulsing. Call it where the level's
    // own sprites are made, so it draws in the level's order.
    engine::Sprite* createTargetRing(engine::Vec2 at, int z, bool visible);
    // targetPos = at, and targetMarker there; the second form moves the ring
    // to its own point too.
    void setTarget(engine::Vec2 at);
    void setTarget(engine::Vec2 at, engine::Vec2 ring);

    // ---- a drag ------------------------------------------------------------------
    void pick(const Carry& carry, engine::Vec2 finger) { pick(carry, finger, finger); }
    // The tool shows at `at`; a release flies it to `home`.
    void pick(const Carry& carry, engine::Vec2 at, engine::Vec2 home);
    // The tool to the finger.
    void follow(engine::Vec2 finger);
    // The tool to the finger and touchProbe to finger + probeOffset; whether
    // the probe now meets targetMarker.
    bool follow(engine::Vec2 finger, engine::Vec2 probeOffset);
    // touchProbe to `at`; whether it now meets targetMarker. A tap on a
    // target answers within this reach, the one a drop has.
    bool reaches(engine::Vec2 at);
    // Whether the bounding boxes of the two meet (edges included).
    static bool meets(const engine::Node* a, const engine::Node* b);
    // A hit: the drag is over and its guide hides.
    void land();
    // Let go short of the target; nothing while no drag is under way.
    void release();
    // The tool's work is done: it goes home (above, "home") and `then` runs
    // kHomeToNext after it is there.
    void returnHome(std::function<void()> then);
    // The exit popup opened: a drag under way is released, unless
    // goesOnUnderPopup.
    void popupOpened();

    engine::Sprite* tool() const { return carry_.tool; }
    engine::Sprite* icon() const { return carry_.icon; }

    // ---- state the level reads ---------------------------------------------------
    bool dragging() const { return dragging_; }  // while a tool follows the finger
    engine::Vec2 dragHome;
    engine::Vec2 targetPos;
    engine::Sprite* targetRing = nullptr;

private:
    void comeBack();

    ActivityScene& level_;
    bool dragging_ = false;
    Carry carry_;
    Carry flying_;  // the last release's, until its tool is home
};
