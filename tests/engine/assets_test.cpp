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
