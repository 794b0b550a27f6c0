#pragma once
// The parental gate of a host that draws the game in an SDL window (the
// desktop window, the browser page): it holds the game's links and its
// more-apps page until a grown-up answers, on the host's real-time clock,
// pauses the game while it is up (as the background does), lifts a finger
// the game held when it came up, logs each outcome, and is drawn by its
// GateView.

#include <string>

#include "ads/ad_simulator.h"
#include "engine/engine.h"
#include "gate/gate_host.h"
#include "gate/gate_view.h"
#include "gate/gated_url_opener.h"

namespace gate {

struct WindowGate {
    // `opener` is the host's way out (a browser, a new tab); `digitFont` the
    // game's font file; `now` the host's clock in seconds; `lock` where the
    // gate's lock outlasts the process (the settings).
    WindowGate(engine::Application& app, adsim::AdSimulator& ads, engine::UrlOpener& opener,
               const std::string& digitFont, ParentalGate::Clock now, LockStore* lock);
    ~WindowGate();
    WindowGate(const WindowGate&) = delete;
    WindowGate& operator=(const WindowGate&) = delete;

    adsim::AdSimulator& ads;
    GateHost host;
    GatedUrlOpener urls;
    GateView view;
};

}  // namespace gate
