// The window's size: by default the largest portrait 3:4 window that fits
// the screen's usable area, --window's, or the whole screen for --fullscreen.

#include <gtest/gtest.h>

#include "window.h"

namespace {

TEST(WindowSize, TheLargestThreeByFourWindowThatFits) {
    const struct {
        SDL_Rect usable;
        int w, h;
    } cases[] = {
        {{0, 0, 1280, 1024}, 768, 1024},   // height decides
        {{0, 0, 1920, 1050}, 787, 1050},   // a wide screen under a task bar
        {{0, 0, 600, 1024}, 600, 800},     // a narrow one: width decides
        {{0, 0, 768, 1024}, 768, 1024},    // exactly 3:4
        {{100, 40, 1366, 728}, 546, 728},  // the offset of the area does not matter
        {{0, 0, 0, 0}, 1, 1},              // nothing known: still a window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h));
        const SDL_Point size = desktop::fitPortrait(c.usable);
        EXPECT_EQ(size.x, c.w);
        EXPECT_EQ(size.y, c.h);
        EXPECT_LE(size.x, std::max(c.usable.w, 1));
        EXPECT_LE(size.y, std::max(c.usable.h, 1));
    }
}

TEST(WindowSize, TheWindowIsMadeAtTheSizeItsFlagsAskFor) {
    const SDL_Rect usable{0, 0, 1280, 990};
    const SDL_Point desktop{1280, 1024};
    const struct {
        const char* what;
        bool fullscreen;
        int windowW, windowH;
        SDL_Point desktop;
        int w, h;
    } cases[] = {
        {"no flags: the largest 3:4 window", false, 0, 0, desktop, 742, 990},
        {"--window", false, 600, 800, desktop, 600, 800},
        // Made at the screen's size, so it covers the screen even where no
        // window manager makes it full screen.
        {"--fullscreen", true, 0, 0, desktop, 1280, 1024},
        {"--fullscreen wins over --window", true, 600, 800, desktop, 1280, 1024},
        {"--fullscreen, desktop size unknown", true, 0, 0, SDL_Point{0, 0}, 742, 990},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::Options o;
        o.fullscreen = c.fullscreen;
        o.windowWidth = c.windowW;
        o.windowHeight = c.windowH;
        const SDL_Point size = desktop::initialWindowSize(o, usable, c.desktop);
        EXPECT_EQ(size.x, c.w);
        EXPECT_EQ(size.y, c.h);
    }
}

}  // namespace
