#pragma once
// The parental gate: before the game sends the player anywhere outside it (a
// link, the more-apps page), a grown-up answers a sum that a reader of
// numbers works out at once and a small child cannot guess: a product of two
// small numbers plus a larger one ("7 x 8 + 42"), so that no answer comes up
// in more than one question in a hundred. Plain state: no drawing, no
// platform. Each host draws it (gate_view.h for SDL) and feeds it the presses
// of its number pad; the Java side has the same machine in host/android
// (ParentalGate.java), question for question.
//
// A gate's life: a way out is held (hold); when the game's frame is over the
// host calls update(), which shows the question (the gate opens) or, while
// the gate is locked, refuses everything held. Digits and erase edit the
// answer; submit checks it. Right runs every held way out, in the order held;
// wrong, close and back drop them. The question stays until it is answered
// or a lock has passed, so closing and opening the gate again asks the same.
// Three wrong answers in a row, closing and the back key counting as wrong
// ones, lock the gate for a minute, after which the count starts again. A
// host that gives a LockStore keeps the lock's end there, so a restart does
// not lift it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gate {

constexpr int kLowestFactor = 3, kHighestFactor = 9;
// A hundred of them spread the products (9 to 81) so that no answer comes up
// in more than 1 % of the questions.
constexpr int kLowestAddend = 10, kHighestAddend = 109;
constexpr int kWrongAnswersToLock = 3;
constexpr double kLockSeconds = 60;
// Every answer (19 to 190) has at most three digits; the pad takes no more.
constexpr std::size_t kMaxDigits = 3;

struct Question {
    int left = 0, right = 0, add = 0;

    int answer() const { return left * right + add; }
    std::string digits() const;  // "7 x 8 + 42"
    std::string words() const;   // "seven times eight plus forty-two"

    // Each number uniform over its range, from the next 32-bit number of
    // `random` in turn (rejection sampling, so no number is likelier than
    // another and Java draws the same from the same numbers).
    static Question draw(const std::function<std::uint32_t()>& random);
};

// A number from 0 to 199 in words ("forty-two", "one hundred and nine").
std::string numberWords(int n);

// How a gate ended. Locked: it never opened, the gate being locked.
enum class Outcome { Right, Wrong, Closed, Back, Locked };
// "right", "wrong", "closed", "back", "locked".
const char* outcomeName(Outcome outcome);

struct Report {
    Outcome outcome = Outcome::Closed;
    std::string question;  // "7 x 8 + 42"; empty when locked
    std::string answer;    // the digits submitted; empty unless answered
};

// Where a host keeps the end of the gate's lock across restarts, in
// milliseconds since 1970 on the system's clock (which the user may set
// back or forth): the window's settings file, the page's storage.
class LockStore {
public:
    virtual ~LockStore() = default;
    virtual std::optional<std::int64_t> lockEnd() const = 0;
    // Empty: no lock.
    virtual void keepLockEnd(std::optional<std::int64_t> wallMillis) = 0;
};

// The setting the hosts keep the lock's end in, beside the game's settings.
constexpr const char* kLockSetting = "gateLockedUntil";

// A LockStore over a settings store that keeps whole numbers
// (engine::SettingsFile, the page's settings).
template <typename Settings>
class SettingsLockStore : public LockStore {
public:
    explicit SettingsLockStore(Settings& settings) : settings_(settings) {}
    std::optional<std::int64_t> lockEnd() const override { return settings_.getNumber(kLockSetting); }
    void keepLockEnd(std::optional<std::int64_t> wallMillis) override {
        settings_.setNumber(kLockSetting, wallMillis);
    }

private:
    Settings& settings_;
};

class ParentalGate {
public:
    // 32 random bits a call (the system's secure source; a seeded one where a
    // replay must repeat itself).
    using Random = std::function<std::uint32_t()>;
    // Seconds from any origin, never going back (real or virtual time).
    using Clock = std::function<double()>;
    // Milliseconds since 1970 on the system's clock, which may jump.
    using WallClock = std::function<std::int64_t()>;
    static std::int64_t systemWallMillis();

    // With a `store`, a lock kept there from an earlier run holds for what
    // is left of it, and never for more than a minute from now, however
    // the system's clock was set meanwhile.
    ParentalGate(Random random, Clock now, LockStore* store = nullptr, WallClock wall = systemWallMillis);

    // Holds a way out until a grown-up answers; while the gate is open it
    // joins the ways out already held (the game asks for a link and the
    // more-apps page in one tap).
    void hold(std::function<void()> leave);
    // After the game's frame: opens the gate for the ways out held, or
    // refuses them all (one Locked report) while it is locked.
    void update();

    bool isOpen() const { return open_; }
    bool isLocked() const;
    double lockSecondsLeft() const;
    const Question& question() const { return question_; }
    const std::string& typed() const { return typed_; }
    int wrongInARow() const { return wrongInARow_; }

    // The pad, while the gate is open (ignored when it is not): a digit
    // (none past kMaxDigits, no leading zero), erase the last one, submit
    // what is typed (nothing typed: nothing happens), the close button, the
    // back key (both count toward the lock as a wrong answer does).
    void pressDigit(int digit);
    void erase();
    void submit();
    void close();
    void back();

    // Told of every gate as it ends, before any way out it lets through runs.
    std::function<void(const Report&)> onReport;

private:
    void countWrong();
    void finish(Outcome outcome, std::string answer);

    Random random_;
    Clock now_;
    LockStore* store_;
    WallClock wall_;
    bool open_ = false;
    Question question_;
    bool asked_ = false;  // question_ waits for its answer
    std::string typed_;
    int wrongInARow_ = 0;
    std::optional<double> lockedUntil_;
    std::vector<std::function<void()>> held_;
};

}  // namespace gate
