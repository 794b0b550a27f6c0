#pragma once
// The page's asset loader: the window's (engine/sdl_assets.h), but for the
// pictures the browser decoded before the game asked for them (the title's,
// title_pictures.js): their pixels are taken as the browser gave them
// instead of being decoded again by the program, whose decoding is the
// title's largest cost on the page's thread. The file is read and checked as
// any other's first, so a picture cut off is refused as in the window, and
// one the browser did not decode, or decoded at a size other than its header
// gives, is decoded here as any other.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl_assets.h"

namespace web {

class PagePictureLoader : public engine::SdlAssetLoader {
public:
    // Fills `pixels` with the picture at `path` as the browser decoded it
    // (straight RGBA, rows top to bottom) and gives it up, when it has it at
    // `width` x `height`; false, and `pixels` untouched, when not.
    using TakeDecoded = std::function<bool(const std::string& path, int width, int height,
                                           std::vector<std::uint8_t>& pixels)>;

    PagePictureLoader(std::vector<std::string> assetDirs, TakeDecoded takeDecoded);

    std::shared_ptr<engine::Image> loadImage(const std::string& path) override;

private:
    TakeDecoded takeDecoded_;
};

}  // namespace web
