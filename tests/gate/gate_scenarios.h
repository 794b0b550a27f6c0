#pragma once
// Plays of the parental gate written once and run against both machines:
// the C++ one (gate_test.cpp) and the Java one in an embedded JVM
// (tests/jni), so the two can never drift apart.
//
// Steps, separated by ';': "hold NAME" (a way out that writes "open NAME"
// when it runs), "update", "digit D", "erase", "submit", "close", "back",
// "wait SECONDS" (time passes: the gate's clock and the system's), "clock
// SECONDS" (the system's clock alone is set on, or back when negative),
// "restart" (a new gate, as after the app was closed and opened again, over
// the same lock store, with the random numbers going on). The log has one
// entry a step that shows something: "ask 7 x 8 + 42" when update opens the
// gate, "right 7 x 8 + 42 = 98" / "wrong 7 x 8 + 42 = 12" / "closed 7 x 8 +
// 42" / "back 7 x 8 + 42" / "locked" for each report, and the ways out run,
// in order. Entries are joined by ", ". Random numbers are handed out in
// turn, three to a question (more when one is drawn again): the two factors
// from 3 (3 + n % 7), then the addend from 10 (10 + n % 100).

#include <cstdint>
#include <vector>

namespace gatetest {

struct Scenario {
    const char* what;
    std::vector<std::uint32_t> random;
    const char* steps;
    const char* log;
};

// 4294967292 and above are drawn again for a factor (2^32 is 4 more than a
// multiple of 7), 4294967200 and above for an addend (96 more than one of 100).
constexpr std::uint32_t kTop = 4294967295u;

// clang-format off
inline const std::vector<Scenario> kScenarios = {
    {"the right answer lets every way out held through, once and in order",
     {4, 5, 0},  // 3 + 4 = 7, 3 + 5 = 8, 10 + 0
     "hold link; hold moreApps; update; digit 6; digit 6; submit; update",
     "ask 7 x 8 + 10, right 7 x 8 + 10 = 66, open link, open moreApps"},
    {"a wrong answer opens nothing and closes the gate",
     {0, 6, 32},
     "hold link; update; digit 6; digit 8; submit",
     "ask 3 x 9 + 42, wrong 3 x 9 + 42 = 68"},
    {"the close button and the back key open nothing, and the gate asks the same question again",
     {1, 1, 5},
     "hold a; update; digit 1; close; hold b; update; back; digit 2; hold c; update; digit 3; digit 1; submit",
     "ask 4 x 4 + 15, closed 4 x 4 + 15, ask 4 x 4 + 15, back 4 x 4 + 15, ask 4 x 4 + 15, "
     "right 4 x 4 + 15 = 31, open c"},
    {"nothing held: the gate stays shut; the pad does nothing while it is",
     {},
     "update; digit 9; submit; close; back",
     ""},
    {"what is held while the gate is up joins the same gate",
     {3, 3, 90},
     "hold a; update; hold b; update; digit 1; digit 3; digit 6; submit",
     "ask 6 x 6 + 100, right 6 x 6 + 100 = 136, open a, open b"},
    {"three digits at most, no leading zero, erase takes the last, nothing typed submits nothing",
     {6, 6, 99},
     "hold a; update; submit; digit 0; digit 1; digit 9; digit 0; digit 7; erase; digit 5; erase; erase;"
     "digit 9; digit 0; submit",
     "ask 9 x 9 + 109, right 9 x 9 + 109 = 190, open a"},
    {"every answer draws a new question",
     {0, 0, 0, 1, 2, 3, 2, 2, 2},
     "hold a; update; digit 1; submit; hold b; update; digit 3; digit 3; submit; hold c; update; close",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 4 x 5 + 13, right 4 x 5 + 13 = 33, open b, "
     "ask 5 x 5 + 12, closed 5 x 5 + 12"},
    {"three wrong answers in a row lock the gate for a minute, then it asks a new question",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update; digit 1; submit;"
     "hold b; update; wait 59.9; hold c; update; wait 0.2; hold d; update; digit 2; digit 2; submit",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, "
     "wrong 3 x 3 + 10 = 1, locked, locked, ask 4 x 3 + 10, right 4 x 3 + 10 = 22, open d"},
    {"closing and the back key count toward the lock as wrong answers do",
     {0, 0, 0, 1, 1, 1},
     "hold a; update; digit 1; submit; hold a; update; close; hold a; update; back; hold a; update",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 4 x 4 + 11, closed 4 x 4 + 11, ask 4 x 4 + 11, "
     "back 4 x 4 + 11, locked"},
    {"a right answer starts the row again",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; close; hold a; update; digit 1; digit 9; submit;"
     "hold a; update; digit 1; submit; hold a; update; close; hold a; update",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, closed 3 x 3 + 10, ask 3 x 3 + 10, "
     "right 3 x 3 + 10 = 19, open a, ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, "
     "closed 3 x 3 + 10, ask 3 x 3 + 10"},
    {"after the lock the row starts again: three more tries",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update; digit 1; submit;"
     "wait 60; hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, "
     "wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, "
     "ask 3 x 3 + 10"},
    {"numbers from the top of the range are drawn again, so every number is as likely",
     {kTop, 4294967292u, 4294967291u, 13, 4294967200u, 4294967199u},  // % 7 = 6, 6; % 100 = 99
     "hold a; update; close",
     "ask 9 x 9 + 109, closed 9 x 9 + 109"},
    {"the lock outlasts a restart, for what is left of its minute",
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0},
     "hold a; update; digit 1; submit; hold a; update; digit 1; submit; hold a; update; digit 1; submit;"
     "restart; hold a; update; wait 30; restart; hold b; update; wait 29.9; hold c; update; wait 0.2;"
     "hold d; update; digit 3; digit 7; submit; restart; hold e; update; close",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, "
     "wrong 3 x 3 + 10 = 1, locked, locked, locked, ask 5 x 5 + 12, right 5 x 5 + 12 = 37, open d, "
     "ask 3 x 3 + 10, closed 3 x 3 + 10"},
    {"a system clock set back holds a restarted lock for a minute at most, and a running one not at all",
     {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2},
     "hold a; update; digit 1; submit; hold a; update; close; hold a; update; back;"
     "wait 50; clock -3600; restart; hold b; update; wait 59.9; hold c; update; wait 0.2; hold d; update;"
     "back; back; digit 1; hold e; update; close; hold f; update; back;"
     "wait 10; clock -3600; hold g; update; wait 50.1; hold h; update; close",
     "ask 3 x 3 + 10, wrong 3 x 3 + 10 = 1, ask 3 x 3 + 10, closed 3 x 3 + 10, ask 3 x 3 + 10, "
     "back 3 x 3 + 10, locked, locked, ask 4 x 4 + 11, back 4 x 4 + 11, ask 4 x 4 + 11, closed 4 x 4 + 11, "
     "ask 4 x 4 + 11, back 4 x 4 + 11, locked, ask 5 x 5 + 12, closed 5 x 5 + 12"},
};
// clang-format on

}  // namespace gatetest
