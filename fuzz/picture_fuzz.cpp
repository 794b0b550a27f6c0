// The asset loader's pictures: the size read from the header, the whole-file
// check, and the decoder behind them. Only a picture that passes both checks
// is decoded, at the size its header gives; a decoder that never returns
// (as libpng did on a chunk claiming more than the file held) is the
// fuzzer's timeout. Each input is tried as it is and, for a PNG, with the
// CRC of every chunk made right, so that changed chunks get past the check
// to the decoder.

#include <SDL.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/sdl_assets.h"
#include "fuzz_check.h"

namespace {

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The chunks after the signature, as far as their lengths fit the file.
std::string withRightCrcs(std::string png) {
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        if (length > png.size() - at - 12) break;
        const std::uint32_t crc = SDL_crc32(0, png.data() + at + 4, length + 4);
        for (std::size_t i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

void tryPicture(const std::string& bytes) {
    std::istringstream in(bytes);
    int width = 0, height = 0;
    const bool sized = engine::picture::readSize(in, width, height);
    FUZZ_CHECK(!sized || (width > 0 && height > 0));
    in.clear();
    in.seekg(0);
    const bool whole = engine::picture::looksWhole(in);
    // The loaders check a file read whole in memory, and one too large for
    // that through a stream: the same answers either way.
    int memoryWidth = 0, memoryHeight = 0;
    FUZZ_CHECK(engine::picture::readSize(bytes, memoryWidth, memoryHeight) == sized);
    FUZZ_CHECK(!sized || (memoryWidth == width && memoryHeight == height));
    FUZZ_CHECK(engine::picture::looksWhole(bytes) == whole);
    const std::shared_ptr<engine::Image> image = engine::picture::decode(bytes);
    if (image) {
        FUZZ_CHECK(sized && whole);
        FUZZ_CHECK(width <= engine::kMaxPictureSide && height <= engine::kMaxPictureSide);
        FUZZ_CHECK(image->width == width && image->height == height);
        FUZZ_CHECK(image->pixels.size() ==
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tryPicture(bytes);
    if (bytes.size() > 8 && static_cast<unsigned char>(bytes[0]) == 0x89) {
        const std::string fixed = withRightCrcs(bytes);
        if (fixed != bytes) tryPicture(fixed);
    }
    return 0;
}
