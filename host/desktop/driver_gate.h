#pragma once
// The parental gate as the window has it, for the script driver: on the
// virtual clock, its questions from a source seeded from --seed, it holds the
// game's links and its more-apps page, takes the script's input while it is
// up and pauses the game meanwhile. Each gate is a "gate" trace event with
// its question, the answer submitted, its outcome, and what it held: the
// ways out it let through and those it dropped ("url https://...",
// "moreApps"), so a script shows what a wrong answer opened (nothing).

#include <cstdint>
#include <string>
#include <vector>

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
    // Names each link the game opens, then holds it at the gate.
    class NamedLinks : public engine::UrlOpener {
    public:
        explicit NamedLinks(DriverGate& owner) : owner_(owner) {}
        void openUrl(const std::string& url) override;

    private:
        DriverGate& owner_;
    };

    // A gate has ended: its trace event, with the ways out it held.
    void report(const std::string& question, const std::string& answer, const char* outcome, bool letThrough);

    engine::headless::Harness& harness_;
    adsim::AdSimulator& ads_;
    gate::GateHost host_;
    gate::GatedUrlOpener urls_;
    NamedLinks links_{*this};
    // What the gate holds now, in the order held, as the trace names it.
    std::vector<std::string> held_;
};

}  // namespace desktop
