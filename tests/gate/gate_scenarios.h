#pragma once
// Plays of the parental gate written once and run against both machines:
// the C++ one (gate_test.cpp) and the Java one in an embedded JVM
// (tests/jni), so the two can never drift apart.
//
// Steps, separated by ';': "hold NAME" (a way out that writes "open NAME"
// when it runs), "update", "digit D", "erase", "submit", "close", "back",
// "wait SECONDS" (the clock moves on). The log has one entry a step that
// shows something: "ask 7 x 8" when update opens the gate, "right 7 x 8 =
// 56" / "wrong 7 x 8 = 12" / "closed 7 x 8" / "back 7 x 8" / "locked" for
// each report, and the ways out run, in order. Entries are joined by ", ".
// Random numbers are handed out in turn, two to a question (more when one
// is drawn again).

#include <cstdint>
#include <vector>

namespace gatetest {

struct Scenario {
    const char* what;
    std::vector<std::uint32_t> random;
    const char* steps;
    const char* log;
};

// 4294967292 and above are drawn again (2^32 is 4 more than a multiple of 7).
constexpr std::uint32_t kTop = 4294967295u;

// clang-format off
inline const std::vector<Scenario> kScenarios = {
    {"the right answer lets every way out held through, once and in order",
     {4, 5},  // 3 + 4 = 7, 3 + 5 = 8
     "hold link; hold moreApps; update; digit 5; digit 6; submit; update",
     "ask 7 x 8, right 7 x 8 = 56, open link, open moreApps"},
    {"a wrong answer opens nothing and closes the gate",
     {0, 6},
     "hold link; update; digit 2; digit 8; submit",
     "ask 3 x 9, wrong 3 x 9 = 28"},
    {"the close button and the back key open nothing",
     {1, 1, 2, 2},
     "hold a; update; digit 1; close; hold b; update; back; digit 2",
     "ask 4 x 4, closed 4 x 4, ask 5 x 5, back 5 x 5"},
    {"nothing held: the gate stays shut; the pad does nothing while it is",
     {0, 0},
     "update; digit 9; submit; close; back",
     ""},
    {"what is held while the gate is up joins the same gate",
     {3, 3},
     "hold a; update; hold b; update; digit 3; digit 6; submit",
     "ask 6 x 6, right 6 x 6 = 36, open a, open b"},
    {"two digits at most, no leading zero, erase takes the last, nothing typed submits nothing",
     {6, 6},
     "hold a; update; submit; digit 0; digit 8; digit 1; digit 7; erase; digit 1; submit",
     "ask 9 x 9, right 9 x 9 = 81, open a"},
    {"three wrong answers in a row lock the gate for a minute, then it asks again",
     {0, 0, 0, 0, 0, 0, 1, 0},
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update; digit 1; submit;"
     "hold b; update; wait 59.9; hold c; update; wait 0.2; hold d; update; digit 1; digit 2; submit",
     "ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, locked, locked, "
     "ask 4 x 3, right 4 x 3 = 12, open d"},
    {"closing between wrong answers does not break the row",
     {0, 0, 0, 0, 0, 0, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; close; hold a; update; digit 1; submit;"
     "hold a; update; digit 1; submit; hold a; update",
     "ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, closed 3 x 3, ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, "
     "wrong 3 x 3 = 1, locked"},
    {"a right answer starts the row again",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update; digit 9; submit;"
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update",
     "ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, right 3 x 3 = 9, open a, "
     "ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3"},
    {"after the lock the row starts again: three more tries",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update; digit 1; submit;"
     "wait 60; hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update",
     "ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, "
     "ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3, wrong 3 x 3 = 1, ask 3 x 3"},
    {"numbers from the top of the range are drawn again, so every factor is as likely",
     {kTop, 4294967292u, 4294967291u, 13},  // 4294967291 % 7 = 6; 13 % 7 = 6
     "hold a; update; close",
     "ask 9 x 9, closed 9 x 9"},
};
// clang-format on

}  // namespace gatetest
