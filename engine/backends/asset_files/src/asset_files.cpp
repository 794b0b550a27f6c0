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
#include <vector>

#include "png_crc.h"

namespace engine {
namespace {

// ---- where a picture's bytes come from ----------------------------------------------
// The checks read their bytes through one of these two: bytes in memory,
// handed out where they lie (a loader's file, read whole), or a stream (a
// file too large to read whole), copied a piece at a time.

class MemoryBytes {
public:
    explicit MemoryBytes(const std::string& bytes)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}

    // The next n bytes, or nullptr (and nothing taken) when fewer are left.
    const unsigned char* take(std::size_t n) {
        if (n > size_ - at_) return nullptr;
        const unsigned char* p = data_ + at_;
        at_ += n;
        return p;
    }
    int get() { return at_ < size_ ? data_[at_++] : -1; }
    bool skip(std::size_t n) {
        if (n > size_ - at_) return false;
        at_ += n;
        return true;
    }
    void seek(std::size_t to) { at_ = std::min(to, size_); }
    std::uint64_t at() const { return at_; }
    std::uint64_t size() const { return size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class StreamBytes {
public:
    explicit StreamBytes(std::istream& in) : in_(in) {
        in_.seekg(0, std::ios::end);
        const std::streamoff end = in_.tellg();
        size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        in_.seekg(0);
    }

    // What take() hands out lies in a piece of memory of its own, valid to
    // the next call.
    const unsigned char* take(std::size_t n) {
        piece_.resize(n);
        if (!in_.read(reinterpret_cast<char*>(piece_.data()), static_cast<std::streamsize>(n)))
            return nullptr;
        return piece_.data();
    }
    int get() {
        const int c = in_.get();
        return c == std::char_traits<char>::eof() ? -1 : c;
    }
    bool skip(std::size_t n) {
        in_.seekg(static_cast<std::streamoff>(n), std::ios::cur);
        return static_cast<bool>(in_);
    }
    void seek(std::size_t to) {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(to));
    }
    std::uint64_t at() const { return static_cast<std::uint64_t>(in_.tellg()); }
    std::uint64_t size() const { return size_; }

private:
    std::istream& in_;
    std::uint64_t size_ = 0;
    std::vector<unsigned char> piece_;
};

// ---- picture headers ------------------------------------------------------------
// Only the few bytes that give the size are read, so a header that asks for
// gigabytes costs nothing before it is refused.

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The signature, then IHDR, which must be the first chunk.
template <class Bytes>
bool pngSize(Bytes& in, std::uint32_t& width, std::uint32_t& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const unsigned char* head = in.take(24);
    if (!head) return false;
    if (std::memcmp(head, kSignature, 8) != 0 || bigEndian(head + 8, 4) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian(head + 16, 4);
    height = bigEndian(head + 20, 4);
    return true;
}

// Start of image, then marker segments up to the first start of frame, whose
// lengths are skipped; the scan data never comes before it.
template <class Bytes>
bool jpegSize(Bytes& in, std::uint32_t& width, std::uint32_t& height) {
    const unsigned char* soi = in.take(2);
    if (!soi || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    constexpr int kMaxSegments = 1024;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        if (in.get() != 0xFF) return false;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();  // fill bytes
        if (marker < 0) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
        const unsigned char* length = in.take(2);
        if (!length) return false;
        const std::uint32_t bytes = bigEndian(length, 2);
        if (bytes < 2) return false;
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            constexpr std::uint32_t kFrame = 5;  // precision, height, width
            const unsigned char* frame = bytes < 2 + kFrame ? nullptr : in.take(kFrame);
            if (!frame) return false;
            height = bigEndian(frame + 1, 2);
            width = bigEndian(frame + 3, 2);
            return true;
        }
        if (!in.skip(bytes - 2)) return false;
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

template <class Bytes>
bool pngWhole(Bytes& in) {
    in.seek(8);  // past the signature, which the header read checked
    bool first = true, data = false;
    constexpr std::uint32_t kPiece = 1 << 16;
    for (;;) {
        // The file may not end with its image data: there is always IEND
        // after it, and libpng, short of data, reads on for the next
        // chunk, past the end of a file into the same stale bytes for ever.
        // A chunk's header there stops it.
        const unsigned char* h = in.take(8);
        if (!h) return false;
        unsigned char head[8];
        std::memcpy(head, h, sizeof head);
        const bool idat = std::memcmp(head + 4, "IDAT", 4) == 0;
        if (data && !idat) return true;
        const std::uint32_t length = bigEndian(head, 4);
        if (in.at() + length + 4 > in.size()) return false;
        const bool ihdr = std::memcmp(head + 4, "IHDR", 4) == 0;
        if (first != ihdr) return false;
        first = false;
        data = data || idat;
        std::uint32_t crc = picture::pngCrc(0, head + 4, 4);
        for (std::uint32_t left = length; left > 0;) {
            const std::uint32_t n = std::min(left, kPiece);
            const unsigned char* piece = in.take(n);
            if (!piece) return false;
            crc = picture::pngCrc(crc, piece, n);
            left -= n;
        }
        const unsigned char* stored = in.take(4);
        if (!stored || crc != bigEndian(stored, 4)) return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return false;  // and no image data
    }
}

template <class Bytes>
bool jpegWhole(Bytes& in) {
    in.seek(2);  // past the start of image, which the header read checked
    for (;;) {
        if (in.get() != 0xFF) return false;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();
        if (marker < 0 || marker == 0xD8 || marker == 0xD9) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const unsigned char* length = in.take(2);
        if (!length) return false;
        const std::uint32_t bytes = bigEndian(length, 2);
        if (bytes < 2 || in.at() + bytes - 2 > in.size()) return false;
        if (marker == 0xDA) return true;
        if (!in.skip(bytes - 2)) return false;
    }
}

template <class Bytes>
bool readSizeOf(Bytes& in, int& width, int& height) {
    std::uint32_t w = 0, h = 0;
    bool found = pngSize(in, w, h);
    if (!found) {
        in.seek(0);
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

template <class Bytes>
bool looksWholeOf(Bytes& in) {
    const unsigned char* magic = in.take(2);
    if (!magic) return false;
    const bool png = magic[0] == 0x89, jpeg = magic[0] == 0xFF && magic[1] == 0xD8;
    if (png) return pngWhole(in);
    if (jpeg) return jpegWhole(in);
    return false;
}

}  // namespace

// ---- the checks -------------------------------------------------------------------

namespace picture {

bool readSize(std::istream& in, int& width, int& height) {
    StreamBytes bytes(in);
    return readSizeOf(bytes, width, height);
}

bool readSize(const std::string& bytes, int& width, int& height) {
    MemoryBytes in(bytes);
    return readSizeOf(in, width, height);
}

bool looksWhole(std::istream& in) {
    StreamBytes bytes(in);
    return looksWholeOf(bytes);
}

bool looksWhole(const std::string& bytes) {
    MemoryBytes in(bytes);
    return looksWholeOf(in);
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
        return picture::readSize(last_.bytes, width, height);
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
    if (takeLast(path, bytes) || readWhole(path, bytes)) return picture::looksWhole(bytes);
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
