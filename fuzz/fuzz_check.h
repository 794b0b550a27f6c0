#pragma once
// What a fuzz target does when an input breaks a rule the reader promises:
// says which, then stops, so the fuzzer keeps the input and the seed replay
// fails.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
