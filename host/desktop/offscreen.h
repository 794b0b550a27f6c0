#pragma once
// A picture of the scene without a display: SDL's software renderer on a
// plain surface, drawn by the same SdlRenderer the window uses.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/headless.h"
#include "engine/sdl_assets.h"
#include "engine/sdl_renderer.h"

namespace desktop {

class OffscreenCanvas {
public:
    // width x height pixels; the design space is stretched over it.
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False (with `error()`) when the software renderer could not be made.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    void draw(engine::Scene* scene);
    // Writes the last drawing as PNG. False with a one-line error naming the file.
    bool savePng(const std::string& path, std::string& error) const;
    // The pixel at (x, y), origin top-left.
    SDL_Color pixel(int x, int y) const;
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // The surface's pixel format, which the renderer keeps its pictures in.
    Uint32 format() const { return surface_ ? surface_->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN}; }
    engine::sdl::SdlRenderer* renderer() { return drawer_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::SdlRenderer> drawer_;
    std::string error_;
};

// A Harness whose pictures are decoded as they are loaded, for what draws
// the scene it runs (a canvas, a window's renderer): the headless backend's
// own loader reads pictures for their size alone.
struct DrawingHarness {
    explicit DrawingHarness(engine::headless::HarnessOptions options = {})
        : pictures({options.assetDir.empty() ? engine::defaultAssetDir() : options.assetDir}),
          harness(withPictures(std::move(options), pictures)) {}

    engine::SdlAssetLoader pictures;
    engine::headless::Harness harness;

private:
    static engine::headless::HarnessOptions withPictures(engine::headless::HarnessOptions o,
                                                         engine::AssetLoader& loader) {
        o.loader = &loader;
        return o;
    }
};

}  // namespace desktop
