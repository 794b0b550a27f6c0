#pragma once
// Asset loader for the hosts that draw (the window, the page, the driver's
// --render): pictures decoded by SDL2_image (PNG, JPG) into straight RGBA
// once their header's size is within kMaxPictureSide and the file looks
// whole, text lines rendered by SDL2_ttf in white (the node's colour tints
// them); files and picture checks as every loader has them
// (engine/asset_files.h). No window is needed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_files.h"

namespace engine {

class SdlAssetLoader : public FileAssetLoader {
public:
    // Asset file names are looked up in these folders, in order.
    explicit SdlAssetLoader(std::vector<std::string> assetDirs);
    ~SdlAssetLoader() override;
    SdlAssetLoader(const SdlAssetLoader&) = delete;
    SdlAssetLoader& operator=(const SdlAssetLoader&) = delete;

    std::shared_ptr<Image> loadImage(const std::string& path) override;
    std::shared_ptr<Image> renderText(const std::string& fontPath, float size,
                                      const std::string& text) override;

private:
    struct FontHandle;
    FontHandle* font(const std::string& path, int pointSize);

    std::map<std::pair<std::string, int>, std::unique_ptr<FontHandle>> fonts_;
    bool ttfReady_ = false;
};

namespace picture {
// Decodes a picture only once its size is within kMaxPictureSide and it
// looks whole, at the size its header gives; null otherwise.
std::shared_ptr<Image> decode(const std::string& bytes);
}  // namespace picture

}  // namespace engine
