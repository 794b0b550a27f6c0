// The software renderer's own blending (engine/sdl_blend.h) against SDL's
// blitters and triangle filler on the same pixels: every pixel must come
// out the same, to the last bit, for random pictures, targets and tints.
// And the pieces it splits a picture into (engine::sdl::piecesOf).

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/sdl_blend.h"
#include "engine/sdl_renderer.h"

namespace {

namespace blend = engine::sdl::blend;

// Pixels with every kind of alpha: clear, opaque and in between.
std::vector<Uint32> randomPixels(std::mt19937& rng, std::size_t n) {
    // Roughly a quarter of the pixels come out clear, a quarter opaque and half with whatever
    // alpha was drawn. Clear ones keep their random colour, which shows up a blend that lets the
    // colour of an invisible pixel through.
    std::vector<Uint32> out(n);
    for (Uint32& p : out) {
        p = rng();
        switch (rng() % 4) {
            case 0:
                p &= 0x00ffffffu;
                break;
            case 1:
                p |= 0xff000000u;
                break;
            default:
                break;
        }
    }
    return out;
}

// `src` as a surface of `format`, blitted by SDL onto `dst` (ARGB) with
// blending and the tint; the target's pixels after it.
std::vector<Uint32> blittedBySdl(const std::vector<Uint32>& src, Uint32 format, std::vector<Uint32> dst,
                                 int w, int h, SDL_Color tint) {
    // Both surfaces borrow the vectors' memory and copy nothing. The blit therefore writes
    // straight into `dst`, which is this function's own copy, and freeing the surfaces leaves the
    // pixels alone. The const_cast is for SDL's parameter type; the blit only reads its source.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(src.data()), w, h, 32, w * 4, format);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(from, tint.a);
    EXPECT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return dst;
}

// Adds the difference in length to the count of unequal words, so vectors of different sizes never
// compare as the same: lengths 5 and 3 with equal beginnings give 2.
std::size_t differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// The same picture in ARGB words (from RGBA bytes).
std::vector<Uint32> asArgb(const std::vector<Uint32>& rgba, int w, int h) {
    // Expects `rgba` to hold exactly w * h words with no padding between rows, hence the pitch of
    // w * 4 bytes on both sides.
    std::vector<Uint32> out(rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, out.data(),
                      w * 4);
    return out;
}

constexpr int kW = 67, kH = 13;  // rows that are no multiple of a vector's pixels

TEST(BlendTest, APictureWithItsOwnAlphaBlendsAsSdlBlendsItFromRgbaAndTheSameFromItsArgbCopy) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        const std::vector<Uint32> rgba = randomPixels(rng, kW * kH), argb = asArgb(rgba, kW, kH);
        const std::vector<Uint32> target = randomPixels(rng, kW * kH);
        // A white tint with full alpha changes nothing, so this is plain blending. Both of our
        // results are held against this one picture, which also shows that the byte order of the
        // source does not matter.
        const std::vector<Uint32> bySdl =
            blittedBySdl(rgba, SDL_PIXELFORMAT_RGBA32, target, kW, kH, SDL_Color{255, 255, 255, 255});
        // Blending writes in place, so each way needs its own copy of the target.
        std::vector<Uint32> fromRgba = target, fromArgb = target;
        for (int y = 0; y < kH; ++y) {
            blend::over(&rgba[y * kW], &fromRgba[y * kW], kW, blend::Source::Rgba);
            blend::over(&argb[y * kW], &fromArgb[y * kW], kW, blend::Source::Argb);
        }
        EXPECT_EQ(differing(fromRgba, bySdl), 0u) << "round " << round;
        EXPECT_EQ(differing(fromArgb, bySdl), 0u) << "round " << round;
    }
}

TEST(BlendTest, AnOpaqueRunIsCopiedAsBlendingItWouldLeaveIt) {
    std::mt19937 rng(8);
    std::vector<Uint32> rgba = randomPixels(rng, kW);
    // With full alpha the source replaces the target entirely. That is the condition under which
    // copy() may stand in for over().
    for (Uint32& p : rgba) p |= 0xff000000u;
    const std::vector<Uint32> argb = asArgb(rgba, kW, 1), target = randomPixels(rng, kW);
    for (blend::Source from : {blend::Source::Rgba, blend::Source::Argb}) {
        // The pixels have to match the layout named to the blender, or red and blue would change
        // places.
        const std::vector<Uint32>& src = from == blend::Source::Rgba ? rgba : argb;
        std::vector<Uint32> blended = target, copied = target;
        blend::over(src.data(), blended.data(), kW, from);
        blend::copy(src.data(), copied.data(), kW, from);
        EXPECT_EQ(differing(copied, blended), 0u);
    }
}

TEST(BlendTest, ATintedOrFadedPictureBlendsAsSdlModulatesIt) {
    std::mt19937 rng(9);
    // In turn: fading alone, colour alone, a tint that hides everything, and an alpha of 254, one
    // short of opaque, where a shortcut meant for 255 would give a different pixel.
    const SDL_Color tints[] = {{255, 255, 255, 150}, {255, 128, 0, 255}, {0, 0, 0, 0}, {200, 100, 50, 254}};
    for (const SDL_Color& tint : tints) {
        for (int round = 0; round < 5; ++round) {
            const std::vector<Uint32> rgba = randomPixels(rng, kW * kH), argb = asArgb(rgba, kW, kH);
            const std::vector<Uint32> target = randomPixels(rng, kW * kH);
            std::vector<Uint32> fromRgba = target, fromArgb = target;
            for (int y = 0; y < kH; ++y) {
                blend::tinted(&rgba[y * kW], &fromRgba[y * kW], kW, blend::Source::Rgba, tint);
                blend::tinted(&argb[y * kW], &fromArgb[y * kW], kW, blend::Source::Argb, tint);
            }
            EXPECT_EQ(differing(fromRgba, blittedBySdl(rgba, SDL_PIXELFORMAT_RGBA32, target, kW, kH, tint)),
                      0u);
            // Here SDL is given the ARGB copy too, so each layout is compared with SDL's own path
            // for that layout.
            EXPECT_EQ(differing(fromArgb, blittedBySdl(argb, SDL_PIXELFORMAT_ARGB8888, target, kW, kH, tint)),
                      0u);
        }
    }
}

TEST(BlendTest, APictureOfOneColourBlendsAsAnyOther) {
    std::mt19937 rng(10);
    // Opaque, partly clear (0x96 is 150 of 255) and fully clear. The same word is read in both
    // layouts, so its colour differs between them while its alpha stays in the top byte.
    for (Uint32 pixel : {0xff000000u, 0x96336699u, 0x00ffffffu}) {
        const std::vector<Uint32> src(kW, pixel), target = randomPixels(rng, kW);
        const SDL_Color tint{180, 255, 90, 150};
        for (blend::Source from : {blend::Source::Rgba, blend::Source::Argb}) {
            std::vector<Uint32> each = target, one = target;
            blend::tinted(src.data(), each.data(), kW, from, tint);
            // Takes one word for the whole run where tinted() reads a row of them; on a row filled
            // with that word the two must agree.
            blend::tintedOne(pixel, one.data(), kW, from, tint);
            EXPECT_EQ(differing(one, each), 0u) << std::hex << pixel;
        }
    }
}

// Triangles of a 40 x 30 picture, turned every way, partly off a small
// target, as SDL's software renderer fills them and as blend::triangle does.
class TriangleTest : public ::testing::Test {
protected:
    static constexpr int kTexW = 40, kTexH = 30, kTargetW = 90, kTargetH = 70;

    void SetUp() override {
        // The fixed seed gives each test the same picture and target whichever tests ran before
        // it, so a failing round can be repeated.
        rng.seed(11);
        picture = randomPixels(rng, kTexW * kTexH);
        start = randomPixels(rng, kTargetW * kTargetH);
    }

    // SDL_RenderGeometry onto a copy of `start`.
    std::vector<Uint32> bySdl(const SDL_Vertex (&v)[3], SDL_BlendMode mode) {
        // The surface and the software renderer draw into this vector's memory, so it has to
        // outlive them both, and it is returned only after they are gone.
        std::vector<Uint32> pixels = start;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kTargetW, kTargetH, 32,
                                                                 kTargetW * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH);
        SDL_UpdateTexture(texture, nullptr, picture.data(), kTexW * 4);
        SDL_SetTextureBlendMode(texture, mode);
        EXPECT_EQ(SDL_RenderGeometry(renderer, texture, v, 3, nullptr, 0), 0) << SDL_GetError();
        // SDL queues its drawing, so the flush is what makes sure the triangle has reached the
        // pixels. After it, things go in reverse order of need: the texture, its renderer, then
        // the surface.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        return pixels;
    }

    // blend::triangle onto a copy of `start`, the corners taken as SDL takes them.
    std::vector<Uint32> byBlend(const SDL_Vertex (&v)[3], bool added) {
        std::vector<Uint32> pixels = start;
        SDL_Point corners[3], texels[3];
        for (int k = 0; k < 3; ++k) {
            // The casts cut towards zero: a corner at (12.9, -3.7) becomes (12, -3). Texture
            // coordinates are first scaled to the picture, so (0.5, 0.99) becomes texel (20, 29).
            // Rounding instead would shift edges against SDL's.
            corners[k] = SDL_Point{static_cast<int>(v[k].position.x), static_cast<int>(v[k].position.y)};
            texels[k] = SDL_Point{static_cast<int>(v[k].tex_coord.x * kTexW),
                                  static_cast<int>(v[k].tex_coord.y * kTexH)};
        }
        // The last number is the row length in pixels, where SDL's pitch above is in bytes.
        const blend::Canvas canvas{pixels.data(), kTargetW, kTargetH, kTargetW};
        const blend::Texels texture{picture.data(), kTexW, kTexH, kTexW, blend::Source::Rgba};
        // One colour serves the whole triangle, so the corners given to both helpers must share
        // their tint, as the test's do.
        EXPECT_TRUE(blend::triangle(canvas, corners, texture, texels, v[0].color, added));
        return pixels;
    }

    std::mt19937 rng;
    // `start` is the target before any drawing. Both helpers work on copies of it, so their
    // results can be compared with each other and with it.
    std::vector<Uint32> picture, start;
};

TEST_F(TriangleTest, ATurnedTintedQuadFillsTheSamePixelsWithTheSameTexelsAsSdl) {
    // Corners run from 20 pixels before the 90 x 70 target to well past its far sides, so clipping
    // is tried on every edge.
    std::uniform_real_distribution<float> place(-20.0f, 110.0f), unit(0.0f, 1.0f);
    int drawn = 0;
    for (int round = 0; round < 200; ++round) {
        // Every third round has an opaque tint. Braced lists are evaluated left to right, so the
        // random numbers go to the same fields on each run.
        const SDL_Color tint{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                             static_cast<Uint8>(round % 3 == 0 ? 255 : rng())};
        const SDL_Vertex v[3] = {{{place(rng), place(rng)}, tint, {unit(rng), unit(rng)}},
                                 {{place(rng), place(rng)}, tint, {unit(rng), unit(rng)}},
                                 {{place(rng), place(rng)}, tint, {unit(rng), unit(rng)}}};
        for (const bool added : {false, true}) {
            const std::vector<Uint32> sdl = bySdl(v, added ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            const std::vector<Uint32> ours = byBlend(v, added);
            EXPECT_EQ(differing(ours, sdl), 0u) << "round " << round << (added ? ", added" : ", blended");
            // Counts the pictures SDL really changed, out of 400 (200 rounds, blended and added).
            // Without it, triangles that all missed the target would pass as equal.
            drawn += sdl != start;
        }
    }
    EXPECT_GT(drawn, 200) << "most triangles reach the target";
}

TEST_F(TriangleTest, TexelsOutsideThePictureAreLeftToSdl) {
    // The second corner asks for texel column 45 of a picture 40 wide.
    SDL_Point corners[3] = {{10, 10}, {50, 10}, {10, 40}}, texels[3] = {{0, 0}, {kTexW + 5, 0}, {0, kTexH}};
    const blend::Canvas canvas{start.data(), kTargetW, kTargetH, kTargetW};
    const blend::Texels texture{picture.data(), kTexW, kTexH, kTexW, blend::Source::Rgba};
    // The canvas points at `start` itself and not at a copy, so the untouched pixels must be kept
    // aside. A refusal has to come before the first write, or a second drawing by SDL would go
    // over half a triangle.
    const std::vector<Uint32> before = start;
    EXPECT_FALSE(blend::triangle(canvas, corners, texture, texels, SDL_Color{255, 255, 255, 255}, false));
    EXPECT_EQ(differing(start, before), 0u) << "nothing drawn";
}

// Pictures of 70 x 45 ARGB pixels, drawn by a rule from (x, y).
struct Shape {
    const char* name;
    // A plain function pointer, so a shape's lambda cannot capture anything and its pixel depends
    // on x and y alone.
    Uint32 (*pixel)(int x, int y);
};

// clang-format off
const Shape kShapes[] = {
    {"a soft-edged disc on clear", [](int x, int y) {
         // Squared distance from (35, 22): opaque out to a radius of about 14, half clear to about
         // 16, and clear beyond, which leaves a soft rim some two pixels wide.
         const int d2 = (x - 35) * (x - 35) + (y - 22) * (y - 22);
         return d2 < 200 ? 0xff3366ccu : d2 < 260 ? 0x803366ccu : 0x00000000u;
     }},
    {"opaque throughout",    [](int x, int y) { return 0xff000000u | static_cast<Uint32>(x * 3 + y); }},
    {"clear throughout",     [](int, int) { return 0x00123456u; }},
    {"one faded colour",     [](int, int) { return 0x96000000u; }},
    {"stripes of each kind", [](int x, int) { return x % 12 < 4 ? 0xff00ff00u : x % 12 < 8 ? 0x00000000u : 0x4000ff00u; }},
};
// clang-format on

TEST(PiecesTest, OpaquePiecesHoldOnlyOpaquePixelsAndThePiecesCoverEveryOtherThatShowsOnce) {
    constexpr int w = 70, h = 45;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        std::vector<Uint32> pixels(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[y * w + x] = shape.pixel(x, y);
        // The pitch is in bytes, and the last argument is the mask of the alpha bits in an ARGB
        // word.
        const engine::sdl::Pieces pieces = engine::sdl::piecesOf(pixels.data(), w, h, w * 4, 0xff000000u);
        // How many pieces cover each pixel, over both lists together.
        std::vector<int> times(w * h, 0);
        int wrong = 0;
        for (const auto* list : {&pieces.opaque, &pieces.blended}) {
            for (const SDL_Rect& r : *list) {
                // Has to stop the test, because the loops below index both vectors by this
                // rectangle.
                ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h);
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x) {
                        ++times[y * w + x];
                        if (list == &pieces.opaque && pixels[y * w + x] >> 24 != 255) ++wrong;
                    }
            }
        }
        int missed = 0, twice = 0;
        for (int i = 0; i < w * h; ++i) {
            // A pixel in two pieces would be blended twice. A clear one may be in a piece or in
            // none, since drawing it changes nothing, so only pixels with some alpha count as
            // missed.
            if (times[i] > 1) ++twice;
            if (times[i] == 0 && pixels[i] >> 24 != 0) ++missed;
        }
        EXPECT_EQ(wrong, 0) << "see-through pixels in an opaque piece";
        EXPECT_EQ(twice, 0) << "pixels in two pieces";
        EXPECT_EQ(missed, 0) << "pixels that show left out";
        // Worked out here from the pixels themselves; of the shapes above it holds for the clear
        // one and the faded one.
        const bool oneColour =
            std::all_of(pixels.begin(), pixels.end(), [&](Uint32 p) { return p == pixels[0]; });
        EXPECT_EQ(pieces.oneColour, oneColour);
    }
    // What the split is for: an opaque picture is one piece to copy.
    std::vector<Uint32> opaque(w * h, 0xff102030u);
    const engine::sdl::Pieces whole = engine::sdl::piecesOf(opaque.data(), w, h, w * 4, 0xff000000u);
    ASSERT_EQ(whole.opaque.size(), 1u);
    EXPECT_TRUE(whole.blended.empty());
}

}  // namespace
