/*
 * Joins the gate to an SDL host. Links come in through `urls` and the ad simulator's exits through
 * its exit guard, and both are held in the one gate inside `host`. The hooks turn that gate's
 * pauses and touch cancellations into calls on the application and the director, and the report
 * callback logs each outcome.
 */
#include "gate/window_gate.h"

#include <utility>

namespace gate {

namespace {

GateHost::Hooks hooksFor(engine::Application& app) {
    return GateHost::Hooks{[&app](bool paused) {
                               if (paused) {
                                   app.enteredBackground();
                               } else {
                                   app.willEnterForeground();
                               }
                           },
                           [](engine::Vec2 at) {
                               // The gate works in design points, so the point goes through
                               // convertToUI before it is queued as finger 0.
                               engine::Director* d = engine::Director::getInstance();
                               d->queueTouch(engine::EventDispatcher::TouchPhase::Cancelled, 0,
                                             d->convertToUI(at));
                           }};
}

}  // namespace

WindowGate::WindowGate(engine::Application& app, adsim::AdSimulator& simulator, engine::UrlOpener& opener,
                       const std::string& digitFont, ParentalGate::Clock now, LockStore* lock)
    : ads(simulator),
      host(engine::secureRandom32, std::move(now), hooksFor(app), lock),
      urls(host.gate(), &opener),
      view(digitFont) {
    // "7 x 8 + 42 = 98: right", "7 x 8 + 42: closed", "locked".
    host.gate().onReport = [](const Report& r) {
        if (r.outcome == Outcome::Locked) {
            engine::logTag(engine::LogLevel::Info, "gate", "locked");
            return;
        }
        engine::logTag(engine::LogLevel::Info, "gate", "%s%s%s: %s", r.question.c_str(),
                       r.answer.empty() ? "" : " = ", r.answer.c_str(), outcomeName(r.outcome));
    };
    ads.setExitGuard([this](std::function<void()> leave) { host.gate().hold(std::move(leave)); });
}

// The guard captured `this`, so it has to go before the gate it calls does.
WindowGate::~WindowGate() { ads.setExitGuard(nullptr); }

}  // namespace gate
