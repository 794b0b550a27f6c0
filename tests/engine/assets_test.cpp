// The SDL asset loader (folder search, RGBA decoding, text rendering, plain
// files) and the engine's asset cache over it.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "node_test_support.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::kFixtureDir;
using velmora_test::kFont;
using velmora_test::kFontDir;

namespace {

const std::string kSecondDir = kFixtureDir + "/second";

TEST(SdlAssetLoaderTest, ResolvesThroughTheFoldersInOrder) {
    SdlAssetLoader loader({kFixtureDir, kSecondDir});
    struct Case {
        const char* name;
        std::string file;
        std::string path;
    };
    const Case kCases[] = {
        {"in both folders: the first wins", "pic_40x30.png", kFixtureDir + "/pic_40x30.png"},
        {"only in the second folder", "only_second.png", kSecondDir + "/only_second.png"},
        {"in a sub-folder of the first", "second/only_second.png", kFixtureDir + "/second/only_second.png"},
        {"nowhere", "missing.png", ""},
        {"a folder is not a file", "second", ""},
        {"an empty name", "", ""},
        {"an absolute path that exists", kSecondDir + "/pic_40x30.png", kSecondDir + "/pic_40x30.png"},
        {"an absolute path that does not", "/nonexistent/pic.png", ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(loader.resolve(c.file), c.path) << c.name;

    SdlAssetLoader reversed({kSecondDir, kFixtureDir});
    EXPECT_EQ(reversed.resolve("pic_40x30.png"), kSecondDir + "/pic_40x30.png");
}

TEST(SdlAssetLoaderTest, PicturesDecodeToStraightRgbaBytesTopRowFirst) {
    SdlAssetLoader loader({kFixtureDir});
    const auto img = loader.loadImage(loader.resolve("two_pixels.png"));
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width, 2);
    ASSERT_EQ(img->height, 1);
    const std::vector<std::uint8_t> kExpected = {255, 0, 0, 255, 0, 0, 255, 127};
    EXPECT_EQ(img->pixels, kExpected);

    const auto jpg = loader.loadImage(loader.resolve("pic_16x8.jpg"));
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->width, 16);
    EXPECT_EQ(jpg->height, 8);
    ASSERT_EQ(jpg->pixels.size(), 16u * 8u * 4u);
    EXPECT_LT(jpg->pixels[0], 40);   // red
    EXPECT_GT(jpg->pixels[1], 160);  // green
    EXPECT_EQ(jpg->pixels[3], 255);  // opaque
}

TEST(SdlAssetLoaderTest, UndecodablePictureGivesNothing) {
    SdlAssetLoader loader({kFixtureDir});
    EXPECT_EQ(loader.loadImage(loader.resolve("broken.png")), nullptr);
    EXPECT_EQ(loader.loadImage(kFixtureDir + "/missing.png"), nullptr);
}

TEST(SdlAssetLoaderTest, APictureWhoseChunkClaimsMoreThanTheFileHoldsIsRefusedBeforeItIsDecoded) {
    // Left to the decoder this never returns, so a fault here shows as this
    // test's timeout (tests/engine/CMakeLists.txt).
    SdlAssetLoader loader({kFixtureDir});
    EXPECT_EQ(loader.loadImage(loader.resolve("lying_chunk.png")), nullptr);
    std::ifstream in(kFixtureDir + "/lying_chunk.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 241u);
    EXPECT_EQ(picture::decode(bytes), nullptr);
    // The same file with the chunk's true length (6, at byte 33) is a
    // picture like any other: it is the lie that is refused.
    bytes.replace(33, 4, std::string("\0\0\0\6", 4));
    const std::shared_ptr<Image> honest = picture::decode(bytes);
    ASSERT_NE(honest, nullptr);
    EXPECT_EQ(honest->width, 32);
    EXPECT_EQ(honest->height, 32);
}

struct HeaderCase {
    const char* file;
    bool readable;
    int width, height;
};

// clang-format off
const HeaderCase kHeaders[] = {
    {"pic_40x30.png",            true,  40,    30},
    {"pic_16x8.jpg",             true,  16,    8},
    {"progressive_16x8.jpg",     true,  16,    8},      // a comment segment, then SOF2
    {"side_4097x1.png",          true,  4097,  1},
    {"huge_20000x20000.png",     true,  20000, 20000},  // one row of data behind the header
    {"huge_20000x20000.jpg",     true,  20000, 20000},
    {"lying_chunk.png",          true,  32,    32},     // its header is honest; its second chunk is not
    {"broken.png",               false, 0,     0},
    {"gravity.plist",            false, 0,     0},
    {"missing.png",              false, 0,     0},
};
// clang-format on

TEST(SdlAssetLoaderTest, APicturesSizeIsReadFromItsHeaderAlone) {
    SdlAssetLoader loader({kFixtureDir});
    for (const HeaderCase& c : kHeaders) {
        int w = -1, h = -1;
        EXPECT_EQ(loader.readPictureSize(kFixtureDir + "/" + c.file, w, h), c.readable) << c.file;
        if (c.readable) {
            EXPECT_EQ(w, c.width) << c.file;
            EXPECT_EQ(h, c.height) << c.file;
        }
    }
}

TEST(SdlAssetLoaderTest, APictureLargerThanTheBoundIsNotDecoded) {
    SdlAssetLoader loader({kFixtureDir});
    for (const char* file :
         {"huge_20000x20000.png", "huge_20000x20000.jpg", "side_4097x1.png", "side_1x4097.png"})
        EXPECT_EQ(loader.loadImage(loader.resolve(file)), nullptr) << file;
    const auto progressive = loader.loadImage(loader.resolve("progressive_16x8.jpg"));
    ASSERT_NE(progressive, nullptr);
    EXPECT_EQ(progressive->width, 16);
}

TEST(SdlAssetLoaderTest, TextRendersAtTheFontHeightAndEmptyTextHasNoWidth) {
    SdlAssetLoader loader({kFontDir});
    const std::string font = loader.resolve(kFont);
    ASSERT_FALSE(font.empty()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    const auto small = loader.renderText(font, 20, "Play");
    const auto big = loader.renderText(font, 40, "Play");
    const auto empty = loader.renderText(font, 20, "");
    ASSERT_TRUE(small && big && empty);
    EXPECT_GT(small->width, 0);
    EXPECT_GT(big->width, small->width);
    EXPECT_GT(big->height, small->height);
    EXPECT_EQ(empty->width, 0);
    EXPECT_EQ(empty->height, small->height);
    EXPECT_EQ(small->pixels.size(), static_cast<std::size_t>(small->width * small->height * 4));
    EXPECT_EQ(loader.renderText(kFixtureDir + "/broken.png", 20, "Play"), nullptr);
}

TEST(SdlAssetLoaderTest, ReadsWholeFiles) {
    SdlAssetLoader loader({kFixtureDir});
    std::string text;
    ASSERT_TRUE(loader.readFile(loader.resolve("gravity.plist"), text));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("</plist>"), std::string::npos);
    std::string untouched = "kept";
    EXPECT_FALSE(loader.readFile(kFixtureDir + "/missing.plist", untouched));
    EXPECT_EQ(untouched, "kept");
}

TEST(SdlAssetLoaderTest, DefaultAssetFolderIsTheSourceTreesAssets) {
    const std::filesystem::path dir = defaultAssetDir();
    EXPECT_EQ(dir.filename(), "assets");
    EXPECT_TRUE(std::filesystem::exists(dir.parent_path() / "engine" / "include" / "engine" / "assets.h"));
}

// ---- the cache --------------------------------------------------------------

TEST_F(EngineTest, PicturesAreDecodedOnceAndSharedUntilTheCacheIsCleared) {
    const ImagePtr a = loadPicture("pic_40x30.png");
    EXPECT_EQ(loadPicture("pic_40x30.png"), a);
    EXPECT_EQ(a->file, "pic_40x30.png");
    clearAssetCache();
    const ImagePtr b = loadPicture("pic_40x30.png");
    EXPECT_NE(b, a);
    EXPECT_EQ(b->width, a->width);
    EXPECT_EQ(b->pixels, a->pixels);
}

struct SizeCase {
    const char* file;
    int width, height;  // what is shown
    bool refused;
};

// clang-format off
const SizeCase kSizes[] = {
    {"side_4096x1.png",      4096, 1,    false},
    {"side_1x4096.png",      1,    4096, false},
    {"side_4097x1.png",      64,   64,   true},
    {"side_1x4097.png",      64,   64,   true},
    {"huge_20000x20000.png", 64,   64,   true},
    {"huge_20000x20000.jpg", 64,   64,   true},
};
// clang-format on

TEST_F(EngineTest, APictureOverTheSizeBoundShowsThePlaceholderWithOneLogLineGivingItsSize) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.file);
        logger.lines.clear();
        const ImagePtr img = loadPicture(c.file);
        EXPECT_EQ(img->placeholder, c.refused);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        if (!c.refused) {
            EXPECT_TRUE(logger.lines.empty()) << logger.lines[0];
            continue;
        }
        ASSERT_EQ(logger.lines.size(), 1u);
        EXPECT_NE(logger.lines[0].find(std::string("\"") + c.file + "\""), std::string::npos)
            << logger.lines[0];
        EXPECT_NE(logger.lines[0].find("more than 4096 on a side"), std::string::npos) << logger.lines[0];
    }
}

// ---- pictures decoded at their first draw ---------------------------------------

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t pngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Damaged copies of the fixtures, made in a folder of their own: pic_40x30.png
// has its IDAT chunk (12 bytes of data) at byte 143, IEND at 265; the JPEG's
// scan starts at byte 267.
class DamagedPictures : public EngineTest {
protected:
    static std::string dir() {
        static const std::string d = [] {
            namespace fs = std::filesystem;
            const fs::path folder =
                fs::temp_directory_path() / ("velmora-damaged-" + std::to_string(::getpid()));
            fs::create_directories(folder);
            const std::string png = readAll(kFixtureDir + "/pic_40x30.png");
            const std::string jpg = readAll(kFixtureDir + "/pic_16x8.jpg");
            auto write = [&folder](const char* name, const std::string& bytes) {
                std::ofstream(folder / name, std::ios::binary) << bytes;
            };
            write("cut.png", png.substr(0, 150));
            write("no_end.png", png.substr(0, 265));
            write("ends_after_data.png", png.substr(0, 167));
            std::string textFlipped = png;
            textFlipped[167 + 8 + 3] = static_cast<char>(textFlipped[167 + 8 + 3] ^ 0x20);
            write("bad_crc_after_data.png", textFlipped);
            std::string flipped = png;
            flipped[143 + 8 + 5] = static_cast<char>(flipped[143 + 8 + 5] ^ 0x20);
            write("bad_crc.png", flipped);
            // The deflate stream's header made invalid, with the CRC made right.
            std::string badData = png;
            badData[143 + 8] = 0;
            badData[143 + 9] = 0;
            const std::uint32_t crc = pngCrc(badData.substr(143 + 4, 4 + 12));
            for (int i = 0; i < 4; ++i) badData[143 + 8 + 12 + i] = static_cast<char>(crc >> (24 - 8 * i));
            write("bad_data.png", badData);
            write("cut_before_scan.jpg", jpg.substr(0, 200));
            write("cut_in_scan_header.jpg", jpg.substr(0, 270));
            write("cut_in_scan.jpg", jpg.substr(0, 284));
            write("no_end.jpg", jpg.substr(0, jpg.size() - 2));
            return folder.string();
        }();
        return d;
    }
    ImagePtr load(const std::string& file, PictureDecoding mode) {
        setPictureDecoding(mode);
        clearAssetCache();
        const ImagePtr img = loadPicture(file);
        setPictureDecoding(PictureDecoding::AtLoad);
        return img;
    }
};

struct DecodingCase {
    const char* file;  // in the fixtures, or in the damaged copies' folder
    bool damaged;
    bool refusedWhenLoaded;  // with pixels or without
};

// clang-format off
const DecodingCase kDecoding[] = {
    {"pic_40x30.png",           false, false},
    {"pic_16x8.jpg",            false, false},
    {"progressive_16x8.jpg",    false, false},
    {"missing.png",             false, true},
    {"broken.png",              false, true},    // no picture header at all
    {"side_4097x1.png",         false, true},    // over the size bound
    // 241 bytes, 32 x 32, whose second chunk (bKGD) claims 4096 bytes: the
    // decoder, left to it, reads the same stale bytes for ever.
    {"lying_chunk.png",         false, true},
    // 116 bytes, 1 x 4096, its image data short and its last chunk an empty
    // IDAT, with no IEND: libpng read that chunk's stale header for ever.
    {"short_data_no_end.png",   false, true},
    {"cut.png",                 true,  true},
    {"no_end.png",              true,  false},   // nothing after the next chunk's header is read
    // Cut right after its image data: short of data, libpng would read past
    // the end for ever (short_data_no_end.png above).
    {"ends_after_data.png",     true,  true},
    {"bad_crc_after_data.png",  true,  false},
    {"bad_crc.png",             true,  true},
    {"cut_before_scan.jpg",     true,  true},
    {"cut_in_scan_header.jpg",  true,  true},
    {"cut_in_scan.jpg",         true,  false},   // the decoder makes do with the scan it has
    {"no_end.jpg",              true,  false},
};
// clang-format on

TEST_F(DamagedPictures, WithoutPixelsAPictureIsRefusedWhenLoadedExactlyWhenItIsWithThem) {
    for (const DecodingCase& c : kDecoding) {
        SCOPED_TRACE(c.file);
        const std::string file = c.damaged ? dir() + "/" + c.file : c.file;
        logger.lines.clear();
        setAssetLoader(&loader);  // a new loader reports a bad file again
        const ImagePtr decoded = load(file, PictureDecoding::AtLoad);
        EXPECT_EQ(decoded->placeholder, c.refusedWhenLoaded);
        EXPECT_EQ(logger.lines.size(), c.refusedWhenLoaded ? 1u : 0u);

        logger.lines.clear();
        setAssetLoader(&loader);  // a new loader reports a bad file again
        const ImagePtr sized = load(file, PictureDecoding::OnFirstDraw);
        EXPECT_EQ(sized->placeholder, c.refusedWhenLoaded);
        EXPECT_EQ(logger.lines.size(), c.refusedWhenLoaded ? 1u : 0u);
        EXPECT_EQ(sized->width, decoded->width);
        EXPECT_EQ(sized->height, decoded->height);
        EXPECT_EQ(sized->pending, !c.refusedWhenLoaded);
        if (sized->pending) {
            EXPECT_TRUE(sized->pixels.empty()) << "nothing decoded before the first draw";
        }

        // The first draw's pixels are those decoding at load gives.
        EXPECT_EQ(picturePixels(sized), decoded->pixels);
        EXPECT_FALSE(sized->pending);
        EXPECT_EQ(logger.lines.size(), c.refusedWhenLoaded ? 1u : 0u) << "no second line";
    }
}

TEST_F(DamagedPictures, ADataFaultOnlyTheDecoderFindsIsReportedAtTheFirstDraw) {
    // Whole chunks with right CRCs around a deflate stream that does not
    // inflate: refused when decoded at load; without pixels, the size stands
    // and the first draw gives the line and the placeholder's squares.
    const std::string file = dir() + "/bad_data.png";
    const ImagePtr decoded = load(file, PictureDecoding::AtLoad);
    EXPECT_TRUE(decoded->placeholder);
    setAssetLoader(&loader);
    logger.lines.clear();
    const ImagePtr sized = load(file, PictureDecoding::OnFirstDraw);
    EXPECT_TRUE(logger.lines.empty());
    EXPECT_EQ(sized->width, 40);
    EXPECT_EQ(sized->height, 30);
    const std::vector<std::uint8_t>& pixels = picturePixels(sized);
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_NE(logger.lines[0].find("bad_data.png"), std::string::npos) << logger.lines[0];
    EXPECT_TRUE(sized->placeholder);
    ASSERT_EQ(pixels.size(), 40u * 30u * 4u);
    const std::vector<std::uint8_t> kMagenta = {255, 0, 255, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4), kMagenta);
    picturePixels(sized);
    EXPECT_EQ(logger.lines.size(), 1u);
}

TEST_F(EngineTest, RenderedTextIsCachedByFontSizeAndText) {
    const ImagePtr a = loadText(kFont, 24, "Home");
    EXPECT_EQ(loadText(kFont, 24, "Home"), a);
    EXPECT_NE(loadText(kFont, 25, "Home"), a);
    EXPECT_NE(loadText(kFont, 24, "Homes"), a);
}

TEST_F(EngineTest, ANewLoaderReportsABadFileAgain) {
    loadPicture("missing.png");
    loadPicture("missing.png");
    EXPECT_EQ(logger.countMentioning("missing.png"), 1u);
    SdlAssetLoader other({kFixtureDir});
    setAssetLoader(&other);
    loadPicture("missing.png");
    EXPECT_EQ(logger.countMentioning("missing.png"), 2u);
    EXPECT_FALSE(loadPicture("pic_12x20.png")->placeholder);
    setAssetLoader(&loader);
}

}  // namespace
