/*
 * Computes the CRC one byte at a time from a table built at compile time.
 */
#include <array>

#include "png_crc.h"

namespace engine::picture {
namespace {

constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Entry 128 shifts down to 1 in seven steps; the eighth turns it into 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

}  // namespace

std::uint32_t pngCrc(std::uint32_t crc, const void* data, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Undoes the last call's final inversion, so data may come in pieces.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine::picture
