#include "driver_gate.h"

#include <memory>
#include <random>

#include "engine/headless_json.h"

namespace desktop {
namespace {

namespace json = engine::headless::json;
using Phase = engine::EventDispatcher::TouchPhase;

// {"event":"gate","question":"7 x 8","answer":"56","outcome":"right"}
engine::headless::TraceEvent gateEvent(double t, const std::string& question, const std::string& answer,
                                       const char* outcome) {
    return {t,
            "gate",
            {{"question", json::string(question)},
             {"answer", json::string(answer)},
             {"outcome", json::string(outcome)}}};
}

// A source of the gate's own, so that showing a gate draws nothing from the
// game's random numbers and the game plays the same with it or without.
gate::ParentalGate::Random gateQuestions(std::uint32_t seed) {
    std::seed_seq seq{seed, 0x67617465u};  // "gate"
    auto generator = std::make_shared<std::mt19937>(seq);
    return [generator] { return static_cast<std::uint32_t>((*generator)()); };
}

}  // namespace

DriverGate::DriverGate(engine::headless::Harness& harness, adsim::AdSimulator& ads, std::uint32_t seed,
                       engine::UrlOpener* browser)
    : harness_(harness),
      ads_(ads),
      host_(
          gateQuestions(seed), [&harness] { return harness.now(); },
          gate::GateHost::Hooks{[&harness](bool paused) {
                                    if (paused) {
                                        harness.background();
                                    } else {
                                        harness.foreground();
                                    }
                                },
                                [](engine::Vec2 at) {
                                    engine::Director* d = engine::Director::getInstance();
                                    d->queueTouch(Phase::Cancelled, 0, d->convertToUI(at));
                                }}),
      urls_(host_.gate(), browser, &harness.urlOpener()) {
    host_.gate().onReport = [&harness](const gate::Report& r) {
        harness.recorder().add(gateEvent(harness.now(), r.question, r.answer, gate::outcomeName(r.outcome)));
    };
    ads.setExitGuard([this](std::function<void()> leave) { host_.gate().hold(std::move(leave)); });
    engine::Services services;
    services.url = &urls_;
    engine::installServices(services);
    harness.takeTouch = [this](Phase phase, engine::Vec2 at) { return host_.takeTouch(phase, at); };
    harness.takeBackKey = [this] { return host_.takeBackKey(); };
    harness.afterFrame = [this] { host_.afterFrame(); };
}

DriverGate::~DriverGate() {
    harness_.takeTouch = nullptr;
    harness_.takeBackKey = nullptr;
    harness_.afterFrame = nullptr;
    ads_.setExitGuard(nullptr);
    engine::Services services;
    services.url = &harness_.urlOpener();
    engine::installServices(services);
}

void DriverGate::reportUnanswered() {
    if (host_.gate().isOpen())
        harness_.recorder().add(
            gateEvent(harness_.now(), host_.gate().question().digits(), "", "unanswered"));
}

}  // namespace desktop
