// Sprites, labels and the bar progress timer: sizes from the real pictures
// and fonts, placeholders for bad files, and the revealed part of a bar.

#include <SDL_ttf.h>

#include "node_test_support.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::kFont;
using velmora_test::kFontDir;
using velmora_test::kTol;

namespace {

// ---- sprites ----------------------------------------------------------------

TEST_F(EngineTest, SpriteTakesItsPictureSizeAndIsCentredOnItsPosition) {
    Sprite* s = Sprite::create("pic_40x30.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(s->getImage()->placeholder);
    EXPECT_EQ(s->getTextureFile(), "pic_40x30.png");
    s->setPosition(100, 100);
    // The box origin is the lower-left corner. With the anchor in the middle, half the size lies
    // on each side of the position: 100 - 40/2 = 80 and 100 - 30/2 = 85.
    EXPECT_EQ(s->getBoundingBox().origin, Vec2(80, 85));
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(EngineTest, ChangingThePictureResizesTheSprite) {
    struct Change {
        const char* file;
        Size size;
    };
    // One sprite goes through these in order, so each row also proves that nothing of the size
    // before it is left over. The last row names a file that cannot be loaded and must take the
    // placeholder's size.
    const Change kChanges[] = {
        {"pic_12x20.png", {12, 20}},
        {"pic_16x8.jpg", {16, 8}},
        {"pic_40x30.png", {40, 30}},
        {"nowhere.png", kPlaceholderSize},
    };
    Sprite* s = Sprite::create("pic_40x30.png");
    s->setPosition(200, 200);
    s->setScale(2);
    for (const Change& c : kChanges) {
        s->setTexture(c.file);
        EXPECT_EQ(s->getContentSize(), c.size) << c.file;
        // The name asked for is kept even when the picture behind it is a placeholder.
        EXPECT_EQ(s->getTextureFile(), c.file);
        const Rect box = s->getBoundingBox();
        // The box follows the new size times the scale: the 12 wide picture gives 24, from 188 to
        // 212. Its middle stays at 200 because the anchor is a fraction of the size, not a fixed
        // number of points.
        EXPECT_NEAR(box.size.width, c.size.width * 2, kTol) << c.file;
        EXPECT_NEAR(box.getMidX(), 200, kTol) << c.file;
    }
}

TEST_F(EngineTest, FlippingChangesNeitherSizeNorBoundingBox) {
    Sprite* s = Sprite::create("pic_40x30.png");
    s->setPosition(50, 60);
    // Taken by value before the flips, so it still holds the old box when the two are compared.
    const Rect before = s->getBoundingBox();
    s->setFlippedX(true);
    s->setFlippedY(true);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_TRUE(s->isFlippedY());
    EXPECT_EQ(s->getBoundingBox().origin, before.origin);
    EXPECT_EQ(s->getBoundingBox().size, before.size);
}

// A file that cannot be shown, and a piece of the reason its log line has to contain.
struct BadPicture {
    const char* file;
    const char* why;
};

const BadPicture kBadPictures[] = {
    {"does_not_exist.png", "file not found"},
    {"broken.png", "not a readable"},
};

TEST_F(EngineTest, BadPictureGivesAPlaceholderAndExactlyOneLogLineEvenWhenAskedAgain) {
    for (const BadPicture& bad : kBadPictures) {
        // The same bad file is reached in three ways: two separate creates and a change on a
        // sprite that already had a good picture. All three must end on the placeholder, yet the
        // failure is logged for the first request only.
        Sprite* first = Sprite::create(bad.file);
        Sprite* second = Sprite::create(bad.file);
        Sprite* third = Sprite::create("pic_40x30.png");
        third->setTexture(bad.file);
        for (Sprite* s : {first, second, third}) {
            EXPECT_EQ(s->getContentSize(), kPlaceholderSize) << bad.file;
            EXPECT_TRUE(s->getImage()->placeholder) << bad.file;
            EXPECT_EQ(s->getImage()->file, bad.file);
        }
        EXPECT_EQ(logger.countMentioning(bad.file), 1u) << bad.file;
        EXPECT_EQ(logger.countMentioning(bad.why), 1u) << bad.file;
    }
    // One line per row of the table, so loading the good picture for the third sprite must add
    // none.
    EXPECT_EQ(logger.lines.size(), std::size(kBadPictures));
    // Searching backwards from index 0 can match only at the very start of the line, so this
    // checks that the line begins with the prefix.
    for (const std::string& line : logger.lines) EXPECT_EQ(line.rfind("assets: ", 0), 0u) << line;
}

TEST_F(EngineTest, PlaceholderIsAnOpaqueMagentaChecker) {
    const ImagePtr img = loadPicture("does_not_exist.png");
    // Four bytes per pixel. This is an ASSERT because the loop reads p[0] to p[3] at each step and
    // would run past the end of a shorter buffer.
    ASSERT_EQ(img->pixels.size(), static_cast<std::size_t>(img->width * img->height * 4));
    std::size_t magenta = 0, opaque = 0;
    for (std::size_t i = 0; i < img->pixels.size(); i += 4) {
        const std::uint8_t* p = &img->pixels[i];
        magenta += (p[0] == 255 && p[1] == 0 && p[2] == 255) ? 1 : 0;
        opaque += p[3] == 255 ? 1 : 0;
    }
    const std::size_t total = img->pixels.size() / 4;
    EXPECT_EQ(opaque, total);
    // The bounds are loose on purpose of the tile size: more than a quarter of the pixels must be
    // magenta, but the exact share is left open.
    EXPECT_GT(magenta, total / 4);
    EXPECT_LT(magenta, total);  // a checker, not a flat colour
}

TEST_F(EngineTest, WithoutALoaderEveryPictureIsAPlaceholder) {
    // Without a loader a picture that loads in the other tests must fall back in the same way as a
    // missing one, with one log line and no crash.
    setAssetLoader(nullptr);
    Sprite* s = Sprite::create("pic_40x30.png");
    EXPECT_EQ(s->getContentSize(), kPlaceholderSize);
    EXPECT_TRUE(s->getImage()->placeholder);
    EXPECT_EQ(logger.countMentioning("pic_40x30.png"), 1u);
}

// ---- labels -----------------------------------------------------------------

// The size SDL_ttf itself gives for the text, independent of the engine.
Size ttfSize(const std::string& text, int pointSize) {
    // SDL_ttf counts its initialisations, so this call and the TTF_Quit below form a pair that
    // leaves the engine's own use of the library running.
    EXPECT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((kFontDir + "/" + kFont).c_str(), pointSize);
    EXPECT_NE(font, nullptr) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    int w = 0, h = 0;
    // The function returns a value, so it cannot use ASSERT, and execution goes on after a failed
    // EXPECT. A font that did not open therefore has to be skipped here, and the result is then 0
    // x 0.
    if (font) {
        if (text.empty()) {
            // An empty text has no width but still takes up one line, so its height is that of the
            // font.
            h = TTF_FontHeight(font);
        } else {
            TTF_SizeUTF8(font, text.c_str(), &w, &h);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return Size(static_cast<float>(w), static_cast<float>(h));
}

TEST_F(EngineTest, LabelSizeComesFromTheFontsRealMetrics) {
    struct Text {
        const char* text;
        int size;
    };
    // The same text at two sizes shows that the size counts. Four narrow and four wide letters
    // show that the width comes from the glyphs and not from the number of characters.
    const Text kTexts[] = {
        {"Level 1", 24}, {"Level 1", 48}, {"iiii", 24}, {"WWWW", 24}, {"Vec2(384,600)", 30}};
    for (const Text& t : kTexts) {
        Label* l = Label::createWithTTF(t.text, kFont, static_cast<float>(t.size));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getContentSize(), ttfSize(t.text, t.size)) << t.text << " at " << t.size;
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FALSE(l->getImage()->placeholder);
    }
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(EngineTest, SettingTheStringRendersTheNewText) {
    Label* l = Label::createWithTTF("1", kFont, 32);
    // A copy, since the label's own size changes with the next setString.
    const Size one = l->getContentSize();
    l->setString("1000000");
    EXPECT_EQ(l->getString(), "1000000");
    EXPECT_EQ(l->getContentSize(), ttfSize("1000000", 32));
    EXPECT_GT(l->getContentSize().width, one.width);
    l->setString("");
    // Emptying the label must not collapse it: the width goes to 0 but the line height of the 32
    // point font stays.
    EXPECT_EQ(l->getContentSize(), ttfSize("", 32));
    EXPECT_GT(l->getContentSize().height, 0);
}

TEST_F(EngineTest, LabelGlyphsAreWhiteSoTheColourCanTintThem) {
    Label* l = Label::createWithTTF("H", kFont, 40);
    const ImagePtr& img = l->getImage();
    std::size_t inked = 0;
    for (std::size_t i = 0; i < img->pixels.size(); i += 4) {
        // Only fully opaque pixels are checked, which leaves out the partly transparent ones at
        // the smoothed edges of the letter.
        if (img->pixels[i + 3] == 255) {
            ++inked;
            EXPECT_EQ(img->pixels[i], 255);
            EXPECT_EQ(img->pixels[i + 1], 255);
            EXPECT_EQ(img->pixels[i + 2], 255);
        }
    }
    // Without this the test would pass on a picture with no opaque pixel at all.
    EXPECT_GT(inked, 0u);
    l->setTextColor(Color4B{10, 20, 30, 255});
    // getColor has three channels, so the alpha given to setTextColor does not show up here.
    EXPECT_EQ(l->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(EngineTest, MissingFontGivesAnEmptyLineOfTheFontSizeAndOneLogLine) {
    Label* a = Label::createWithTTF("Hello", "no_such_font.ttf", 30);
    Label* b = Label::createWithTTF("Other", "no_such_font.ttf", 30);
    for (Label* l : {a, b}) {
        // With no font there is nothing to measure: the width is 0 whatever the text, and the
        // height is the 30 asked for. Two different texts give the same size.
        EXPECT_EQ(l->getContentSize(), Size(0, 30));
        EXPECT_TRUE(l->getImage()->placeholder);
    }
    // Both labels name the same missing font, and only the first failure is logged.
    EXPECT_EQ(logger.countMentioning("no_such_font.ttf"), 1u);
}

// ---- progress timer ---------------------------------------------------------

struct BarCase {
    const char* name;
    // A fraction of the picture's size: {1, 0} is the right edge and {.5, .5} the centre.
    Vec2 midpoint;
    // Says which axes the percentage shrinks. An axis with 0 stays at its full extent.
    Vec2 rate;
    float percentage;
    Rect revealed;  // of a 100 x 20 picture
};

// Each expected part is centred on the midpoint and then pushed back inside the picture. In the
// last row 40% of 100 is 40 wide around x = 90, which would be 70 to 110, so it moves to 60 to
// 100. Filling from the left edge works the same way: 50 wide around 0 becomes 0 to 50.
const BarCase kBarCases[] = {
    {"fills from the left", {0, 0}, {1, 0}, 50, {0, 0, 50, 20}},
    {"fills from the right", {1, 0}, {1, 0}, 25, {75, 0, 25, 20}},
    {"fills outwards from the middle", {.5f, .5f}, {1, 0}, 50, {25, 0, 50, 20}},
    {"fills upwards at full width", {0, 0}, {0, 1}, 30, {0, 0, 100, 6}},
    {"grows both ways from the centre", {.5f, .5f}, {1, 1}, 50, {25, 5, 50, 10}},
    {"empty at 0", {0, 0}, {1, 0}, 0, {0, 0, 0, 20}},
    {"full at 100", {0, 0}, {1, 0}, 100, {0, 0, 100, 20}},
    {"above 100 is clamped to full", {0, 0}, {1, 0}, 150, {0, 0, 100, 20}},
    {"below 0 is clamped to empty", {0, 0}, {1, 0}, -10, {0, 0, 0, 20}},
    {"a midpoint near an edge stays inside the picture", {.9f, 0}, {1, 0}, 40, {60, 0, 40, 20}},
};

TEST_F(EngineTest, BarRevealsFromItsMidpointAlongItsChangeRate) {
    Sprite* picture = Sprite::create("pic_40x30.png");
    for (const BarCase& c : kBarCases) {
        ProgressTimer* bar = ProgressTimer::create(picture);
        ASSERT_NE(bar, nullptr);
        // On the first pass the bar is created while its picture is still 40 x 30, so the expected
        // parts hold only if the bar goes by the picture's size after this change.
        picture->setContentSize(Size(100, 20));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        // The rows with 150 and -10 need this: the stored percentage itself is clamped, not just
        // the part drawn from it.
        EXPECT_GE(bar->getPercentage(), 0.0f);
        EXPECT_LE(bar->getPercentage(), 100.0f);
        const Rect r = bar->getRevealedRect();
        EXPECT_NEAR(r.getMinX(), c.revealed.getMinX(), kTol) << c.name;
        EXPECT_NEAR(r.getMinY(), c.revealed.getMinY(), kTol) << c.name;
        EXPECT_NEAR(r.size.width, c.revealed.size.width, kTol) << c.name;
        EXPECT_NEAR(r.size.height, c.revealed.size.height, kTol) << c.name;
    }
}

TEST_F(EngineTest, ProgressTimerHasItsPicturesSizeAndIsCentred) {
    Sprite* picture = Sprite::create("pic_12x20.png");
    ProgressTimer* bar = ProgressTimer::create(picture);
    EXPECT_EQ(bar->getSprite(), picture);
    EXPECT_EQ(bar->getContentSize(), Size(12, 20));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(bar->getPercentage(), 0.0f);
}

}  // namespace
