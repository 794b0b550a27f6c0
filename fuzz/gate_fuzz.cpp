// The parental gate's input: the player's touches on the pad, the back key,
// the game's ways out, frames, time passing, the system's clock set back or
// forth and restarts, in any order. No way out is let through but by a right
// answer to the question shown, in the call that submits it; the typed
// answer never outgrows the pad; a lock never has more than its minute
// left; the game is paused exactly while the gate is up or the app is in
// the background.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "gate/gate_host.h"

namespace {

using Phase = gate::GateHost::Phase;

struct MemoryLockStore : gate::LockStore {
    std::optional<std::int64_t> lockEnd() const override { return end; }
    void keepLockEnd(std::optional<std::int64_t> wallMillis) override { end = wallMillis; }
    std::optional<std::int64_t> end;
};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

struct Play {
    double clock = 0;
    std::int64_t wall = 1'700'000'000'000;
    std::uint32_t random = 0x9e3779b9u;
    MemoryLockStore store;
    std::unique_ptr<gate::GateHost> host;
    bool paused = false, background = false;
    // Set by a right report, for the ways out that follow it in that call.
    bool lettingOut = false;
    int waysOutHeld = 0, waysOutRun = 0;

    void start() {
        host = std::make_unique<gate::GateHost>(
            [this] {
                random = random * 1664525u + 1013904223u;
                return random;
            },
            [this] { return clock; },
            gate::GateHost::Hooks{[this](bool p) { paused = p; }, [](engine::Vec2) {}}, &store);
        paused = false;
        background = false;
        host->gate().onReport = [this](const gate::Report& r) {
            lettingOut = r.outcome == gate::Outcome::Right;
            if (!lettingOut) return;
            const gate::Question& q = host->gate().question();
            FUZZ_CHECK(r.question == q.digits());
            FUZZ_CHECK(!r.answer.empty() && std::stoi(r.answer) == q.answer());
        };
    }

    void checkAfter() {
        lettingOut = false;
        const gate::ParentalGate& g = host->gate();
        FUZZ_CHECK(g.typed().size() <= gate::kMaxDigits);
        FUZZ_CHECK(g.lockSecondsLeft() >= 0 && g.lockSecondsLeft() <= gate::kLockSeconds);
        FUZZ_CHECK(!(g.isOpen() && g.isLocked()));
        FUZZ_CHECK(paused == (g.isOpen() || background));
        FUZZ_CHECK(waysOutRun <= waysOutHeld);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Play p;
    p.start();
    while (!in.empty()) {
        gate::GateHost& host = *p.host;
        const std::uint8_t op = in.next();
        auto point = [&in] {
            return engine::Vec2(static_cast<float>(in.next()) * 3.0f, static_cast<float>(in.next()) * 4.0f);
        };
        switch (op % 12) {
            case 0:
                ++p.waysOutHeld;
                host.gate().hold([&p] {
                    FUZZ_CHECK(p.lettingOut);
                    ++p.waysOutRun;
                });
                break;
            case 1:
                host.afterFrame();
                break;
            case 2:
                host.takeTouch(Phase::Began, point());
                break;
            case 3:
                host.takeTouch(Phase::Moved, point());
                break;
            case 4:
                host.takeTouch(Phase::Ended, point());
                break;
            case 5:
                host.takeTouch(Phase::Cancelled, point());
                break;
            case 6:
                host.takeBackKey();
                break;
            case 7:
                host.press(static_cast<gate::Key>(in.next() % (static_cast<int>(gate::Key::None) + 1)));
                break;
            case 8:
                p.clock += in.next() * 0.5;
                p.wall += in.next() * 500;
                break;
            case 9:
                // The system's clock set on or back by up to a day and a half.
                p.wall += (static_cast<std::int64_t>(in.next()) - 128) * 1'000'000;
                break;
            case 10:
                p.start();
                break;
            case 11:
                p.background = !p.background;
                host.setBackground(p.background);
                break;
        }
        p.checkAfter();
    }
    return 0;
}
