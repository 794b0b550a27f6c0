#pragma once
// Asset access. The engine core never decodes files itself: a backend installs
// an AssetLoader (SDL2_image / SDL2_ttf based) and the core caches what it
// returns. A file that is missing or does not decode yields a placeholder
// image of kPlaceholderSize and exactly one log line naming the file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

// Decoded RGBA picture, rows top to bottom, 4 bytes a pixel, straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool placeholder = false;  // true when the file could not be read
    std::string file;          // the name it was asked for
    // Only the size has been read (PictureDecoding::OnFirstDraw): the pixels
    // come with the first picturePixels(), from this resolved path.
    bool pending = false;
    std::string source;
};

using ImagePtr = std::shared_ptr<const Image>;

constexpr Size kPlaceholderSize{64.0f, 64.0f};

// Pictures larger than this on a side are refused before they are decoded
// (one log line, the placeholder): 4096 x 4096 RGBA is already 64 MB, while
// a header alone can ask for gigabytes.
constexpr int kMaxPictureSide = 4096;

class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    // Full path of an asset file name, or empty if it does not exist.
    virtual std::string resolve(const std::string& file) const = 0;
    // The size in pixels that a picture's header gives (PNG IHDR, JPEG SOF),
    // read without decoding; false when the file is neither.
    virtual bool readPictureSize(const std::string& path, int& width, int& height) = 0;
    // Decodes a picture; null when it cannot be read, is larger than
    // kMaxPictureSide on a side or does not look whole (then nothing is
    // decoded: a decoder may never return from a file that lies about its
    // parts).
    virtual std::shared_ptr<Image> loadImage(const std::string& path) = 0;
    // Whether a picture whose header was read looks whole, as far as can be
    // told without decoding it (the chunks or segments the decoder refuses
    // a file for). loadImage checks this itself; pictures that are not
    // decoded when loaded are checked so at once.
    virtual bool looksWhole(const std::string& /*path*/) { return true; }
    // Renders one line of text with a TrueType font; null when the font cannot
    // be read. Width and height come from the real font metrics.
    virtual std::shared_ptr<Image> renderText(const std::string& fontPath, float size,
                                              const std::string& text) = 0;
    // Reads a whole text file; false when it cannot be read.
    virtual bool readFile(const std::string& path, std::string& out) = 0;
};

// The installed loader (set by the backend), and cached access through it.
void setAssetLoader(AssetLoader* loader);
AssetLoader* getAssetLoader();

// When loadPicture decodes. OnFirstDraw (a headless run that draws nothing)
// reads the header's size and checks that the file looks whole, so a
// missing, unreadable, oversized or cut-off picture still gives its log line
// and the placeholder when it is loaded; the pixels wait for the first
// picturePixels().
enum class PictureDecoding { AtLoad, OnFirstDraw };
void setPictureDecoding(PictureDecoding mode);
PictureDecoding getPictureDecoding();

// Cached picture by asset file name: never null (placeholder on failure).
ImagePtr loadPicture(const std::string& file);
// The picture's pixels, decoded now if it is pending. A pending picture
// that then fails to decode is reported (its one log line) and shows the
// placeholder's squares at its size.
const std::vector<std::uint8_t>& picturePixels(const ImagePtr& image);
// Rendered text; never null (an empty placeholder of height `size` on failure).
ImagePtr loadText(const std::string& fontFile, float size, const std::string& text);
void clearAssetCache();

// The one log line for an asset that could not be read ("picture", "font",
// "sound", "particle file"), written once per file name until the cache is
// cleared. For the loaders and the backends, which read the files.
void reportBadAsset(const char* what, const std::string& file, const std::string& reason);

}  // namespace engine
