/*
 * Keeps ways out of the game waiting behind a sum. Callbacks gather through hold(), and update()
 * opens a question for them or, while a lock runs, drops them. submit(), close() and back() all
 * end in finish(), which empties the queue, reports, and runs the callbacks after a right answer
 * only. Misses in a row start a lock timed on now_, whose end is also stored in wall time so that
 * a new gate can take it up.
 */
#include "gate/parental_gate.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace gate {
namespace {

constexpr const char* kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                 "five",    "six",     "seven",     "eight",    "nine",
                                 "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

constexpr std::int64_t kLockMillis = static_cast<std::int64_t>(kLockSeconds * 1000);

// Uniform in [0, n): numbers from the top of the 32-bit range that would
// favour the low values are drawn again.
std::uint32_t below(std::uint32_t n, const std::function<std::uint32_t()>& random) {
    const std::uint64_t range = std::uint64_t{1} << 32;
    // The largest multiple of n within the range, so each remainder is equally likely: for n = 10
    // it is 4294967290, and the six draws from there up are redone. n must not be 0.
    const std::uint64_t limit = range - range % n;
    for (;;) {
        const std::uint32_t x = random();
        if (x < limit) return x % n;
    }
}

int between(int lowest, int highest, const std::function<std::uint32_t()>& random) {
    // Both ends can be drawn: 2 to 9 asks below() for one of 8 values, 0 to 7.
    return lowest + static_cast<int>(below(static_cast<std::uint32_t>(highest - lowest + 1), random));
}

}  // namespace

std::string numberWords(int n) {
    if (n < 0 || n > 199) return "?";
    // The recursion goes one level deep: 142 gives "one hundred and " and then 42, "forty-two".
    if (n >= 100) return n == 100 ? "one hundred" : "one hundred and " + numberWords(n - 100);
    if (n < 20) return kOnes[n];
    return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
}

std::string Question::digits() const {
    return std::to_string(left) + " x " + std::to_string(right) + " + " + std::to_string(add);
}

std::string Question::words() const {
    return numberWords(left) + " times " + numberWords(right) + " plus " + numberWords(add);
}

Question Question::draw(const std::function<std::uint32_t()>& random) {
    Question q;
    q.left = between(kLowestFactor, kHighestFactor, random);
    q.right = between(kLowestFactor, kHighestFactor, random);
    q.add = between(kLowestAddend, kHighestAddend, random);
    return q;
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Right:
            return "right";
        case Outcome::Wrong:
            return "wrong";
        case Outcome::Closed:
            return "closed";
        case Outcome::Back:
            return "back";
        case Outcome::Locked:
            return "locked";
    }
    return "?";
}

std::int64_t ParentalGate::systemWallMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ParentalGate::ParentalGate(Random random, Clock now, LockStore* store, WallClock wall)
    : random_(std::move(random)), now_(std::move(now)), store_(store), wall_(std::move(wall)) {
    if (!store_) return;
    const std::optional<std::int64_t> end = store_->lockEnd();
    if (!end) return;
    // A clock set back makes the stored end seem farther off than it is; a
    // minute is the most a lock ever has left.
    const std::int64_t left = std::clamp<std::int64_t>(*end - wall_(), 0, kLockMillis);
    if (left == 0) {
        store_->keepLockEnd(std::nullopt);
        return;
    }
    // Carries the rest of the lock over to now_'s clock: 30000 ms left locks until 30 seconds from
    // now.
    lockedUntil_ = now_() + static_cast<double>(left) / 1000.0;
    // The count stands as countWrong() leaves it when a lock starts; update() resets it once the
    // lock is over.
    wrongInARow_ = kWrongAnswersToLock;
}

void ParentalGate::hold(std::function<void()> leave) {
    if (leave) held_.push_back(std::move(leave));
}

bool ParentalGate::isLocked() const { return lockedUntil_ && now_() < *lockedUntil_; }

double ParentalGate::lockSecondsLeft() const { return isLocked() ? *lockedUntil_ - now_() : 0.0; }

void ParentalGate::update() {
    if (open_ || held_.empty()) return;
    // Requests made during a lock are dropped with one report, however many wait, so none of them
    // opens later by itself.
    if (isLocked()) {
        held_.clear();
        if (onReport) onReport(Report{Outcome::Locked, "", ""});
        return;
    }
    if (lockedUntil_) {
        // The minute is over: three more tries, at a new question.
        lockedUntil_.reset();
        wrongInARow_ = 0;
        asked_ = false;
        if (store_) store_->keepLockEnd(std::nullopt);
    }
    // Only submit() and the end of a lock clear asked_, so a question closed or backed out of
    // comes again unchanged.
    if (!asked_) question_ = Question::draw(random_);
    asked_ = true;
    typed_.clear();
    open_ = true;
}

void ParentalGate::pressDigit(int digit) {
    if (!open_ || digit < 0 || digit > 9 || typed_.size() >= kMaxDigits) return;
    if (typed_.empty() && digit == 0) return;
    typed_ += static_cast<char>('0' + digit);
}

void ParentalGate::erase() {
    if (open_ && !typed_.empty()) typed_.pop_back();
}

void ParentalGate::submit() {
    if (!open_ || typed_.empty()) return;
    const bool right = std::stoi(typed_) == question_.answer();
    asked_ = false;
    if (right) {
        wrongInARow_ = 0;
    } else {
        countWrong();
    }
    // finish() gets its own copy of the answer, since it clears typed_ before reporting.
    finish(right ? Outcome::Right : Outcome::Wrong, typed_);
}

void ParentalGate::close() {
    if (!open_) return;
    // Leaving without an answer counts towards the lock like a wrong one.
    countWrong();
    finish(Outcome::Closed, "");
}

void ParentalGate::back() {
    if (!open_) return;
    countWrong();
    finish(Outcome::Back, "");
}

void ParentalGate::countWrong() {
    if (++wrongInARow_ < kWrongAnswersToLock) return;
    lockedUntil_ = now_() + kLockSeconds;
    // Stored in wall time because the constructor measures what is left against wall_().
    if (store_) store_->keepLockEnd(wall_() + kLockMillis);
}

void ParentalGate::finish(Outcome outcome, std::string answer) {
    std::vector<std::function<void()>> leave;
    // Emptied before anything runs: a callback that calls hold() adds to held_, not to the list
    // being walked, and waits for a later update().
    leave.swap(held_);
    open_ = false;
    typed_.clear();
    if (onReport) onReport(Report{outcome, question_.digits(), std::move(answer)});
    if (outcome != Outcome::Right) return;
    // A way out may ask for another (held for a gate of its own).
    for (const auto& go : leave) go();
}

}  // namespace gate
