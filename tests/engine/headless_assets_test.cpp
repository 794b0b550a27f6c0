// The headless backend's own asset loader, which needs no SDL, against the
// SDL loader the hosts draw with: every line of text is as wide and high as
// SDL2_ttf renders it (so a label's size is the same with or without a
// window), and pictures give their size and their check but no pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless_assets.h"
#include "engine/sdl_assets.h"

namespace {

const std::string kFixtures = VELMORA_TEST_FIXTURES;
const std::string kGameFont = engine::defaultAssetDir() + "/digital-7.ttf";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(HeadlessAssetsTest, EveryLineIsSizedAsSdlTtfRendersIt) {
    engine::headless::HeadlessAssetLoader measured({kFixtures});
    engine::SdlAssetLoader rendered({kFixtures});
    // What the levels write (readings, a pulse, a temperature), spaces,
    // words with kerning pairs, and a line wider than any label.
    std::vector<std::string> texts = {"",
                                      " ",
                                      "  ",
                                      "0",
                                      "7",
                                      "36.8",
                                      "98.6 F",
                                      "99",
                                      "120/80",
                                      "12:30",
                                      "AVATAR",
                                      "Wo To",
                                      "\xC3\xA9t\xC3\xA9"};
    for (int i = 0; i < 130; i += 7) texts.push_back(std::to_string(i));
    texts.push_back(std::string(60, '8'));
    int compared = 0;
    for (const std::string& font : {kGameFont, kDejaVu}) {
        for (float size : {1.0f, 2.4f, 9.0f, 18.0f, 25.5f, 40.0f, 72.0f}) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(font + " " + std::to_string(size) + " '" + text + "'");
                const auto want = rendered.renderText(font, size, text);
                const auto got = measured.renderText(font, size, text);
                ASSERT_EQ(got == nullptr, want == nullptr);
                if (!want) continue;
                EXPECT_EQ(got->width, want->width);
                EXPECT_EQ(got->height, want->height);
                EXPECT_EQ(got->pixels.size(), want->pixels.size());
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 300);
}

TEST(HeadlessAssetsTest, AFontThatCannotBeReadGivesNoLineAsWithSdl) {
    engine::headless::HeadlessAssetLoader measured({kFixtures});
    for (const std::string& font : {kFixtures + "/missing.ttf", kFixtures + "/broken.png"}) {
        SCOPED_TRACE(font);
        EXPECT_EQ(measured.renderText(font, 18, "12"), nullptr);
        EXPECT_EQ(measured.renderText(font, 18, ""), nullptr);
    }
}

TEST(HeadlessAssetsTest, PicturesGiveTheirSizeAndTheirCheckButAreNeverDecoded) {
    engine::headless::HeadlessAssetLoader measured({kFixtures});
    engine::SdlAssetLoader decoded({kFixtures});
    for (const char* file : {"pic_40x30.png", "pic_16x8.jpg", "broken.png", "lying_chunk.png"}) {
        SCOPED_TRACE(file);
        const std::string path = measured.resolve(file);
        ASSERT_EQ(path, decoded.resolve(file));
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        EXPECT_EQ(measured.readPictureSize(path, w1, h1), decoded.readPictureSize(path, w2, h2));
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(h1, h2);
        EXPECT_EQ(measured.looksWhole(path), decoded.looksWhole(path));
        EXPECT_EQ(measured.loadImage(path), nullptr);
    }
}

}  // namespace
