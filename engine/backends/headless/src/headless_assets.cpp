/*
 * Gives the headless backend pictures with a size but nothing to see: loading an image yields
 * null, and rendering text yields a blank image of the size TextMetrics measures, or null when
 * that measuring fails.
 */
#include "engine/headless_assets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "text_metrics.h"

namespace engine::headless {

HeadlessAssetLoader::HeadlessAssetLoader(std::vector<std::string> assetDirs)
    : FileAssetLoader(std::move(assetDirs)), metrics_(std::make_unique<TextMetrics>()) {}

HeadlessAssetLoader::~HeadlessAssetLoader() = default;

std::shared_ptr<Image> HeadlessAssetLoader::loadImage(const std::string&) { return nullptr; }

std::shared_ptr<Image> HeadlessAssetLoader::renderText(const std::string& fontPath, float size,
                                                       const std::string& text) {
    // The point size as SdlAssetLoader opens the font at.
    const int pointSize = std::max(1, static_cast<int>(std::lround(size)));
    int width = 0, height = 0;
    if (!metrics_->measure(fontPath, pointSize, text, width, height)) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = width;
    img->height = height;
    // Widened before multiplying, so the byte count is not worked out in int: 10 x 20 pixels take
    // 800 zero bytes.
    img->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return img;
}

}  // namespace engine::headless
