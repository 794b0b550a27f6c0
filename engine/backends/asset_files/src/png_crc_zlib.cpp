/*
 * Extends the running CRC through zlib's crc32_z, which takes a size_t length.
 */
#include <zlib.h>

#include "png_crc.h"

namespace engine::picture {

std::uint32_t pngCrc(std::uint32_t crc, const void* data, std::size_t n) {
    return static_cast<std::uint32_t>(crc32_z(crc, static_cast<const Bytef*>(data), n));
}

}  // namespace engine::picture
