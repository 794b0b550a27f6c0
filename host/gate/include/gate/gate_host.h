#pragma once
// What a host does around the gate, the same in the window, the script
// driver and the browser: it holds the game's ways out at the gate, routes
// the player's input between the gate and the game, and pauses the game
// while the gate is up, as the platform's background does.
//
// While the gate is up the game gets no touches and no back key: touches go
// to the pad, the back key closes the gate. A touch the game had when the
// gate came up is cancelled for the game where the finger last was (as when
// the window loses focus), and the rest of it goes nowhere.

#include <functional>

#include "engine/events.h"
#include "gate/gate_layout.h"
#include "gate/parental_gate.h"

namespace gate {

class GateHost {
public:
    using Phase = engine::EventDispatcher::TouchPhase;
    struct Hooks {
        // The game to the background (true) and back; called only on a change
        // of the two together: the gate up, or the platform's own background.
        std::function<void(bool paused)> pauseGame;
        // The game's touch in progress ends, cancelled, at this design point.
        std::function<void(engine::Vec2 design)> cancelGameTouch;
    };

    // `store`, if any, keeps the gate's lock across restarts.
    GateHost(ParentalGate::Random random, ParentalGate::Clock now, Hooks hooks, LockStore* store = nullptr);

    ParentalGate& gate() { return gate_; }
    const ParentalGate& gate() const { return gate_; }
    // The key to draw pressed.
    Key heldKey() const { return pad_.held(); }

    // Each phase of the player's touches, in design points, before the game
    // sees it: true when it is not the game's (the gate took it).
    bool takeTouch(Phase phase, engine::Vec2 design);
    // The back key: true when the gate took it (and closed).
    bool takeBackKey();
    // A key of the pad or the close button, as a tap on it would press it.
    void press(Key key);
    // The platform sent the app to the background (true) or brought it back.
    void setBackground(bool hidden);
    // After each of the game's frames: held ways out open the gate.
    void afterFrame();

private:
    enum class Owner { None, Game, Gate, Nobody };
    void syncPause();

    ParentalGate gate_;
    Hooks hooks_;
    Pad pad_;
    Owner owner_ = Owner::None;
    engine::Vec2 last_;
    bool background_ = false, paused_ = false;
};

}  // namespace gate
