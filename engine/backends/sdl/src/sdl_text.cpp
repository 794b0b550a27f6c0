#include "engine/sdl_text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/services.h"

namespace engine::sdl {
namespace {
constexpr int kSmallest = 6;
}  // namespace

TextPainter::TextPainter(std::string fontPath, std::string tag, std::string what, std::string fallback)
    : path_(std::move(fontPath)), tag_(std::move(tag)), what_(std::move(what)), fallback_(std::move(fallback)) {}

TextPainter::~TextPainter() {
    for (auto& kv : fonts_)
        if (kv.second) TTF_CloseFont(kv.second);
    if (started_) TTF_Quit();
}

bool TextPainter::available() { return font(kSmallest) != nullptr; }

TTF_Font* TextPainter::font(int size) {
    if (missing_) return nullptr;
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    if (!started_) {
        if (TTF_Init() != 0) {
            missing_ = true;
            return nullptr;
        }
        started_ = true;
    }
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (!f) {
        logTag(LogLevel::Warning, tag_.c_str(), "no font for %s ('%s'): %s", what_.c_str(), path_.c_str(),
               fallback_.c_str());
        missing_ = true;
        return nullptr;
    }
    fonts_.emplace(size, f);
    return f;
}

bool TextPainter::draw(SDL_Renderer* renderer, const std::string& s, int size, int cx, int cy, int maxWidth,
                       SDL_Color color) {
    TTF_Font* f = font(std::max(kSmallest, size));
    if (!f || s.empty()) return false;
    // Smaller type where the room is narrow (a thin window), never past it.
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 && w > maxWidth && size > kSmallest) {
        const int smaller = std::max(kSmallest, size * maxWidth / w);
        if (smaller < size) return draw(renderer, s, smaller, cx, cy, maxWidth, color);
    }
    if (w > maxWidth) return false;  // not even the smallest type fits
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), color);
    if (!surface) return false;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        const SDL_Rect dst{cx - surface->w / 2, cy - surface->h / 2, surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
    return texture != nullptr;
}

}  // namespace engine::sdl
