#include "engine/sdl_assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Copies a surface into an Image as R,G,B,A bytes, rows top to bottom.
std::shared_ptr<Image> toImage(SDL_Surface* src) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = rgba->w;
    img->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    img->pixels.resize(row * static_cast<std::size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img->pixels[row * static_cast<std::size_t>(y)],
                    bytes + static_cast<std::size_t>(y) * rgba->pitch, row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace

// ---- the checks and the decoding ----------------------------------------------

namespace picture {

std::shared_ptr<Image> decode(const std::string& bytes) {
    int width = 0, height = 0;
    if (!readSize(bytes, width, height) || width > kMaxPictureSide || height > kMaxPictureSide)
        return nullptr;
    // The decoders trust a chunk's length: one that claims more than the
    // file holds makes libpng read the same stale bytes for ever.
    if (!looksWhole(bytes) || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) return nullptr;
    // Decoded as the header said, or not at all.
    if (surface->w != width || surface->h != height) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::shared_ptr<Image> img = toImage(surface);
    SDL_FreeSurface(surface);
    return img;
}

}  // namespace picture

struct SdlAssetLoader::FontHandle {
    TTF_Font* font = nullptr;
    ~FontHandle() {
        if (font) TTF_CloseFont(font);
    }
};

SdlAssetLoader::SdlAssetLoader(std::vector<std::string> assetDirs) : FileAssetLoader(std::move(assetDirs)) {}

SdlAssetLoader::~SdlAssetLoader() {
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

std::shared_ptr<Image> SdlAssetLoader::loadImage(const std::string& path) {
    // The header first, so that a picture too large to decode is refused
    // before its file is read; decode() then checks the bytes it decodes.
    int width = 0, height = 0;
    if (!readPictureSize(path, width, height) || width > kMaxPictureSide || height > kMaxPictureSide)
        return nullptr;
    std::string bytes;
    if (!readFile(path, bytes)) return nullptr;
    return picture::decode(bytes);
}

SdlAssetLoader::FontHandle* SdlAssetLoader::font(const std::string& path, int pointSize) {
    if (!ttfReady_) {
        if (TTF_Init() != 0) return nullptr;
        ttfReady_ = true;
    }
    auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        auto handle = std::make_unique<FontHandle>();
        handle->font = TTF_OpenFont(path.c_str(), pointSize);
        // A font that failed to open is remembered too, so it is not retried
        // for every label.
        it = fonts_.emplace(std::move(key), std::move(handle)).first;
    }
    return it->second->font ? it->second.get() : nullptr;
}

std::shared_ptr<Image> SdlAssetLoader::renderText(const std::string& fontPath, float size,
                                                  const std::string& text) {
    const int pointSize = std::max(1, static_cast<int>(std::lround(size)));
    FontHandle* handle = font(fontPath, pointSize);
    if (!handle) return nullptr;
    if (text.empty()) {
        // SDL_ttf refuses empty text; an empty line still has the font's height.
        auto img = std::make_shared<Image>();
        img->height = TTF_FontHeight(handle->font);
        return img;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(handle->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    std::shared_ptr<Image> img = toImage(surface);
    SDL_FreeSurface(surface);
    return img;
}

}  // namespace engine
