#include "gate/parental_gate.h"

#include <utility>

namespace gate {
namespace {

constexpr const char* kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};

// Uniform in [0, n): numbers from the top of the 32-bit range that would
// favour the low values are drawn again.
std::uint32_t below(std::uint32_t n, const std::function<std::uint32_t()>& random) {
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % n;
    for (;;) {
        const std::uint32_t x = random();
        if (x < limit) return x % n;
    }
}

}  // namespace

std::string Question::digits() const { return std::to_string(left) + " x " + std::to_string(right); }

std::string Question::words() const {
    auto word = [](int n) { return n >= 0 && n <= 9 ? kNumberWords[n] : "?"; };
    return std::string(word(left)) + " times " + word(right);
}

Question Question::draw(const std::function<std::uint32_t()>& random) {
    constexpr auto kChoices = static_cast<std::uint32_t>(kHighestFactor - kLowestFactor + 1);
    Question q;
    q.left = kLowestFactor + static_cast<int>(below(kChoices, random));
    q.right = kLowestFactor + static_cast<int>(below(kChoices, random));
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

ParentalGate::ParentalGate(Random random, Clock now) : random_(std::move(random)), now_(std::move(now)) {}

void ParentalGate::hold(std::function<void()> leave) {
    if (leave) held_.push_back(std::move(leave));
}

bool ParentalGate::isLocked() const { return lockedUntil_ && now_() < *lockedUntil_; }

double ParentalGate::lockSecondsLeft() const { return isLocked() ? *lockedUntil_ - now_() : 0.0; }

void ParentalGate::update() {
    if (open_ || held_.empty()) return;
    if (isLocked()) {
        held_.clear();
        if (onReport) onReport(Report{Outcome::Locked, "", ""});
        return;
    }
    if (lockedUntil_) {
        // The minute is over: three more tries.
        lockedUntil_.reset();
        wrongInARow_ = 0;
    }
    question_ = Question::draw(random_);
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
    if (right) {
        wrongInARow_ = 0;
    } else if (++wrongInARow_ >= kWrongAnswersToLock) {
        lockedUntil_ = now_() + kLockSeconds;
    }
    finish(right ? Outcome::Right : Outcome::Wrong, typed_);
}

void ParentalGate::close() {
    if (open_) finish(Outcome::Closed, "");
}

void ParentalGate::back() {
    if (open_) finish(Outcome::Back, "");
}

void ParentalGate::finish(Outcome outcome, std::string answer) {
    std::vector<std::function<void()>> leave;
    leave.swap(held_);
    open_ = false;
    typed_.clear();
    if (onReport) onReport(Report{outcome, question_.digits(), std::move(answer)});
    if (outcome != Outcome::Right) return;
    // A way out may ask for another (held for a gate of its own).
    for (const auto& go : leave) go();
}

}  // namespace gate
