#include "engine/sdl_blend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELMORA_BLEND_X86 1
#include <immintrin.h>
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
// x86-64 has: floor(x / 255) on eight channels at once, which for every
// 16-bit x is x * 0x8081 >> 23.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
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

// tinted2() eight pixels at a time with AVX2, where it has it: the same
// steps on 256-bit registers (each half of which shuffles on its own, as
// the 128-bit ones do).
#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

VELMORA_AVX2 __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

template <bool Swapped>
VELMORA_AVX2 __m256i tinted4(__m256i s, __m256i d, __m256i tint) {
    if (Swapped)
        s = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)),
                                   _MM_SHUFFLE(3, 0, 1, 2));
    s = div255x16(_mm256_mullo_epi16(s, tint));
    const __m256i alphas =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i times =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes, alphas), _mm256_and_si256(alphaLanes, full));
    s = div255x16(_mm256_mullo_epi16(s, times));
    return _mm256_add_epi16(s, div255x16(_mm256_mullo_epi16(_mm256_sub_epi16(full, alphas), d)));
}

#undef VELMORA_AVX2

template <bool Swapped>
__attribute__((target("avx2"))) void tintedRowAvx2(const std::uint32_t* src, std::uint32_t* dst, int n,
                                                   SDL_Color t) {
    const __m256i tint =
        _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo =
            tinted4<Swapped>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint);
        const __m256i hi =
            tinted4<Swapped>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    tintedRowSse2<Swapped>(src + i, dst + i, n - i, t);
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

template <bool Swapped>
void tintedRowFast(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color tint) {
#if VELMORA_BLEND_X86
    if (hasAvx2())
        tintedRowAvx2<Swapped>(src, dst, n, tint);
    else
        tintedRowSse2<Swapped>(src, dst, n, tint);
#else
    tintedRow<Swapped>(src, dst, n, tint);
#endif
}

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
    from == Source::Rgba ? tintedRowFast<true>(src, dst, n, tint) : tintedRowFast<false>(src, dst, n, tint);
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

// ---- triangles ------------------------------------------------------------------

namespace {

// SDL_triangle.c's fixed point: corners in half pixels.
constexpr int kFixedBits = 1;

int cross(SDL_Point a, SDL_Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool isTopLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// SDL's sums stay within 32 bits for the triangles triangle() takes, and a
// 32-bit division costs a fraction of a 64-bit one (there are a few a row).
int floorDiv(int a, int b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One edge's test along a row, w + bias >= 0 with w = start + x * step:
// narrows [lo, hi] to the x that pass.
void narrow(int start, int step, int& lo, int& hi) {
    if (step == 0) {
        if (start < 0) hi = lo - 1;
    } else if (step > 0) {
        lo = std::max(lo, -floorDiv(start, step));  // ceil(-start / step)
    } else {
        hi = std::min(hi, floorDiv(start, -step));
    }
}

// A texel coordinate along a run: floor(n / area), n >= 0, stepped exactly
// (and without a branch the processor would guess wrong half the time). The
// step's quotient and remainder are the triangle's; a run starts anew.
struct Stepper {
    int q = 0, r = 0, stepQ, stepR, area;
    Stepper(int step, int a) : stepQ(floorDiv(step, a)), stepR(step - stepQ * a), area(a) {}
    void start(int n) {
        q = n / area;
        r = n - q * area;
    }
    void next() {
        r += stepR;
        const int over = r - area;
        const bool carry = over >= 0;
        r = carry ? over : r;
        q += stepQ + carry;
    }
};

// SDL's additive blend of a triangle's pixel: the tinted colour times its
// alpha added to the target's, up to 255; the target's alpha kept.
template <bool Swapped>
void addedRow(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color tint) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t c[4];
        tintedSource<Swapped>(src[i], tint, c);
        const std::uint32_t d = dst[i];
        const auto sum = [d](int shift, std::uint32_t add) {
            return std::min<std::uint32_t>(255, ((d >> shift) & 0xffu) + add) << shift;
        };
        dst[i] = (d & 0xff000000u) | sum(16, c[2]) | sum(8, c[1]) | sum(0, c[0]);
    }
}

template <bool Swapped>
void fillTriangle(const Canvas& target, const SDL_Rect& box, const int (&row)[3], const int (&stepX)[3],
                  const int (&stepY)[3], const int (&bias)[3], const Texels& texture, const long long (&u)[3],
                  const long long (&v)[3], int area, SDL_Color tint, bool added) {
    int w[3] = {row[0], row[1], row[2]};
    // Even and odd pixels stepped apart, two steps at a time, so that the
    // two runs of sums do not wait on each other.
    const long long ku = stepX[0] * u[0] + stepX[1] * u[1], kv = stepX[0] * v[0] + stepX[1] * v[1];
    Stepper evenU(static_cast<int>(2 * ku), area), oddU(static_cast<int>(2 * ku), area);
    Stepper evenV(static_cast<int>(2 * kv), area), oddV(static_cast<int>(2 * kv), area);
    for (int y = 0; y < box.h; ++y) {
        int lo = 0, hi = box.w - 1;
        for (int k = 0; k < 3; ++k) narrow(w[k] + bias[k], stepX[k], lo, hi);
        if (lo <= hi) {
            const long long w0 = w[0] + static_cast<long long>(lo) * stepX[0];
            const long long w1 = w[1] + static_cast<long long>(lo) * stepX[1];
            const long long nu = w0 * u[0] + w1 * u[1] + u[2], nv = w0 * v[0] + w1 * v[1] + v[2];
            evenU.start(static_cast<int>(nu));
            oddU.start(static_cast<int>(nu + ku));
            evenV.start(static_cast<int>(nv));
            oddV.start(static_cast<int>(nv + kv));
            std::uint32_t* out =
                target.pixels + static_cast<std::ptrdiff_t>(box.y + y) * target.pitch + box.x;
            // The run's texels gathered, then blended as a row of a copy.
            constexpr int kChunk = 256;
            std::uint32_t gathered[kChunk];
            for (int x = lo; x <= hi;) {
                const int n = std::min(kChunk, hi - x + 1);
                int i = 0;
                for (; i + 2 <= n; i += 2) {
                    gathered[i] = texture.pixels[evenV.q * texture.pitch + evenU.q];
                    gathered[i + 1] = texture.pixels[oddV.q * texture.pitch + oddU.q];
                    evenU.next();
                    oddU.next();
                    evenV.next();
                    oddV.next();
                }
                if (i < n) gathered[i] = texture.pixels[evenV.q * texture.pitch + evenU.q];  // the run's last
                if (added)
                    addedRow<Swapped>(gathered, out + x, n, tint);
                else
                    tintedRowFast<Swapped>(gathered, out + x, n, tint);
                x += n;
            }
        }
        for (int k = 0; k < 3; ++k) w[k] += stepY[k];
    }
}

}  // namespace

bool triangle(const Canvas& target, const SDL_Point (&corners)[3], const Texels& texture,
              const SDL_Point (&texels)[3], SDL_Color tint, bool added) {
    SDL_Point d[3], s[3] = {texels[0], texels[1], texels[2]};
    for (int k = 0; k < 3; ++k)
        d[k] = SDL_Point{corners[k].x * (1 << kFixedBits), corners[k].y * (1 << kFixedBits)};
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;  // flat: SDL draws nothing either
    // SDL interpolates up to the largest texel included, so it takes one off.
    const int minU = std::min({s[0].x, s[1].x, s[2].x}), maxU = std::max({s[0].x, s[1].x, s[2].x});
    const int minV = std::min({s[0].y, s[1].y, s[2].y}), maxV = std::max({s[0].y, s[1].y, s[2].y});
    for (SDL_Point& t : s) {
        if (maxU > minU && t.x == maxU) --t.x;
        if (maxV > minV && t.y == maxV) --t.y;
    }
    if (minU < 0 || minV < 0 || std::max({s[0].x, s[1].x, s[2].x}) >= texture.width ||
        std::max({s[0].y, s[1].y, s[2].y}) >= texture.height)
        return false;
    const bool clockwise = area > 0;
    area = std::abs(area);
    // SDL keeps a texel coordinate times the area in an int.
    if (static_cast<long long>(area) * std::max(texture.width, texture.height) > 0x7fffffffLL) return false;

    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    const SDL_Rect bounds{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits,
                          (maxY - minY) >> kFixedBits};
    const SDL_Rect whole{0, 0, target.width, target.height};
    SDL_Rect box{};
    if (!SDL_IntersectRect(&bounds, &whole, &box)) return true;

    const int sign = clockwise ? 1 : -1;
    // Edge k is the one opposite corner k; its weight steps along x and y.
    const SDL_Point& d0 = d[0];
    const SDL_Point& d1 = d[1];
    const SDL_Point& d2 = d[2];
    constexpr int kOne = 1 << kFixedBits;  // SDL shifts left, which for a negative int is a product
    const int stepX[3] = {sign * (d1.y - d2.y) * kOne, sign * (d2.y - d0.y) * kOne,
                          sign * (d0.y - d1.y) * kOne};
    const int stepY[3] = {sign * (d2.x - d1.x) * kOne, sign * (d0.x - d2.x) * kOne,
                          sign * (d1.x - d0.x) * kOne};
    const int px = (box.x << kFixedBits) + (1 << kFixedBits) / 2,
              py = (box.y << kFixedBits) + (1 << kFixedBits) / 2;
    const int row[3] = {sign * cross(d1, d2, px, py), sign * cross(d2, d0, px, py),
                        sign * cross(d0, d1, px, py)};
    const int bias[3] = {isTopLeft(d1, d2, clockwise) ? 0 : -1, isTopLeft(d2, d0, clockwise) ? 0 : -1,
                         isTopLeft(d0, d1, clockwise) ? 0 : -1};
    // n(x) = w0 (s0 - s2) + w1 (s1 - s2) + s2 area, over the area.
    const long long u[3] = {s[0].x - s[2].x, s[1].x - s[2].x, static_cast<long long>(s[2].x) * area};
    const long long v[3] = {s[0].y - s[2].y, s[1].y - s[2].y, static_cast<long long>(s[2].y) * area};
    if (texture.layout == Source::Rgba)
        fillTriangle<true>(target, box, row, stepX, stepY, bias, texture, u, v, area, tint, added);
    else
        fillTriangle<false>(target, box, row, stepX, stepY, bias, texture, u, v, area, tint, added);
    return true;
}

}  // namespace engine::sdl::blend
