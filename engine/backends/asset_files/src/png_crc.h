#pragma once
// PNG's chunk CRC: zlib's CRC-32 (the reflected polynomial 0xEDB88320),
// started at 0 and continued from the value so far. The native builds take
// it from zlib, which every one of them loads anyway; the browser build,
// which has no zlib, from a table of its own. The build picks the source.

#include <cstddef>
#include <cstdint>

namespace engine::picture {

std::uint32_t pngCrc(std::uint32_t crc, const void* data, std::size_t n);

}  // namespace engine::picture
