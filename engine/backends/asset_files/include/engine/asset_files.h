#pragma once
// The asset loaders' common part, with no SDL: asset names looked up in
// folders, plain files read, and what can be told of a picture without
// decoding it (the size its header gives, whether it is there in full).
// SdlAssetLoader adds decoding and rendered text; the headless backend's
// loader adds measured text and decodes nothing.

#include <istream>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace engine {

class FileAssetLoader : public AssetLoader {
public:
    // Asset file names are looked up in these folders, in order.
    explicit FileAssetLoader(std::vector<std::string> assetDirs);

    std::string resolve(const std::string& file) const override;
    bool readPictureSize(const std::string& path, int& width, int& height) override;
    bool looksWhole(const std::string& path) override;
    bool readFile(const std::string& path, std::string& out) override;

    const std::vector<std::string>& assetDirs() const { return dirs_; }

private:
    // The file a picture's size was read from, read whole (when it is of a
    // picture's size), for the one call that comes next about the same
    // picture: its check, or its bytes for decoding. So a picture's file is
    // read once, not twice. Taken by that call; dropped by any other.
    struct LastRead {
        std::string path, bytes;
    };
    // Moves the bytes of `path` into `out` when they are the last read; false
    // when not. The last read is gone either way.
    bool takeLast(const std::string& path, std::string& out);

    std::vector<std::string> dirs_;
    LastRead last_;
};

// What the loaders do with a picture's bytes, in memory (a file read whole)
// or on any stream (a file too large for that, or a fuzzer's). Streams are
// read from their start; the two give the same answers.
namespace picture {
// The size a PNG's IHDR or a JPEG's start of frame gives, read without
// decoding; false when the bytes are neither.
bool readSize(const std::string& bytes, int& width, int& height);
bool readSize(std::istream& in, int& width, int& height);
// Whether the picture is there in full, as far as can be told without
// decoding it: a PNG's chunks from IHDR to the end of the image data each
// whole with a right CRC, a JPEG's marker segments whole up to its scan.
bool looksWhole(const std::string& bytes);
bool looksWhole(std::istream& in);
}  // namespace picture

// The source tree's assets/ folder, fixed at build time.
std::string defaultAssetDir();

}  // namespace engine
