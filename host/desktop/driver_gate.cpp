#include "driver_gate.h"

#include <memory>
#include <random>

#include "engine/headless_json.h"

namespace desktop {
namespace {

namespace json = engine::headless::json;
using Phase = engine::EventDispatcher::TouchPhase;

// ["url https://...","moreApps"]
std::string stringArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + json::string(item);
    return out + "]";
}

// {"event":"gate","question":"7 x 8 + 42","answer":"98","outcome":"right",
//  "let_through":["moreApps"],"dropped":[]}
engine::headless::TraceEvent gateEvent(double t, const std::string& question, const std::string& answer,
                                       const char* outcome, const std::vector<std::string>& letThrough,
                                       const std::vector<std::string>& dropped) {
    return {t,
            "gate",
            {{"question", json::string(question)},
             {"answer", json::string(answer)},
             {"outcome", json::string(outcome)},
             {"let_through", stringArray(letThrough)},
             {"dropped", stringArray(dropped)}}};
}

// The ad stand-ins hold only the more-apps page at the gate; the trace
// names it as the game's call does.
constexpr const char* kMoreAppsPage = "moreApps";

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
    // Reported before the ways out let through run, so one that asks for
    // another is held for the next gate.
    host_.gate().onReport = [this](const gate::Report& r) {
        report(r.question, r.answer, gate::outcomeName(r.outcome), r.outcome == gate::Outcome::Right);
    };
    ads.setExitGuard([this](std::function<void()> leave) {
        held_.push_back(kMoreAppsPage);
        host_.gate().hold(std::move(leave));
    });
    engine::Services services;
    services.url = &links_;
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

void DriverGate::NamedLinks::openUrl(const std::string& url) {
    owner_.held_.push_back("url " + url);
    owner_.urls_.openUrl(url);
}

void DriverGate::report(const std::string& question, const std::string& answer, const char* outcome,
                        bool letThrough) {
    std::vector<std::string> held;
    held.swap(held_);
    const std::vector<std::string> none;
    harness_.recorder().add(gateEvent(harness_.now(), question, answer, outcome, letThrough ? held : none,
                                      letThrough ? none : held));
}

// The run is over: what the gate still holds never goes through.
void DriverGate::reportUnanswered() {
    if (host_.gate().isOpen()) report(host_.gate().question().digits(), "", "unanswered", false);
}

}  // namespace desktop
