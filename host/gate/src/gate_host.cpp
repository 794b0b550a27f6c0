/*
 * Decides who gets each touch and when the game pauses. The owner is chosen when a finger comes
 * down and keeps the touch to its end, except that a gate opening in afterFrame takes it from the
 * game. Every entry point that can open or close the gate ends in syncPause, so the pause follows
 * the gate's state.
 */
#include "gate/gate_host.h"

#include <utility>

namespace gate {

GateHost::GateHost(ParentalGate::Random random, ParentalGate::Clock now, Hooks hooks, LockStore* store)
    : gate_(std::move(random), std::move(now), store), hooks_(std::move(hooks)) {}

bool GateHost::takeTouch(Phase phase, engine::Vec2 p) {
    if (phase == Phase::Began) {
        // One finger at a time: a new touch ends whatever the last one left.
        owner_ = gate_.isOpen() ? Owner::Gate : Owner::Game;
        last_ = p;
        if (owner_ == Owner::Game) return false;
        pad_.began(p);
        return true;
    }
    const Owner owner = owner_;
    const bool ends = phase == Phase::Ended || phase == Phase::Cancelled;
    // Freed before the switch, whose early returns would skip it; the copy in `owner` still routes
    // this last phase.
    if (ends) owner_ = Owner::None;
    switch (owner) {
        case Owner::None:
        case Owner::Game:
            last_ = p;
            return false;
        case Owner::Nobody:
            return true;
        case Owner::Gate:
            break;
    }
    if (phase == Phase::Moved) {
        pad_.moved(p);
    } else if (phase == Phase::Cancelled) {
        pad_.cancelled();
    } else {
        press(pad_.ended(p));
    }
    return true;
}

bool GateHost::takeBackKey() {
    if (!gate_.isOpen()) return false;
    gate_.back();
    syncPause();
    return true;
}

void GateHost::press(Key key) {
    if (const int digit = keyDigit(key); digit >= 0) {
        gate_.pressDigit(digit);
    } else if (key == Key::Erase) {
        gate_.erase();
    } else if (key == Key::Submit) {
        gate_.submit();
    } else if (key == Key::Close) {
        gate_.close();
    }
    syncPause();
}

void GateHost::setBackground(bool hidden) {
    background_ = hidden;
    syncPause();
}

void GateHost::afterFrame() {
    gate_.update();
    // Moving the touch to Nobody makes the cancel happen once, and takeTouch then swallows the
    // rest of it.
    if (gate_.isOpen() && owner_ == Owner::Game) {
        owner_ = Owner::Nobody;
        if (hooks_.cancelGameTouch) hooks_.cancelGameTouch(last_);
    }
    syncPause();
}

void GateHost::syncPause() {
    // Either reason alone keeps the game paused: a gate closed while the app is in the background
    // changes nothing here, so the hook is not called.
    const bool paused = background_ || gate_.isOpen();
    if (paused == paused_) return;
    paused_ = paused;
    if (hooks_.pauseGame) hooks_.pauseGame(paused);
}

}  // namespace gate
