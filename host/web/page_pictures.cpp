/*
 * Refuses a picture whose header, side length or completeness fails the checks, then takes ready
 * pixels from the callback when it has them at the header's size, and otherwise leaves the
 * decoding to the base loader.
 */
#include "page_pictures.h"

#include <utility>

namespace web {

PagePictureLoader::PagePictureLoader(std::vector<std::string> assetDirs, TakeDecoded takeDecoded)
    : SdlAssetLoader(std::move(assetDirs)), takeDecoded_(std::move(takeDecoded)) {}

std::shared_ptr<engine::Image> PagePictureLoader::loadImage(const std::string& path) {
    int width = 0, height = 0;
    if (!readPictureSize(path, width, height) || width > engine::kMaxPictureSide ||
        height > engine::kMaxPictureSide || !looksWhole(path))
        return nullptr;
    auto img = std::make_shared<engine::Image>();
    // An empty callback is allowed and means the base loader decodes.
    if (takeDecoded_ && takeDecoded_(path, width, height, img->pixels)) {
        img->width = width;
        img->height = height;
        return img;
    }
    return SdlAssetLoader::loadImage(path);
}

}  // namespace web
