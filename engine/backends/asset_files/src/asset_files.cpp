#include "engine/asset_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "png_crc.h"

namespace engine {
namespace {

// ---- picture headers ------------------------------------------------------------
// Only the few bytes that give the size are read, so a header that asks for
// gigabytes costs nothing before it is refused.

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

bool readBytes(std::istream& in, unsigned char* out, std::size_t n) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

// The signature, then IHDR, which must be the first chunk.
bool pngSize(std::istream& in, std::uint32_t& width, std::uint32_t& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    if (!readBytes(in, head, sizeof head)) return false;
    if (std::memcmp(head, kSignature, 8) != 0 || bigEndian(head + 8, 4) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian(head + 16, 4);
    height = bigEndian(head + 20, 4);
    return true;
}

// Start of image, then marker segments up to the first start of frame, whose
// lengths are skipped; the scan data never comes before it.
bool jpegSize(std::istream& in, std::uint32_t& width, std::uint32_t& height) {
    unsigned char soi[2];
    if (!readBytes(in, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    constexpr int kMaxSegments = 1024;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        if (in.get() != 0xFF) return false;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();  // fill bytes
        if (marker == std::char_traits<char>::eof()) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
        unsigned char length[2];
        if (!readBytes(in, length, 2)) return false;
        const std::uint32_t bytes = bigEndian(length, 2);
        if (bytes < 2) return false;
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            unsigned char frame[5];  // precision, height, width
            if (bytes < 2 + sizeof frame || !readBytes(in, frame, sizeof frame)) return false;
            height = bigEndian(frame + 1, 2);
            width = bigEndian(frame + 3, 2);
            return true;
        }
        in.seekg(bytes - 2, std::ios::cur);
        if (!in) return false;
    }
    return false;
}

// ---- whole files --------------------------------------------------------------
// What the decoders refuse a file for, or never return from, found without
// decoding: a PNG's chunks must each be there in full with a right CRC, from
// IHDR to the end of the image data, and the header of the chunk after it
// must be there (nothing more after it is read); a JPEG's marker segments
// must be there in full up to the start of the scan (its decoder makes do
// with a cut-off scan).

bool pngWhole(std::istream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(8);  // past the signature, which the header read checked
    bool first = true, data = false;
    unsigned char block[1 << 16];
    for (;;) {
        // The file may not end with its image data: there is always IEND
        // after it, and libpng, short of data, reads on for the next
        // chunk, past the end of a file into the same stale bytes for ever.
        // A chunk's header there stops it.
        unsigned char head[8];
        if (!readBytes(in, head, sizeof head)) return false;
        const bool idat = std::memcmp(head + 4, "IDAT", 4) == 0;
        if (data && !idat) return true;
        const std::uint32_t length = bigEndian(head, 4);
        if (static_cast<std::streamoff>(in.tellg()) + length + 4 > size) return false;
        const bool ihdr = std::memcmp(head + 4, "IHDR", 4) == 0;
        if (first != ihdr) return false;
        first = false;
        data = data || idat;
        std::uint32_t crc = picture::pngCrc(0, head + 4, 4);
        for (std::uint32_t left = length; left > 0;) {
            const std::uint32_t n = std::min<std::uint32_t>(left, sizeof block);
            if (!readBytes(in, block, n)) return false;
            crc = picture::pngCrc(crc, block, n);
            left -= n;
        }
        unsigned char stored[4];
        if (!readBytes(in, stored, 4) || crc != bigEndian(stored, 4)) return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return false;  // and no image data
    }
}

bool jpegWhole(std::istream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(2);  // past the start of image, which the header read checked
    for (;;) {
        if (in.get() != 0xFF) return false;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();
        if (marker == std::char_traits<char>::eof() || marker == 0xD8 || marker == 0xD9) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        unsigned char length[2];
        if (!readBytes(in, length, 2)) return false;
        const std::uint32_t bytes = bigEndian(length, 2);
        if (bytes < 2 || static_cast<std::streamoff>(in.tellg()) + bytes - 2 > size) return false;
        if (marker == 0xDA) return true;
        in.seekg(bytes - 2, std::ios::cur);
        if (!in) return false;
    }
}

}  // namespace

// ---- the checks -------------------------------------------------------------------

namespace picture {

bool readSize(std::istream& in, int& width, int& height) {
    std::uint32_t w = 0, h = 0;
    bool found = pngSize(in, w, h);
    if (!found) {
        in.clear();
        in.seekg(0);
        found = jpegSize(in, w, h);
    }
    // A side of 0 (a JPEG's height given later, in a DNL marker) is not
    // supported by the decoders either; PNG allows at most 2^31 - 1.
    constexpr std::uint32_t kLargest = 0x7fffffff;
    if (!found || w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool looksWhole(std::istream& in) {
    unsigned char magic[2];
    if (!readBytes(in, magic, 2)) return false;
    in.seekg(0);
    if (magic[0] == 0x89) return pngWhole(in);
    if (magic[0] == 0xFF && magic[1] == 0xD8) return jpegWhole(in);
    return false;
}

}  // namespace picture

// ---- the loader's files -------------------------------------------------------------

namespace {

// Files of a picture's size are read whole in one call to the system and
// checked in memory: a stream from the file would ask the system for each
// chunk's place, which in a short headless run cost more than the game.
constexpr std::size_t kReadWhole = std::size_t(16) << 20;

// The bytes of a regular file of at most kReadWhole bytes; false (and `out`
// as it was) when it is not one, or cannot be read.
bool readWhole(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kReadWhole;
    std::string bytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            ok = n >= 0;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (ok) out.swap(bytes);
    return ok;
}

// Bytes in memory as a stream, without the copy std::istringstream makes.
class BytesBuffer : public std::streambuf {
public:
    explicit BytesBuffer(std::string& bytes) {
        setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
    }

protected:
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        const off_type base = dir == std::ios::beg   ? 0
                              : dir == std::ios::cur ? gptr() - eback()
                                                     : egptr() - eback();
        const off_type at = base + off;
        if (at < 0 || at > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return pos_type(at);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode which) override {
        return seekoff(off_type(pos), std::ios::beg, which);
    }
};

}  // namespace

FileAssetLoader::FileAssetLoader(std::vector<std::string> assetDirs) : dirs_(std::move(assetDirs)) {}

std::string FileAssetLoader::resolve(const std::string& file) const {
    namespace fs = std::filesystem;
    if (file.empty()) return {};
    std::error_code ec;
    const fs::path asked(file);
    if (asked.is_absolute()) return fs::is_regular_file(asked, ec) ? file : std::string();
    for (const std::string& dir : dirs_) {
        const fs::path candidate = fs::path(dir) / asked;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

bool FileAssetLoader::readPictureSize(const std::string& path, int& width, int& height) {
    last_ = {};
    if (readWhole(path, last_.bytes)) {
        last_.path = path;
        BytesBuffer buffer(last_.bytes);
        std::istream in(&buffer);
        return picture::readSize(in, width, height);
    }
    std::ifstream in(path, std::ios::binary);
    return in && picture::readSize(in, width, height);
}

bool FileAssetLoader::takeLast(const std::string& path, std::string& out) {
    const bool same = !last_.path.empty() && last_.path == path;
    if (same) out.swap(last_.bytes);
    last_ = {};
    return same;
}

bool FileAssetLoader::looksWhole(const std::string& path) {
    std::string bytes;
    if (takeLast(path, bytes) || readWhole(path, bytes)) {
        BytesBuffer buffer(bytes);
        std::istream in(&buffer);
        return picture::looksWhole(in);
    }
    std::ifstream in(path, std::ios::binary);
    return in && picture::looksWhole(in);
}

bool FileAssetLoader::readFile(const std::string& path, std::string& out) {
    if (takeLast(path, out) || readWhole(path, out)) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

std::string defaultAssetDir() { return VELMORA_ASSET_DIR; }

}  // namespace engine
