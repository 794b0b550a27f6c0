#pragma once
// Rows of pixels blended as SDL's software blitters blend them, to the last
// bit, but several pixels at a time where the processor can: SDL's own
// loops take a pixel at a time and spend about as long on an opaque or a
// clear pixel as on a blended one. The software renderer draws its 1:1
// copies with these straight into the target's pixels (SdlRenderer).
//
// A target row is 32-bit ARGB words (SDL_PIXELFORMAT_ARGB8888, or XRGB8888,
// whose unused byte these fill as ARGB's alpha). A source row is ARGB words
// too, or a picture's RGBA bytes (SDL_PIXELFORMAT_RGBA32), whose red and
// blue change places on the way, as SDL's blitters do.

#include <SDL.h>

#include <cstdint>

namespace engine::sdl::blend {

enum class Source { Argb, Rgba };

// A copy with its own alpha over the target: SDL's BlitRGBtoRGBPixelAlpha
// (and BlitRGBtoBGRPixelAlpha from RGBA), where >> 8 stands for / 255, an
// opaque pixel is copied and a clear one left alone.
void over(const std::uint32_t* src, std::uint32_t* dst, int n, Source from);

// A run of opaque pixels, as over() leaves them: copied, alpha 255.
void copy(const std::uint32_t* src, std::uint32_t* dst, int n, Source from);

// A tinted or faded copy over the target: SDL's Modulate_Blend blitters,
// which are also how SDL_BlitTriangle_Slow blends a triangle's pixel: the
// tint, then the colour times its alpha, then over the target, each step
// / 255 rounded down.
void tinted(const std::uint32_t* src, std::uint32_t* dst, int n, Source from, SDL_Color tint);

// tinted() for a source of one colour throughout (`pixel`, in the source's
// layout): the same pixels, the source's part worked out once.
void tintedOne(std::uint32_t pixel, std::uint32_t* dst, int n, Source from, SDL_Color tint);

// Pixels to read or write: rows of `pitch` words.
struct Texels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    Source layout = Source::Argb;
};
struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// A textured triangle of one tint as SDL's software renderer fills it
// (SDL_SW_BlitTriangle through SDL_BlitTriangle_Slow): the same pixels, each
// the same texel, blended as tinted() blends, or with `added` as
// SDL_BLENDMODE_ADD adds. Corners in whole target pixels and texels, as SDL
// takes them from its vertices. Where SDL tests every pixel of the bounding
// box and divides twice for each one inside, this finds each row's run and
// steps the texel along it. False (nothing drawn) for what it leaves to
// SDL: texels outside the texture, or sizes where SDL's sums would overflow.
bool triangle(const Canvas& target, const SDL_Point (&corners)[3], const Texels& texture,
              const SDL_Point (&texels)[3], SDL_Color tint, bool added);

}  // namespace engine::sdl::blend
