#include "platform/render/sampler.h"

#include "platform/render/sampler_wide.h"
#include "platform/render/wide.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

uint32_t packed(Color c) {
    return std::bit_cast<uint32_t>(c);
}
Color unpacked(uint32_t v) {
    return std::bit_cast<Color>(v);
}

// Two channels at once: the red/blue and green/alpha lanes never carry into each other.
uint32_t lerp(uint32_t p, uint32_t q, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((p & 0x00ff00ffu) * g + (q & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    uint32_t ag =
        ((((p >> 8) & 0x00ff00ffu) * g + ((q >> 8) & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

int clampIndex(int64_t i, int last) {
    return static_cast<int>(std::clamp<int64_t>(i, 0, last));
}

// One bilinear sample with both taps of each row clamped to the texture.
uint32_t bilinearAt(const Image& texture, int64_t u, int64_t v) {
    int lastX = texture.width() - 1;
    int lastY = texture.height() - 1;
    int64_t x = u >> 16;
    int64_t y = v >> 16;
    uint32_t fx = static_cast<uint32_t>((u >> 8) & 0xff);
    uint32_t fy = static_cast<uint32_t>((v >> 8) & 0xff);
    int x0 = clampIndex(x, lastX);
    int x1 = clampIndex(x + 1, lastX);
    const Color* r0 = texture.row(clampIndex(y, lastY));
    const Color* r1 = texture.row(clampIndex(y + 1, lastY));
    uint32_t top = lerp(packed(r0[x0]), packed(r0[x1]), fx);
    uint32_t bottom = lerp(packed(r1[x0]), packed(r1[x1]), fx);
    return lerp(top, bottom, fy);
}

#ifdef __SSE2__
// (p x (256 - f) + q x f) >> 8 on 16-bit lanes: the same sums as lerp(), so both agree.
inline __m128i lerp16(__m128i p, __m128i q, __m128i f) {
    __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), 8);
}

// Four 8-bit weights in 32-bit lanes, each spread over the four channels of its pixel:
// pixels 0 and 1 in `lo`, 2 and 3 in `hi`.
inline void spreadWeights(__m128i w4, __m128i& lo, __m128i& hi) {
    __m128i w16 = _mm_packs_epi32(w4, w4);
    __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
}

// Four bilinear samples from their taps (top-left, top-right, bottom-left, bottom-right).
inline __m128i bilinear4(__m128i tl, __m128i tr, __m128i bl, __m128i br, __m128i fx4, __m128i fy4) {
    const __m128i zero = _mm_setzero_si128();
    __m128i wxLo, wxHi, wyLo, wyHi;
    spreadWeights(fx4, wxLo, wxHi);
    spreadWeights(fy4, wyLo, wyHi);
    __m128i topLo = lerp16(_mm_unpacklo_epi8(tl, zero), _mm_unpacklo_epi8(tr, zero), wxLo);
    __m128i topHi = lerp16(_mm_unpackhi_epi8(tl, zero), _mm_unpackhi_epi8(tr, zero), wxHi);
    __m128i botLo = lerp16(_mm_unpacklo_epi8(bl, zero), _mm_unpacklo_epi8(br, zero), wxLo);
    __m128i botHi = lerp16(_mm_unpackhi_epi8(bl, zero), _mm_unpackhi_epi8(br, zero), wxHi);
    return _mm_packus_epi16(lerp16(topLo, botLo, wyLo), lerp16(topHi, botHi, wyHi));
}

inline __m128i load4(const Color* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i load2(const Color* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// Each tap pair (left, right) of two pixels on one texture row, weighted and summed:
// the same (p x (256 - f) + q x f) >> 8 as lerp16, pixel a in the low half.
inline __m128i rowLerp2(__m128i pairA, __m128i pairB, __m128i weightsA, __m128i weightsB) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(pairA, zero), weightsA);
    __m128i b = _mm_mullo_epi16(_mm_unpacklo_epi8(pairB, zero), weightsB);
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
}

// Four bilinear samples whose top-left taps are at `top`; each pixel's two taps of a row
// are read as one pair. Gives what bilinear4 gives.
[[gnu::always_inline]] inline __m128i bilinearPairs(const Color* const* top, ptrdiff_t rowStep,
                                                    __m128i fx4, __m128i fy4) {
    __m128i t0 = load2(top[0]);
    __m128i t1 = load2(top[1]);
    __m128i t2 = load2(top[2]);
    __m128i t3 = load2(top[3]);
    __m128i b0 = load2(top[0] + rowStep);
    __m128i b1 = load2(top[1] + rowStep);
    __m128i b2 = load2(top[2] + rowStep);
    __m128i b3 = load2(top[3] + rowStep);
    __m128i any = _mm_or_si128(_mm_or_si128(_mm_or_si128(t0, t1), _mm_or_si128(t2, t3)),
                               _mm_or_si128(_mm_or_si128(b0, b1), _mm_or_si128(b2, b3)));
    // Clear texels blend to clear: the common margins of sprites cost no arithmetic.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xffff) {
        return _mm_setzero_si128();
    }
    // Per pixel k: (256 - f_k) on its left tap's four lanes, f_k on its right tap's.
    __m128i f16 = _mm_packs_epi32(fx4, fx4);
    __m128i g16 = _mm_sub_epi16(_mm_set1_epi16(256), f16);
    __m128i lo = _mm_unpacklo_epi16(g16, f16);
    __m128i w01 = _mm_unpacklo_epi16(lo, lo);
    __m128i w23 = _mm_unpackhi_epi16(lo, lo);
    __m128i w0 = _mm_unpacklo_epi32(w01, w01);
    __m128i w1 = _mm_unpackhi_epi32(w01, w01);
    __m128i w2 = _mm_unpacklo_epi32(w23, w23);
    __m128i w3 = _mm_unpackhi_epi32(w23, w23);
    __m128i top01 = rowLerp2(t0, t1, w0, w1);
    __m128i top23 = rowLerp2(t2, t3, w2, w3);
    __m128i bottom01 = rowLerp2(b0, b1, w0, w1);
    __m128i bottom23 = rowLerp2(b2, b3, w2, w3);
    __m128i wyLo, wyHi;
    spreadWeights(fy4, wyLo, wyHi);
    return _mm_packus_epi16(lerp16(top01, bottom01, wyLo), lerp16(top23, bottom23, wyHi));
}

// Clamp to edge for taps outside [0, max]: the pair moves inside and its weight is pinned
// so that the sample is the edge texel, as bilinearAt gives it (weight 0 below: the first
// tap is texel 0; 256 above: the second tap is the last texel).
inline bool clampTaps(__m128i& x4, __m128i& f4, __m128i max4) {
    __m128i below = _mm_cmplt_epi32(x4, _mm_setzero_si128());
    __m128i above = _mm_cmpgt_epi32(x4, max4);
    __m128i outside = _mm_or_si128(below, above);
    if (_mm_movemask_epi8(outside) == 0) return false;
    x4 = _mm_or_si128(_mm_and_si128(above, max4), _mm_andnot_si128(outside, x4));
    f4 = _mm_or_si128(_mm_and_si128(above, _mm_set1_epi32(256)), _mm_andnot_si128(outside, f4));
    return true;
}

// Whether a walk of `count` pixels (and the group of four after it) stays in 32-bit lanes.
bool fitsLanes(int64_t start, int64_t step, int count) {
    constexpr int64_t kLimit = int64_t{1} << 30;
    int64_t end = start + step * (count + 4);
    return start > -kLimit && start < kLimit && end > -kLimit && end < kLimit &&
           step * 4 > -kLimit && step * 4 < kLimit;
}

inline __m128i lanes(int64_t start, int64_t step) {
    int32_t s = static_cast<int32_t>(start);
    int32_t d = static_cast<int32_t>(step);
    return _mm_setr_epi32(s, s + d, s + 2 * d, s + 3 * d);
}

// Runs `group` (four samples from their u and v lanes) over the walk; a last partial group
// is sampled whole (its taps are clamped like the others) and cut.
template <typename Group>
[[gnu::always_inline]] inline void walkGroups(__m128i u4, __m128i v4, int64_t du, int64_t dv,
                                              int count, Color* out, Group group) {
    const __m128i step4u = _mm_set1_epi32(static_cast<int>(du * 4));
    const __m128i step4v = _mm_set1_epi32(static_cast<int>(dv * 4));
    int i = 0;
    for (; i + 4 <= count; i += 4, u4 = _mm_add_epi32(u4, step4u), v4 = _mm_add_epi32(v4, step4v)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), group(u4, v4));
    }
    if (i < count) {
        alignas(16) Color rest[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(rest), group(u4, v4));
        std::copy(rest, rest + (count - i), out + i);
    }
}

bool bilinearVector(const Image& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int count,
                    Color* out, Color tint);

// Texel centres on pixel centres across a row (an unscaled width at a whole offset): the
// horizontal weight is 0, so a sample mixes one texel of each tap row, as bilinearAt gives it.
void bilinearColumns(const Image& texture, int64_t u, int64_t v, int count, Color* out) {
    const int lastX = texture.width() - 1;
    const int lastY = texture.height() - 1;
    const int64_t y = v >> 16;
    const Color* upper = texture.row(clampIndex(y, lastY));
    const Color* lower = texture.row(clampIndex(y + 1, lastY));
    const auto fy = static_cast<uint32_t>((v >> 8) & 0xff);
    const int64_t x0 = u >> 16;
    // Columns inside the texture are read in place; those beyond its sides are clamped.
    const int begin = static_cast<int>(std::clamp<int64_t>(-x0, 0, count));
    const int end = static_cast<int>(std::clamp<int64_t>(lastX + 1 - x0, begin, count));
    for (int i = 0; i < begin; ++i) out[i] = unpacked(lerp(packed(upper[0]), packed(lower[0]), fy));
    const int n = end - begin;
    const Color* top = n > 0 ? upper + (x0 + begin) : upper;
    const Color* bottom = n > 0 ? lower + (x0 + begin) : lower;
    Color* o = out + begin;
    if (fy == 0) {
        std::copy(top, top + n, o);
    } else {
        const __m128i zero = _mm_setzero_si128();
        const __m128i f = _mm_set1_epi16(static_cast<short>(fy));
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            __m128i t = load4(top + i);
            __m128i b = load4(bottom + i);
            __m128i any = _mm_or_si128(t, b);
            __m128i r = zero;
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xffff) {
                __m128i lo = lerp16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero), f);
                __m128i hi = lerp16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero), f);
                r = _mm_packus_epi16(lo, hi);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), r);
        }
        for (; i < n; ++i) o[i] = unpacked(lerp(packed(top[i]), packed(bottom[i]), fy));
    }
    for (int i = end; i < count; ++i) {
        out[i] = unpacked(lerp(packed(upper[lastX]), packed(lower[lastX]), fy));
    }
}

// A walk one texel a pixel along a texture row (an unscaled width): both weights hold for the
// whole span. Groups whose taps are all inside read them in place; those at the texture's
// sides gather them clamped, which gives what bilinearAt gives.
void bilinearShifted(const Image& texture, int64_t u, int64_t v, int count, Color* out) {
    const int lastX = texture.width() - 1;
    const int lastY = texture.height() - 1;
    const int64_t x0 = u >> 16;
    const int64_t y = v >> 16;
    const Color* upper = texture.row(clampIndex(y, lastY));
    const Color* lower = texture.row(clampIndex(y + 1, lastY));
    const __m128i fx4 = _mm_set1_epi32(static_cast<int>((u >> 8) & 0xff));
    const __m128i fy4 = _mm_set1_epi32(static_cast<int>((v >> 8) & 0xff));
    auto gather = [&](const Color* row, int64_t x) {
        return _mm_setr_epi32(static_cast<int>(packed(row[clampIndex(x, lastX)])),
                              static_cast<int>(packed(row[clampIndex(x + 1, lastX)])),
                              static_cast<int>(packed(row[clampIndex(x + 2, lastX)])),
                              static_cast<int>(packed(row[clampIndex(x + 3, lastX)])));
    };
    for (int i = 0; i < count; i += 4) {
        const int64_t x = x0 + i;
        __m128i tl, tr, bl, br;
        if (x >= 0 && x + 4 <= lastX) {
            tl = load4(upper + x);
            tr = load4(upper + x + 1);
            bl = load4(lower + x);
            br = load4(lower + x + 1);
        } else {
            tl = gather(upper, x);
            tr = gather(upper, x + 1);
            bl = gather(lower, x);
            br = gather(lower, x + 1);
        }
        __m128i any = _mm_or_si128(_mm_or_si128(tl, tr), _mm_or_si128(bl, br));
        __m128i r = _mm_setzero_si128();
        // Clear texels blend to clear: the common margins of sprites cost no arithmetic.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, r)) != 0xffff) {
            r = bilinear4(tl, tr, bl, br, fx4, fy4);
        }
        if (i + 4 <= count) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
        } else {
            alignas(16) Color rest[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(rest), r);
            std::copy(rest, rest + (count - i), out + i);
        }
    }
}

// A walk along one texture row (dv = 0, the case of every unrotated quad): both tap rows and
// the vertical weight hold for the whole span, clamped at the texture's top and bottom as
// bilinearAt clamps them. u is already moved back by half a texel.
bool bilinearAlongRow(const Image& texture, int64_t u, int64_t v, int64_t du, int count, Color* out,
                      Color tint) {
    if (du == kTexelOne) {
        if (((u >> 8) & 0xff) == 0) {
            bilinearColumns(texture, u, v, count, out);
        } else if (wide::enabled()) {
            wide::bilinearShifted(texture, u, v, count, out, tint);
            return true;
        } else {
            bilinearShifted(texture, u, v, count, out);
        }
        if (tint != kWhite) modulate(out, tint, count, out);
        return true;
    }
    if (wide::enabled()) return bilinearVector(texture, u, v, du, 0, count, out, tint);
    if (!fitsLanes(u, du, count)) return false;
    const int lastY = texture.height() - 1;
    const int64_t y = v >> 16;
    const Color* upper = texture.row(clampIndex(y, lastY));
    const ptrdiff_t rowStep = texture.row(clampIndex(y + 1, lastY)) - upper;
    const __m128i fy4 = _mm_set1_epi32(static_cast<int>((v >> 8) & 0xff));
    const __m128i maxX = _mm_set1_epi32(texture.width() - 2);
    const __m128i low8 = _mm_set1_epi32(0xff);
    walkGroups(
        lanes(u, du), _mm_setzero_si128(), du, 0, count,
        out, [&](__m128i u4, __m128i) __attribute__((always_inline)) {
            __m128i x4 = _mm_srai_epi32(u4, 16);
            __m128i fx4 = _mm_and_si128(_mm_srli_epi32(u4, 8), low8);
            clampTaps(x4, fx4, maxX);
            alignas(16) int32_t xs[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(xs), x4);
            const Color* top[4] = {upper + xs[0], upper + xs[1], upper + xs[2], upper + xs[3]};
            return bilinearPairs(top, rowStep, fx4, fy4);
        });
    if (tint != kWhite) modulate(out, tint, count, out);
    return true;
}

// Whether every top-left tap of the walk's groups (of a power of two) lies in [0, last - 1], so
// that no tap needs clamping: the walk is linear, so its two ends decide.
bool tapsInside(int64_t start, int64_t step, int count, int group, int last) {
    const int64_t end = start + step * (((count + group - 1) & -group) - 1);
    const int64_t lo = std::min(start, end) >> 16;
    const int64_t hi = std::max(start, end) >> 16;
    return lo >= 0 && hi <= last - 1;
}

// Any walk in 32-bit lanes; u and v are already moved back by half a texel.
template <bool kClamps>
void bilinearVectorOf(const Image& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int count,
                      Color* out) {
    const int stride = texture.stride();
    const __m128i rowAndOne = _mm_set1_epi32((stride << 16) | 1);
    const __m128i maxX = _mm_set1_epi32(texture.width() - 2);
    const __m128i maxY = _mm_set1_epi32(texture.height() - 2);
    const __m128i low8 = _mm_set1_epi32(0xff);
    const Color* pixels = texture.row(0);
    walkGroups(
        lanes(u, du), lanes(v, dv), du, dv, count,
        out, [&](__m128i u4, __m128i v4) __attribute__((always_inline)) {
            __m128i x4 = _mm_srai_epi32(u4, 16);
            __m128i y4 = _mm_srai_epi32(v4, 16);
            __m128i fx4 = _mm_and_si128(_mm_srli_epi32(u4, 8), low8);
            __m128i fy4 = _mm_and_si128(_mm_srli_epi32(v4, 8), low8);
            if constexpr (kClamps) {
                clampTaps(x4, fx4, maxX);
                clampTaps(y4, fy4, maxY);
            }
            // Offsets of the top-left taps, y x stride + x: both fit 16 bits, so one
            // multiply-add.
            alignas(16) int32_t offsets[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(offsets),
                            _mm_madd_epi16(_mm_or_si128(_mm_slli_epi32(y4, 16), x4), rowAndOne));
            const Color* top[4] = {pixels + offsets[0], pixels + offsets[1], pixels + offsets[2],
                                   pixels + offsets[3]};
            return bilinearPairs(top, stride, fx4, fy4);
        });
}

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The pixels [first, last) of a walk whose top-left taps lie in [0, lastTap]: one stretch, as
// the walk is linear.
struct Stretch {
    int64_t first = 0;
    int64_t last = 0;
};

Stretch insideStretch(int64_t start, int64_t step, int count, int lastTap) {
    // A tap x >> 16 is at most lastTap while x < limit.
    const int64_t limit = (int64_t{lastTap} + 1) << 16;
    Stretch s{0, count};
    if (step > 0) {
        s = {-floorDiv(start, step), -floorDiv(start - limit, step)};
    } else if (step < 0) {
        s = {floorDiv(start - limit, -step) + 1, floorDiv(start, -step) + 1};
    } else if (start < 0 || start >= limit) {
        s = {0, 0};
    }
    s.first = std::clamp<int64_t>(s.first, 0, count);
    s.last = std::clamp<int64_t>(s.last, s.first, count);
    return s;
}

// Pixels [first, first + count) of a walk, clamping its taps or not.
void bilinearPiece(const Image& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int first,
                   int count, Color* out, bool clamps, Color tint) {
    if (count <= 0) return;
    u += du * first;
    v += dv * first;
    out += first;
    if (wide::enabled()) {
        if (!clamps && dv == 0 && du > 0 && du <= 2 * kTexelOne) {
            wide::bilinearAlongRow(texture, u, v, du, count, out, tint);
        } else {
            wide::bilinearWalk(texture, u, v, du, dv, count, out, clamps, tint);
        }
        return;
    }
    if (clamps) {
        bilinearVectorOf<true>(texture, u, v, du, dv, count, out);
    } else {
        bilinearVectorOf<false>(texture, u, v, du, dv, count, out);
    }
    if (tint != kWhite) modulate(out, tint, count, out);
}

bool bilinearVector(const Image& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int count,
                    Color* out, Color tint) {
    constexpr int kMaxSide = 32767;
    if (texture.stride() > kMaxSide || texture.height() > kMaxSide) return false;
    if (!fitsLanes(u, du, count + 4) || !fitsLanes(v, dv, count + 4)) return false;
    const int group = wide::enabled() ? 8 : 4;
    const int lastX = texture.width() - 1;
    const int lastY = texture.height() - 1;
    if (tapsInside(u, du, count, group, lastX) && tapsInside(v, dv, count, group, lastY)) {
        bilinearPiece(texture, u, v, du, dv, 0, count, out, false, tint);
        return true;
    }
    // Only the pixels whose taps reach past an edge clamp them; the whole groups between go
    // without (every pixel comes out the same either way).
    const Stretch across = insideStretch(u, du, count, lastX - 1);
    const Stretch down = insideStretch(v, dv, count, lastY - 1);
    const auto first = static_cast<int>(std::max(across.first, down.first));
    const int last = std::max(first, static_cast<int>(std::min(across.last, down.last)));
    const int inside = (last - first) / group * group;
    bilinearPiece(texture, u, v, du, dv, 0, first, out, true, tint);
    bilinearPiece(texture, u, v, du, dv, first, inside, out, false, tint);
    bilinearPiece(texture, u, v, du, dv, first + inside, count - first - inside, out, true, tint);
    return true;
}
#endif

}  // namespace

void sampleNearest(const Image& texture, const TexelWalk& walk, int count, Color* out) {
    int lastX = texture.width() - 1;
    int lastY = texture.height() - 1;
    int64_t u = walk.u;
    int64_t v = walk.v;
    if (walk.dv == 0) {
        const Color* row = texture.row(clampIndex(v >> 16, lastY));
        for (int i = 0; i < count; ++i, u += walk.du) out[i] = row[clampIndex(u >> 16, lastX)];
        return;
    }
    for (int i = 0; i < count; ++i, u += walk.du, v += walk.dv) {
        out[i] = texture.at(clampIndex(u >> 16, lastX), clampIndex(v >> 16, lastY));
    }
}

void sampleBilinear(const Image& texture, const TexelWalk& walk, int count, Color* out,
                    Color tint) {
    int64_t u = walk.u - kTexelOne / 2;
    int64_t v = walk.v - kTexelOne / 2;
#ifdef __SSE2__
    if (texture.width() >= 2 && texture.height() >= 2) {
        bool done = walk.dv == 0
                        ? bilinearAlongRow(texture, u, v, walk.du, count, out, tint)
                        : bilinearVector(texture, u, v, walk.du, walk.dv, count, out, tint);
        if (done) return;
    }
#endif
    for (int i = 0; i < count; ++i, u += walk.du, v += walk.dv) {
        out[i] = unpacked(bilinearAt(texture, u, v));
    }
    if (tint != kWhite) modulate(out, tint, count, out);
}

void modulate(const Color* in, Color color, int count, Color* out) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor =
        _mm_setr_epi16(color.r, color.g, color.b, color.a, color.r, color.g, color.b, color.a);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i k257 = _mm_set1_epi16(257);
    for (; i + 4 <= count; i += 4) {
        __m128i p = load4(in + i);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), factor);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), factor);
        // x / 255 rounded, as mul255: ((x + 128) * 257) >> 16.
        lo = _mm_mulhi_epu16(_mm_add_epi16(lo, half), k257);
        hi = _mm_mulhi_epu16(_mm_add_epi16(hi, half), k257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        Color c = in[i];
        out[i] = {mul255(c.r, color.r), mul255(c.g, color.g), mul255(c.b, color.b),
                  mul255(c.a, color.a)};
    }
}

}  // namespace render
