// The bare page: SDL2 on the game page's shell, built and linked as the game
// page is (cmake/Web.cmake's velmora_web_page), that opens its window and
// renderer as the game does and draws one frame, a plain clear. It has no
// data file. bench/web/measure.mjs times its first frame in the same run as
// the game's first title frame: the anchor the game's is measured against.

#include <SDL.h>
#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, firstFrameDrawn, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

SDL_Renderer* renderer = nullptr;

void frame() {
    SDL_SetRenderDrawColor(renderer, 108, 59, 142, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    firstFrameDrawn();
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 768, 1024,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
