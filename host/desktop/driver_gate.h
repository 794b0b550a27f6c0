#pragma once
// The parental gate as the window has it, for the script driver: on the
// virtual clock, its questions from a source seeded from --seed, it holds the
// game's links and its more-apps page, takes the script's input while it is
// up and pauses the game meanwhile. Each gate is a "gate" trace event with
// its question, the answer submitted and its outcome.

#include <cstdint>

#include "ads/ad_simulator.h"
#include "engine/headless.h"
#include "gate/gate_host.h"
#include "gate/gated_url_opener.h"

namespace desktop {

class DriverGate {
public:
    // Installs itself over `harness` (its input, its frames, the link
    // opener) and `ads` (the more-apps page) until it goes. Links let
    // through go to `browser` (none: the driver opens nothing); the trace's
    // "url" events stay the game's calls, answered or not.
    DriverGate(engine::headless::Harness& harness, adsim::AdSimulator& ads, std::uint32_t seed,
               engine::UrlOpener* browser);
    ~DriverGate();
    DriverGate(const DriverGate&) = delete;
    DriverGate& operator=(const DriverGate&) = delete;

    gate::GateHost& host() { return host_; }
    // A gate still up when the script ends: its event, outcome "unanswered".
    void reportUnanswered();

private:
    engine::headless::Harness& harness_;
    adsim::AdSimulator& ads_;
    gate::GateHost host_;
    gate::GatedUrlOpener urls_;
};

}  // namespace desktop
