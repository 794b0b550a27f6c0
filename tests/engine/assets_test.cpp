// The SDL asset loader (folder search, RGBA decoding, text rendering, plain
// files) and the engine's asset cache over it.

#include <filesystem>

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
