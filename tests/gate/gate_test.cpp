// The gate's machine: its questions, and the table of plays it shares with
// the Java machine (gate_scenarios.h).

#include "gate/parental_gate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/settings_file.h"
#include "tests/gate/gate_scenarios.h"
#include "tests/support/run_velmora.h"

namespace {

using gate::ParentalGate;

// The lock's end kept as a host would keep it, in memory.
struct MemoryLockStore : gate::LockStore {
    std::optional<std::int64_t> lockEnd() const override { return end; }
    void keepLockEnd(std::optional<std::int64_t> wallMillis) override { end = wallMillis; }
    std::optional<std::int64_t> end;
};

// Plays one scenario's steps on a C++ gate; the log as the table writes it.
std::string play(const gatetest::Scenario& s) {
    // Counts through the scenario's random numbers. It lives outside the gate, so a gate built by
    // "restart" goes on with the next number instead of drawing the first ones again.
    std::size_t next = 0;
    // The gate's own clock, in seconds; `wall`, the system's, is in milliseconds. The lock store
    // holds its end in wall time, the one of the two that means anything to a new gate.
    double clock = 0;
    std::int64_t wall = 1'700'000'000'000;
    bool outOfNumbers = false;
    // Declared before `g`, which keeps a pointer to it, so it is destroyed after the gate.
    // "restart" leaves it as it is, and that is how a lock gets from one gate to the next.
    MemoryLockStore store;
    std::vector<std::string> log;
    std::unique_ptr<ParentalGate> g;
    // Builds a gate over the shared numbers, clocks and store. Ways out still held by an earlier
    // gate go with it, and the report hook belongs to one gate, so it is set anew each time.
    auto start = [&] {
        g = std::make_unique<ParentalGate>(
            [&]() -> std::uint32_t {
                if (next < s.random.size()) return s.random[next++];
                // A draw has no way to fail in mid-step, so running out is noted here and checked
                // after the last step. Zero is a number both draws accept (factor 3, addend 10),
                // so the gate does not ask again without end.
                outOfNumbers = true;
                return 0;
            },
            [&] { return clock; }, &store, [&] { return wall; });
        g->onReport = [&](const gate::Report& r) {
            if (r.outcome == gate::Outcome::Locked) {
                log.push_back("locked");
            } else {
                // A closing report carries no answer even when digits were typed: "digit 1; close"
                // logs "closed 4 x 4 + 15", while a submitted 1 logs "wrong 3 x 3 + 10 = 1".
                log.push_back(std::string(gate::outcomeName(r.outcome)) + " " + r.question +
                              (r.answer.empty() ? "" : " = " + r.answer));
            }
        };
    };
    start();
    std::istringstream steps(s.steps);
    for (std::string step; std::getline(steps, step, ';');) {
        // Reading by words drops the space after each ';', so "; update" and ";update" are the
        // same step. An empty step would have no verb and end in the failure branch below.
        std::istringstream words(step);
        std::string verb, arg;
        words >> verb >> arg;
        if (verb == "hold") {
            // The name is copied into the way out, because `arg` is gone by the later step whose
            // right answer runs it. The log outlives the gate, so a reference will do there.
            g->hold([&log, arg] { log.push_back("open " + arg); });
        } else if (verb == "update") {
            const bool wasOpen = g->isOpen();
            g->update();
            // Only the change from shut to open is logged. In "hold a; update; hold b; update" the
            // second update finds the gate open and adds nothing.
            if (!wasOpen && g->isOpen()) log.push_back("ask " + g->question().digits());
        } else if (verb == "digit") {
            g->pressDigit(std::stoi(arg));
        } else if (verb == "erase") {
            g->erase();
        } else if (verb == "submit") {
            g->submit();
        } else if (verb == "close") {
            g->close();
        } else if (verb == "back") {
            g->back();
        } else if (verb == "wait") {
            clock += std::stod(arg);
            // Both clocks move together here. Rounding keeps a product that falls just short of a
            // whole millisecond, as decimal fractions may, from losing one: 59.9 seconds must be
            // 59900.
            wall += std::llround(std::stod(arg) * 1000);
        } else if (verb == "clock") {
            // The gate's clock stays put, so a lock that is already running keeps its pace; only a
            // gate that reads the store afterwards can feel the change.
            wall += std::llround(std::stod(arg) * 1000);
        } else if (verb == "restart") {
            start();
        } else {
            ADD_FAILURE() << "unknown step '" << step << "' in: " << s.what;
        }
    }
    EXPECT_FALSE(outOfNumbers) << "the scenario needs more random numbers: " << s.what;
    std::string joined;
    for (const std::string& e : log) joined += (joined.empty() ? "" : ", ") + e;
    return joined;
}

TEST(ParentalGate, PlaysEveryScenarioOfTheSharedTable) {
    for (const gatetest::Scenario& s : gatetest::kScenarios) EXPECT_EQ(play(s), s.log) << s.what;
}

TEST(ParentalGate, TheLockCountsDownAMinuteOfTheGivenClock) {
    double clock = 100;
    // The numbers are all 0, so the question is 3 x 3 + 10 and the 1 typed below is wrong. With no
    // store given, the lock runs on this clock alone.
    ParentalGate g([] { return 0u; }, [&] { return clock; });
    for (int i = 0; i < gate::kWrongAnswersToLock; ++i) {
        // Checked before each answer, so a lock that came one answer early would show. A wrong
        // answer also drops what was held, which is why every turn holds again.
        EXPECT_FALSE(g.isLocked());
        g.hold([] {});
        g.update();
        g.pressDigit(1);
        g.submit();
    }
    EXPECT_TRUE(g.isLocked());
    EXPECT_DOUBLE_EQ(g.lockSecondsLeft(), 60);
    // The lock was set at 100 and ends at 160, so at 145 there are 15 seconds left. At 160 itself
    // it is already over.
    clock = 145;
    EXPECT_DOUBLE_EQ(g.lockSecondsLeft(), 15);
    clock = 160;
    EXPECT_FALSE(g.isLocked());
    EXPECT_DOUBLE_EQ(g.lockSecondsLeft(), 0);
}

TEST(ParentalGate, AWayOutThatHoldsAnotherGetsAGateOfItsOwn) {
    ParentalGate g([] { return 0u; }, [] { return 0.0; });
    int opened = 0;
    g.hold([&] {
        ++opened;
        // Runs while the gate is letting its ways out go. Were it added to the same batch, one
        // answer would make `opened` 11; it has to wait for the next update and a second right
        // answer.
        g.hold([&] { opened += 10; });
    });
    g.update();
    g.pressDigit(1);
    g.pressDigit(9);  // 3 x 3 + 10
    g.submit();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(g.isOpen());
    g.update();
    ASSERT_TRUE(g.isOpen());
    g.pressDigit(1);
    g.pressDigit(9);
    g.submit();
    EXPECT_EQ(opened, 11);
}

TEST(ParentalGate, ALockKeptInTheSettingsFileOutlastsTheProcessAndGoesWhenItsMinuteHasPassed) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("velmora-gate-lock-" + std::to_string(::getpid())))
            .string();
    // A file left by an earlier process with the same number would spoil the exact comparisons
    // below.
    std::filesystem::remove(path);
    std::int64_t wall = 1'700'000'000'000;
    double clock = 0;
    // A run of the window: its settings file, its gate over it.
    struct Run {
        // The order of the members matters: the store refers to the file and the gate points to
        // the store, so each is built after what it uses and destroyed before it.
        engine::SettingsFile file;
        gate::SettingsLockStore<engine::SettingsFile> store{file};
        ParentalGate gate;
        Run(const std::string& p, double& clock, std::int64_t& wall)
            : file(p),
              gate([] { return 0u; }, [&clock] { return clock; }, &store, [&wall] { return wall; }) {}
    };
    {
        Run run(path, clock, wall);
        // A setting that has nothing to do with the gate, to show that adding and removing the
        // lock's key leaves the rest of the file alone.
        run.file.setBool("Sound", false);
        for (int i = 0; i < gate::kWrongAnswersToLock; ++i) {
            run.gate.hold([] {});
            run.gate.update();
            run.gate.close();
        }
        EXPECT_TRUE(run.gate.isLocked());
    }
    EXPECT_EQ(runtest::readFile(path), "Sound=false\ngateLockedUntil=1700000060000\n");
    // `clock` stays at 0 in every run, so the 15 seconds left can only come from the stored end
    // and the wall time: 60 - 45.
    wall += 45'000;
    EXPECT_NEAR(Run(path, clock, wall).gate.lockSecondsLeft(), 15, 1e-9);
    wall += 15'000;
    EXPECT_FALSE(Run(path, clock, wall).gate.isLocked());
    EXPECT_EQ(runtest::readFile(path), "Sound=false\n") << "a lock that has passed is not kept";
    std::filesystem::remove(path);
}

TEST(ParentalGate, AStoredLockNeverHoldsForMoreThanAMinute) {
    struct Case {
        const char* what;
        std::int64_t endFromNow;  // milliseconds
        double left;              // seconds
    };
    const Case cases[] = {
        {"half a minute left", 30'000, 30},
        {"the system clock set an hour back since", 3'600'000 + 20'000, 60},
        {"a setting written by hand, far off", 1'000'000'000'000, 60},
        {"over", 0, 0},
        {"the system clock set on since", -3'600'000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryLockStore store;
        // What is left is the stored end less the wall time, held between 0 and 60 seconds. 30,000
        // ms gives 30; 3,620,000 ms would be 3620 seconds and is cut to 60; an end in the past
        // gives 0.
        store.end = 5'000'000 + c.endFromNow;
        // The gate's clock starts at 7, not 0, so a gate that took the time left for a point on
        // that clock would give the wrong seconds.
        ParentalGate g([] { return 0u; }, [] { return 7.0; }, &store, [] { return std::int64_t{5'000'000}; });
        EXPECT_NEAR(g.lockSecondsLeft(), c.left, 1e-9);
        EXPECT_EQ(store.end.has_value(), c.left > 0) << "a lock that has passed is forgotten";
    }
}

struct QuestionCase {
    int left, right, add;
    const char* digits;
    const char* words;
    int answer;
};

TEST(Question, ReadsInDigitsAndInWords) {
    const QuestionCase cases[] = {
        {7, 8, 42, "7 x 8 + 42", "seven times eight plus forty-two", 98},
        {3, 9, 10, "3 x 9 + 10", "three times nine plus ten", 37},
        {4, 5, 19, "4 x 5 + 19", "four times five plus nineteen", 39},
        {6, 6, 70, "6 x 6 + 70", "six times six plus seventy", 106},
        {9, 9, 100, "9 x 9 + 100", "nine times nine plus one hundred", 181},
        {3, 3, 109, "3 x 3 + 109", "three times three plus one hundred and nine", 118},
    };
    for (const QuestionCase& c : cases) {
        const gate::Question q{c.left, c.right, c.add};
        EXPECT_EQ(q.digits(), c.digits);
        EXPECT_EQ(q.words(), c.words);
        EXPECT_EQ(q.answer(), c.answer);
    }
}

TEST(Question, NoAnswerComesUpInMoreThanOneQuestionInAHundred) {
    // Every question is as likely as any other (the next test), so the best
    // single guess succeeds on the share of questions its answer has.
    std::map<int, int> questionsWith;
    int questions = 0;
    for (int left = gate::kLowestFactor; left <= gate::kHighestFactor; ++left)
        for (int right = gate::kLowestFactor; right <= gate::kHighestFactor; ++right)
            for (int add = gate::kLowestAddend; add <= gate::kHighestAddend; ++add) {
                const gate::Question q{left, right, add};
                ++questionsWith[q.answer()];
                ++questions;
                // The pad takes every answer.
                EXPECT_LE(std::to_string(q.answer()).size(), gate::kMaxDigits);
            }
    int most = 0;
    for (const auto& [answer, count] : questionsWith) most = std::max(most, count);
    EXPECT_EQ(questions, 7 * 7 * 100);
    // At most 49 of the 4900 questions may share an answer, and that limit is reached: from 91 to
    // 118 each of the 49 pairs of factors has exactly one addend that fits. One addend fewer in
    // the range would fail here.
    EXPECT_LE(most * 100, questions) << most << " of " << questions;
}

TEST(Question, EveryNumberOfEachPartComesUpAboutAsOftenAndNoOther) {
    // A fixed seed, so the counts below are the same on every run and the limits cannot fail by
    // chance.
    std::mt19937 numbers(7);
    std::map<int, int> lefts, rights, adds;
    constexpr int kDraws = 100 * 200;
    for (int i = 0; i < kDraws; ++i) {
        const gate::Question q =
            gate::Question::draw([&numbers] { return static_cast<std::uint32_t>(numbers()); });
        ASSERT_TRUE(q.left >= 3 && q.left <= 9 && q.right >= 3 && q.right <= 9) << q.digits();
        ASSERT_TRUE(q.add >= 10 && q.add <= 109) << q.digits();
        ++lefts[q.left];
        ++rights[q.right];
        ++adds[q.add];
    }
    EXPECT_EQ(lefts.size(), 7u);
    EXPECT_EQ(rights.size(), 7u);
    EXPECT_EQ(adds.size(), 100u);
    for (const auto* part : {&lefts, &rights})
        for (const auto& [n, count] : *part) {
            // 20,000 draws over 7 numbers is 2857 each, so a count must lie between 2571 and 3142.
            // An addend is expected 200 times and may stray by less than 60.
            EXPECT_GT(count, kDraws / 7 * 9 / 10) << n;
            EXPECT_LT(count, kDraws / 7 * 11 / 10) << n;
        }
    for (const auto& [n, count] : adds) {
        EXPECT_GT(count, 140) << n;
        EXPECT_LT(count, 260) << n;
    }
}

TEST(Question, NumbersReadInWords) {
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},
        {9, "nine"},
        {10, "ten"},
        {13, "thirteen"},
        {20, "twenty"},
        {21, "twenty-one"},
        {58, "fifty-eight"},
        {99, "ninety-nine"},
        {100, "one hundred"},
        {101, "one hundred and one"},
        {190, "one hundred and ninety"},
        {-1, "?"},
        {200, "?"},
    };
    // Numbers outside the range it can read, here -1 and 200, give "?" and not a wrong reading.
    for (const auto& [n, words] : cases) EXPECT_EQ(gate::numberWords(n), words) << n;
}

}  // namespace
