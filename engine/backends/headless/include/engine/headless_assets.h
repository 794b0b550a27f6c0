#pragma once
// The headless backend's own asset loader, with no SDL: a run on the virtual
// clock draws nothing, so pictures are read for their size and checked whole
// (engine/asset_files.h) but never decoded, and a line of text is measured,
// not rendered, exactly as SDL2_ttf would size it, so a label has the size it
// has in the window. A run that draws (the driver's --render, a test of the
// pictures) gives the Harness a loader that decodes instead.

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_files.h"

namespace engine::headless {

class TextMetrics;

class HeadlessAssetLoader : public FileAssetLoader {
public:
    explicit HeadlessAssetLoader(std::vector<std::string> assetDirs);
    ~HeadlessAssetLoader() override;
    HeadlessAssetLoader(const HeadlessAssetLoader&) = delete;
    HeadlessAssetLoader& operator=(const HeadlessAssetLoader&) = delete;

    // Null: nothing is decoded here.
    std::shared_ptr<Image> loadImage(const std::string& path) override;
    // The line's size in pixels, its pixels left clear; null when the font
    // cannot be read or the text has no width, as SDL2_ttf renders nothing
    // then.
    std::shared_ptr<Image> renderText(const std::string& fontPath, float size,
                                      const std::string& text) override;

private:
    std::unique_ptr<TextMetrics> metrics_;
};

}  // namespace engine::headless
