#pragma once
// Asset loader for every backend: pictures decoded by SDL2_image (PNG, JPG)
// into straight RGBA once their header's size is within kMaxPictureSide and
// the file looks whole, text lines rendered by SDL2_ttf in white (the node's
// colour tints them), plain files read from disk. No window is needed.

#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace engine {

class SdlAssetLoader : public AssetLoader {
public:
    // Asset file names are looked up in these folders, in order.
    explicit SdlAssetLoader(std::vector<std::string> assetDirs);
    ~SdlAssetLoader() override;
    SdlAssetLoader(const SdlAssetLoader&) = delete;
    SdlAssetLoader& operator=(const SdlAssetLoader&) = delete;

    std::string resolve(const std::string& file) const override;
    bool readPictureSize(const std::string& path, int& width, int& height) override;
    std::shared_ptr<Image> loadImage(const std::string& path) override;
    bool looksWhole(const std::string& path) override;
    std::shared_ptr<Image> renderText(const std::string& fontPath, float size,
                                      const std::string& text) override;
    bool readFile(const std::string& path, std::string& out) override;

    const std::vector<std::string>& assetDirs() const { return dirs_; }

private:
    struct FontHandle;
    FontHandle* font(const std::string& path, int pointSize);

    std::vector<std::string> dirs_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontHandle>> fonts_;
    bool ttfReady_ = false;
};

// What the loader does with a picture's bytes, on any stream or buffer (a
// file's, or a fuzzer's). Streams are read from their start.
namespace picture {
// The size a PNG's IHDR or a JPEG's start of frame gives, read without
// decoding; false when the bytes are neither.
bool readSize(std::istream& in, int& width, int& height);
// Whether the picture is there in full, as far as can be told without
// decoding it: a PNG's chunks from IHDR to the end of the image data each
// whole with a right CRC, a JPEG's marker segments whole up to its scan.
bool looksWhole(std::istream& in);
// Decodes a picture only once its size is within kMaxPictureSide and it
// looks whole, at the size its header gives; null otherwise.
std::shared_ptr<Image> decode(const std::string& bytes);
}  // namespace picture

// The source tree's assets/ folder, fixed at build time.
std::string defaultAssetDir();

}  // namespace engine
