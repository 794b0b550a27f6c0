// WindowFrame/level1: the work of one frame of level 1 mid-play in a real
// SDL window, as the desktop window does it: the engine's frame (input,
// actions, drawing with the window's accelerated renderer, as `velmora`
// makes it) and the present, with no wait for the screen. Mid-play is the
// stethoscope dragged across the room, a move every frame, 2 s into the
// level. The page's number is bench/web/measure.mjs's "frame work".
//
// Needs a display: xvfb-run -a build/release/bench/web/velmora_bench_window

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "engine/headless.h"
#include "engine/sdl_renderer.h"
#include "offscreen.h"

namespace {

void WindowFrame(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    SDL_Window* window =
        SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 1024, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl && window) sdl = SDL_CreateRenderer(window, -1, 0);
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(info.name);
    {
        desktop::DrawingHarness drawing;
        engine::headless::Harness& h = drawing.harness;
        velmoraMain();
        h.launch(*currentShell());
        h.advance(1.0);
        h.tap(h.centreOf("playButton"));
        h.advance(1.5);
        h.tap(h.centreOf("levelButtons[0]"));
        h.advance(7.5);  // the loading screen's 5 s, then 2 s of the level
        const engine::Vec2 from = h.centreOf("toolCells[1]");
        h.touchDown(from);
        h.step(1);
        engine::sdl::SdlRenderer renderer(sdl);
        engine::Director::getInstance()->setRenderer(&renderer);
        int frame = 0;
        for (auto _ : state) {
            // Round and round the room, so the drag never ends on the target.
            const double a = 0.05 * ++frame;
            h.touchMove(
                {static_cast<float>(200 + 120 * std::cos(a)), static_cast<float>(300 + 80 * std::sin(a))});
            h.step(1);
            SDL_RenderPresent(sdl);
        }
        engine::Director::getInstance()->setRenderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(WindowFrame)
    ->Name("WindowFrame/level1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
