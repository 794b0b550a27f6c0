/*
 * Builds a surface, a software renderer that paints into it and the engine's drawer on top, and
 * takes them down in reverse. A step that fails sets the error and leaves the later ones null,
 * which the methods here check for. draw() paints the surface that savePng() and pixel() then
 * read.
 */
#include "offscreen.h"

#include <SDL_image.h>

namespace desktop {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot start the software renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<engine::sdl::SdlRenderer>(renderer_, surface_);
}

OffscreenCanvas::~OffscreenCanvas() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(engine::Scene* scene) {
    if (!drawer_) return;
    drawer_->drawScene(scene);
    // SDL may queue drawing commands; presenting carries them out on the surface.
    SDL_RenderPresent(renderer_);
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + SDL_GetError();
        return false;
    }
    return true;
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    // Rows are stepped by pitch, in bytes, as a row may be padded beyond width * 4.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace desktop
