#pragma once
// Lines of text drawn straight onto an SDL renderer with SDL_ttf, over the
// game (the ad placeholders, the parental gate): one font file, opened at
// each size on first use and kept.

#include <SDL.h>

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class TextPainter {
public:
    // When the font cannot be opened, one log line under `tag`: "no font for
    // WHAT ('PATH'): FALLBACK", and nothing is drawn.
    TextPainter(std::string fontPath, std::string tag, std::string what, std::string fallback);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Centred on (cx, cy) and at most maxWidth pixels wide: smaller type
    // where it would not fit, none where not even the smallest does. False
    // when nothing could be drawn (no font, empty text, no room).
    // `centreInk`: centred across on the drawn strokes rather than on the
    // glyphs' advance (a seven-segment 1 sits at the right of its cell).
    bool draw(SDL_Renderer* renderer, const std::string& text, int size, int cx, int cy, int maxWidth,
              SDL_Color color, bool centreInk = false);
    // False once the font has failed to open.
    bool available();

private:
    TTF_Font* font(int size);

    std::string path_, tag_, what_, fallback_;
    std::map<int, TTF_Font*> fonts_;
    bool missing_ = false, started_ = false;
};

// DejaVu Sans from fonts-dejavu-core, the desktop's text for what the host
// draws itself.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace engine::sdl
