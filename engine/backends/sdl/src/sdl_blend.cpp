#include "engine/sdl_blend.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORA_BLEND_X86 1
#include <emmintrin.h>
#endif

namespace engine::sdl::blend {

namespace {

// ---- one pixel at a time: SDL's arithmetic as it stands ------------------------------

template <bool Swapped>
inline std::uint32_t redBlue(std::uint32_t pixel) {
    const std::uint32_t rb = pixel & 0xff00ffu;
    return Swapped ? (rb >> 16) | (rb << 16) : rb;
}

// floor(x / 255) for x up to 255 * 255, as the compiler would, without a
// division (and so in vector registers too).
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

template <bool Swapped>
inline std::uint32_t overPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t alpha = s >> 24;
    const std::uint32_t s1 = redBlue<Swapped>(s), sg = s & 0xff00u;
    const std::uint32_t d1 = d & 0xff00ffu, dg = d & 0xff00u;
    // Red and blue side by side in one word, as SDL has them.
    const std::uint32_t r1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ffu;
    const std::uint32_t rg = (dg + ((sg - dg) * alpha >> 8)) & 0xff00u;
    const std::uint32_t ra = alpha + ((d >> 24) * (alpha ^ 0xffu) >> 8);
    const std::uint32_t blended = r1 | rg | (ra << 24);
    const std::uint32_t opaque = 0xff000000u | sg | s1;
    return alpha == 0 ? d : alpha == 255 ? opaque : blended;
}

// One pixel at a time it is faster than spread over SSE2's four.
template <bool Swapped>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void overRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = overPixel<Swapped>(src[i], dst[i]);
}

// The source's part of a tinted pixel: its colour tinted and times its alpha
// (b, g, r, a in target order).
template <bool Swapped>
inline void tintedSource(std::uint32_t s, SDL_Color tint, std::uint32_t (&c)[4]) {
    const std::uint32_t rb = redBlue<Swapped>(s);
    const std::uint32_t a = div255((s >> 24) * tint.a);
    c[0] = div255(div255((rb & 0xffu) * tint.b) * a);
    c[1] = div255(div255(((s >> 8) & 0xffu) * tint.g) * a);
    c[2] = div255(div255((rb >> 16) * tint.r) * a);
    c[3] = a;
}

inline std::uint32_t overTarget(const std::uint32_t (&c)[4], std::uint32_t d) {
    const std::uint32_t rest = 255 - c[3];
    return (c[3] + div255(rest * (d >> 24))) << 24 | (c[2] + div255(rest * ((d >> 16) & 0xffu))) << 16 |
           (c[1] + div255(rest * ((d >> 8) & 0xffu))) << 8 | (c[0] + div255(rest * (d & 0xffu)));
}

template <bool Swapped>
void tintedRow(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color tint) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t c[4];
        tintedSource<Swapped>(src[i], tint, c);
        dst[i] = overTarget(c, dst[i]);
    }
}

void tintedOneRow(const std::uint32_t (&c)[4], std::uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = overTarget(c, dst[i]);
}

#if VELMORA_BLEND_X86

// ---- several pixels at a time -----------------------------------------------------

// overPixel() has no branches, so the compiler spreads it over eight pixels
// at once with AVX2 (SSE2 has no 32-bit multiply to do it with).
template <bool Swapped>
__attribute__((target("avx2"))) void overRowAvx2(const std::uint32_t* src, std::uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = overPixel<Swapped>(src[i], dst[i]);
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Two pixels as 16-bit channels (b, g, r, a each), SSE2, which every
// x86-64 has: div255() on eight channels at once.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

inline __m128i overTarget2(__m128i c, __m128i alphas, __m128i d) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alphas);
    return _mm_add_epi16(c, div255x8(_mm_mullo_epi16(rest, d)));
}

// Each pixel's alpha over its four channels.
inline __m128i alphasOf(__m128i c) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

template <bool Swapped>
inline __m128i tinted2(__m128i s, __m128i d, __m128i tint) {
    if (Swapped)
        s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    s = div255x8(_mm_mullo_epi16(s, tint));
    const __m128i alphas = alphasOf(s);
    // The colour times the alpha; the alpha times 255, which keeps it.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i times =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alphas), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    return overTarget2(div255x8(_mm_mullo_epi16(s, times)), alphas, d);
}

template <bool Swapped>
void tintedRowSse2(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color t) {
    const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = tinted2<Swapped>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
        const __m128i hi = tinted2<Swapped>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    tintedRow<Swapped>(src + i, dst + i, n - i, t);
}

void tintedOneRowSse2(const std::uint32_t (&c)[4], std::uint32_t* dst, int n) {
    const auto lane = [&](int k) { return static_cast<short>(c[k]); };
    const __m128i colour =
        _mm_set_epi16(lane(3), lane(2), lane(1), lane(0), lane(3), lane(2), lane(1), lane(0));
    const __m128i alphas = _mm_set1_epi16(static_cast<short>(c[3]));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = overTarget2(colour, alphas, _mm_unpacklo_epi8(d, zero));
        const __m128i hi = overTarget2(colour, alphas, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    tintedOneRow(c, dst + i, n - i);
}

#endif

}  // namespace

void over(const std::uint32_t* src, std::uint32_t* dst, int n, Source from) {
#if VELMORA_BLEND_X86
    if (hasAvx2()) {
        from == Source::Rgba ? overRowAvx2<true>(src, dst, n) : overRowAvx2<false>(src, dst, n);
        return;
    }
#endif
    from == Source::Rgba ? overRow<true>(src, dst, n) : overRow<false>(src, dst, n);
}

void copy(const std::uint32_t* src, std::uint32_t* dst, int n, Source from) {
    if (from == Source::Argb) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = 0xff000000u | (src[i] & 0xff00u) | redBlue<true>(src[i]);
}

void tinted(const std::uint32_t* src, std::uint32_t* dst, int n, Source from, SDL_Color tint) {
#if VELMORA_BLEND_X86
    from == Source::Rgba ? tintedRowSse2<true>(src, dst, n, tint) : tintedRowSse2<false>(src, dst, n, tint);
#else
    from == Source::Rgba ? tintedRow<true>(src, dst, n, tint) : tintedRow<false>(src, dst, n, tint);
#endif
}

void tintedOne(std::uint32_t pixel, std::uint32_t* dst, int n, Source from, SDL_Color tint) {
    std::uint32_t c[4];
    from == Source::Rgba ? tintedSource<true>(pixel, tint, c) : tintedSource<false>(pixel, tint, c);
#if VELMORA_BLEND_X86
    tintedOneRowSse2(c, dst, n);
#else
    tintedOneRow(c, dst, n);
#endif
}

}  // namespace engine::sdl::blend
