#pragma once
// The parental gate: before the game sends the player anywhere outside it (a
// link, the more-apps page), a grown-up answers a multiplication that a
// reader of numbers can work out and a small child cannot guess. Plain state:
// no drawing, no platform. Each host draws it (gate_view.h for SDL) and feeds
// it the presses of its number pad; the Java side has the same machine in
// host/android (ParentalGate.java), question for question.
//
// A gate's life: a way out is held (hold); when the game's frame is over the
// host calls update(), which draws a question (the gate opens) or, while the
// gate is locked, refuses everything held. Digits and erase edit the answer;
// submit checks it. Right runs every held way out, in the order held; wrong,
// close and back drop them. Three wrong answers in a row (closing in between
// does not break the row) lock the gate for a minute, after which the count
// starts again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gate {

constexpr int kLowestFactor = 3, kHighestFactor = 9;
constexpr int kWrongAnswersToLock = 3;
constexpr double kLockSeconds = 60;
// Every answer (9 to 81) has at most two digits; the pad takes no more.
constexpr std::size_t kMaxDigits = 2;

struct Question {
    int left = 0, right = 0;

    int answer() const { return left * right; }
    std::string digits() const;  // "7 x 8"
    std::string words() const;   // "seven times eight"

    // Both factors uniform from kLowestFactor to kHighestFactor, each from the
    // next 32-bit number of `random` (rejection sampling, so no factor is
    // likelier than another and Java draws the same from the same numbers).
    static Question draw(const std::function<std::uint32_t()>& random);
};

// How a gate ended. Locked: it never opened, the gate being locked.
enum class Outcome { Right, Wrong, Closed, Back, Locked };
// "right", "wrong", "closed", "back", "locked".
const char* outcomeName(Outcome outcome);

struct Report {
    Outcome outcome = Outcome::Closed;
    std::string question;  // "7 x 8"; empty when locked
    std::string answer;    // the digits submitted; empty unless answered
};

class ParentalGate {
public:
    // 32 random bits a call (the system's secure source; a seeded one where a
    // replay must repeat itself).
    using Random = std::function<std::uint32_t()>;
    // Seconds from any origin, never going back (real or virtual time).
    using Clock = std::function<double()>;

    ParentalGate(Random random, Clock now);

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
    // back key.
    void pressDigit(int digit);
    void erase();
    void submit();
    void close();
    void back();

    // Told of every gate as it ends, before any way out it lets through runs.
    std::function<void(const Report&)> onReport;

private:
    void finish(Outcome outcome, std::string answer);

    Random random_;
    Clock now_;
    bool open_ = false;
    Question question_;
    std::string typed_;
    int wrongInARow_ = 0;
    std::optional<double> lockedUntil_;
    std::vector<std::function<void()>> held_;
};

}  // namespace gate
