/*
 * Extends the running CRC through libdeflate, which shares zlib's start-at-0 convention.
 */
#include <libdeflate.h>

#include "png_crc.h"

namespace engine::picture {

std::uint32_t pngCrc(std::uint32_t crc, const void* data, std::size_t n) {
    return libdeflate_crc32(crc, data, n);
}

}  // namespace engine::picture
