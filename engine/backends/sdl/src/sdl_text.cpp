/*
 * Draws a line of UTF-8 text centred on a point, in smaller type where it would pass a given
 * width. draw() gets its type from font(), which starts SDL_ttf on first use and keeps one open
 * font per size until the destructor. The surface and texture are made anew for each draw and
 * freed before it returns, so only the fonts outlive a call.
 */
#include "engine/sdl_text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/services.h"

namespace engine::sdl {
namespace {

constexpr int kSmallest = 6;

// How far the strokes' middle lies right of the surface's middle.
int inkOffset(const SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return 0;
    int left = s->w, right = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // With ink in columns 4 to 17 of a 20-wide surface this gives 11 - 10 = 1. A surface without
    // ink leaves right at -1 and gives 0.
    return right < left ? 0 : (left + right + 1) / 2 - s->w / 2;
}

}  // namespace

TextPainter::TextPainter(std::string fontPath, std::string tag, std::string what, std::string fallback)
    : path_(std::move(fontPath)),
      tag_(std::move(tag)),
      what_(std::move(what)),
      fallback_(std::move(fallback)) {}

TextPainter::~TextPainter() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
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
        // One failed size ends all text for this painter, sizes already open included, and keeps
        // the warning to a single line.
        missing_ = true;
        return nullptr;
    }
    fonts_.emplace(size, f);
    return f;
}

bool TextPainter::draw(SDL_Renderer* renderer, const std::string& s, int size, int cx, int cy, int maxWidth,
                       SDL_Color color, bool centreInk) {
    TTF_Font* f = font(std::max(kSmallest, size));
    if (!f || s.empty()) return false;
    // Smaller type where the room is narrow (a thin window), never past it.
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 && w > maxWidth && size > kSmallest) {
        // Size 20 measuring 300 wide in a room of 200 gives 13. The new size is measured again,
        // and each retry is strictly smaller, so the recursion ends.
        const int smaller = std::max(kSmallest, size * maxWidth / w);
        if (smaller < size) return draw(renderer, s, smaller, cx, cy, maxWidth, color, centreInk);
    }
    if (w > maxWidth) return false;  // not even the smallest type fits
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), color);
    if (!surface) return false;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        const int shift = centreInk ? inkOffset(surface) : 0;
        const SDL_Rect dst{cx - surface->w / 2 - shift, cy - surface->h / 2, surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
    return texture != nullptr;
}

}  // namespace engine::sdl
