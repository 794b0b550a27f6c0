#include "engine/sdl_assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

struct SdlAssetLoader::FontHandle {
    TTF_Font* font = nullptr;
    ~FontHandle() {
        if (font) TTF_CloseFont(font);
    }
};

SdlAssetLoader::SdlAssetLoader(std::vector<std::string> assetDirs) : dirs_(std::move(assetDirs)) {}

SdlAssetLoader::~SdlAssetLoader() {
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

std::string SdlAssetLoader::resolve(const std::string& file) const {
    namespace fs = std::filesystem;
    if (file.empty()) return {};
    std::error_code ec;
    const fs::path asked(file);
    if (asked.is_absolute()) return fs::is_regular_file(asked, ec) ? file : std::string();
    for (const std::string& dir : dirs_) {
        const fs::path candidate = fs::path(dir) / asked;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::shared_ptr<Image> SdlAssetLoader::loadImage(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return nullptr;
    std::shared_ptr<Image> img = toImage(surface);
    SDL_FreeSurface(surface);
    return img;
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

bool SdlAssetLoader::readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

std::string defaultAssetDir() { return VELMORA_ASSET_DIR; }

}  // namespace engine
