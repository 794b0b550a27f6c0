#pragma once
// A line of text measured as SDL2_ttf lays it out for its blended rendering,
// with FreeType and HarfBuzz as SDL2_ttf uses them (its default hinting, the
// font's Unicode charmap, left to right, no script): the surface that
// rendering makes is exactly this wide and high. So the headless backend,
// which draws nothing, gives a label the content size the window gives it.

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine::headless {

class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // The size in pixels of `text` in the font at `fontPath`, `pointSize`
    // points at 72 dpi. Empty text has no width and the font's height.
    // False when the font cannot be read, or the text has no width (SDL2_ttf
    // renders nothing then).
    bool measure(const std::string& fontPath, int pointSize, const std::string& text, int& width,
                 int& height);

private:
    struct Font;
    Font* font(const std::string& path, int pointSize);

    struct Library;
    std::unique_ptr<Library> library_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine::headless
