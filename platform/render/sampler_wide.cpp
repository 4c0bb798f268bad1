/*
 * Samples a texture bilinearly in 256-bit lanes, eight pixels to a group, and multiplies the
 * samples by a tint unless it is white. Positions are 16.16 fixed point: the whole part picks a
 * pixel's top-left tap, and the top eight bits of the fraction become its blend weight. The entry
 * points differ in how they fetch the taps: a pair load per pixel and row, plain loads of
 * neighbouring texels, or a permutation of two loaded blocks. All then blend across first and down
 * second, and skip that work when a group's taps are all zero.
 */
#include "platform/render/sampler_wide.h"

#include <algorithm>
#include <bit>

#include "platform/render/wide_lanes.h"

namespace render::wide {

#ifdef QUILL_WIDE
namespace {

// Clamps in 64 bits before narrowing, so a position far outside the texture cannot wrap round to a
// valid index.
int clampIndex(int64_t i, int last) {
    return static_cast<int>(std::clamp<int64_t>(i, 0, last));
}

// The same sums as the 128-bit loops, in two 128-bit halves at once: the low half holds
// pixels 0 to 3 of a group of eight, the high half pixels 4 to 7.
WIDE __m256i lerp16(__m256i p, __m256i q, __m256i f) {
    // The weights run from 0 to 256 and sum to 256, so the sum is at most 255 x 256 = 65280 and
    // fits an unsigned 16-bit lane. With p = 10, q = 20 and f = 64 it is 1920 + 1280 = 3200, which
    // shifts down to 12. A weight of 256 returns q exactly, which clampTaps relies on.
    __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, g), _mm256_mullo_epi16(q, f)),
                             8);
}

// Repeats each pixel's weight over its four channels. In the low half, weights w0 to w3 become w0
// and w1 four times each in `lo`, w2 and w3 in `hi`. That is the order in which unpacking the low
// and high bytes of a half lays out its pixels.
WIDE void spreadWeights(__m256i w8, __m256i& lo, __m256i& hi) {
    __m256i w16 = _mm256_packs_epi32(w8, w8);
    __m256i pairs = _mm256_unpacklo_epi16(w16, w16);
    lo = _mm256_unpacklo_epi32(pairs, pairs);
    hi = _mm256_unpackhi_epi32(pairs, pairs);
}

// The unpacks and the final pack both work within 128-bit halves, so the pixels come back in their
// original order. Each lerp drops its fraction, so blending down before across could give other
// low bits.
WIDE __m256i bilinear8(__m256i tl, __m256i tr, __m256i bl, __m256i br, __m256i fx8, __m256i fy8) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i wxLo, wxHi, wyLo, wyHi;
    spreadWeights(fx8, wxLo, wxHi);
    spreadWeights(fy8, wyLo, wyHi);
    __m256i topLo = lerp16(_mm256_unpacklo_epi8(tl, zero), _mm256_unpacklo_epi8(tr, zero), wxLo);
    __m256i topHi = lerp16(_mm256_unpackhi_epi8(tl, zero), _mm256_unpackhi_epi8(tr, zero), wxHi);
    __m256i botLo = lerp16(_mm256_unpacklo_epi8(bl, zero), _mm256_unpacklo_epi8(br, zero), wxLo);
    __m256i botHi = lerp16(_mm256_unpackhi_epi8(bl, zero), _mm256_unpackhi_epi8(br, zero), wxHi);
    return _mm256_packus_epi16(lerp16(topLo, botLo, wyLo), lerp16(topHi, botHi, wyHi));
}

// Reads exactly two texels, a left tap and its right neighbour, with no alignment needed.
WIDE __m128i load2(const Color* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

WIDE __m256i load8(const Color* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight texels of a row from column x on, clamped to the row.
WIDE __m256i gather8(const Color* row, int64_t x, int last) {
    // Columns further out all clamp to the same edge texel as these.
    const auto first = static_cast<int>(std::clamp<int64_t>(x, -8, last + 1));
    // With `first` limited, these sums cannot overflow. For last = 9 and x = 7 the columns are 7
    // to 14, which the limits below turn into 7, 8, 9, 9, 9, 9, 9, 9.
    const __m256i columns =
        _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i inside = _mm256_min_epi32(_mm256_max_epi32(columns, _mm256_setzero_si256()),
                                            _mm256_set1_epi32(last));
    // The scale of 4 is the size of a texel in bytes, so the indices count texels.
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), inside, 4);
}

// The cast leaves the upper half undefined; the insert then fills it.
WIDE __m256i halves(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// The compare sets a byte to 0xff where it is zero, so only 32 zero bytes give a mask of all ones,
// which is -1.
WIDE bool allZero(__m256i v) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())) == -1;
}

// Each pair holds a left and a right tap per half, and its weights are four times 256 - f followed
// by four times f. The products are therefore left and right shares; the 64-bit unpacks regroup
// them so that one add finishes pixel A in the lower four lanes and pixel B in the upper four.
WIDE __m256i rowLerp2(__m256i pairA, __m256i pairB, __m256i weightsA, __m256i weightsB) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i a = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairA, zero), weightsA);
    __m256i b = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairB, zero), weightsB);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b)), 8);
}

// Eight samples whose top-left taps are at `top` (each pixel's two taps of a row read as one
// pair), as bilinearPairs gives four.
WIDE __m256i bilinearPairs8(const Color* const* top, ptrdiff_t rowStep, __m256i fx8, __m256i fy8) {
    // Pixel k shares a register with pixel k + 4, because the lanes of fx8 and fy8 split the same
    // way: 0 to 3 in the low half, 4 to 7 in the high half.
    __m256i t0 = halves(load2(top[0]), load2(top[4]));
    __m256i t1 = halves(load2(top[1]), load2(top[5]));
    __m256i t2 = halves(load2(top[2]), load2(top[6]));
    __m256i t3 = halves(load2(top[3]), load2(top[7]));
    __m256i b0 = halves(load2(top[0] + rowStep), load2(top[4] + rowStep));
    __m256i b1 = halves(load2(top[1] + rowStep), load2(top[5] + rowStep));
    __m256i b2 = halves(load2(top[2] + rowStep), load2(top[6] + rowStep));
    __m256i b3 = halves(load2(top[3] + rowStep), load2(top[7] + rowStep));
    __m256i any =
        _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(t0, t1), _mm256_or_si256(t2, t3)),
                        _mm256_or_si256(_mm256_or_si256(b0, b1), _mm256_or_si256(b2, b3)));
    // Weighted sums of zeros are zero, so leaving early gives the same result as the full
    // calculation.
    if (allZero(any)) return _mm256_setzero_si256();
    __m256i f16 = _mm256_packs_epi32(fx8, fx8);
    __m256i g16 = _mm256_sub_epi16(_mm256_set1_epi16(256), f16);
    // Interleaving gives g0 f0 g1 f1 and so on. Doubling the 16-bit lanes and then the 32-bit ones
    // makes w0 = g0 four times, then f0 four times, the layout rowLerp2 multiplies by.
    __m256i lo = _mm256_unpacklo_epi16(g16, f16);
    __m256i w01 = _mm256_unpacklo_epi16(lo, lo);
    __m256i w23 = _mm256_unpackhi_epi16(lo, lo);
    __m256i w0 = _mm256_unpacklo_epi32(w01, w01);
    __m256i w1 = _mm256_unpackhi_epi32(w01, w01);
    __m256i w2 = _mm256_unpacklo_epi32(w23, w23);
    __m256i w3 = _mm256_unpackhi_epi32(w23, w23);
    __m256i top01 = rowLerp2(t0, t1, w0, w1);
    __m256i top23 = rowLerp2(t2, t3, w2, w3);
    __m256i bottom01 = rowLerp2(b0, b1, w0, w1);
    __m256i bottom23 = rowLerp2(b2, b3, w2, w3);
    __m256i wyLo, wyHi;
    spreadWeights(fy8, wyLo, wyHi);
    return _mm256_packus_epi16(lerp16(top01, bottom01, wyLo), lerp16(top23, bottom23, wyHi));
}

// The texels at[k] for lanes k of 0 to 15 (`far` marking those of 8 and more).
WIDE __m256i permuted(const Color* at, __m256i k, __m256i far) {
    // The permutation uses only the low three bits of an index, so k = 11 picks lane 3 in both
    // blocks and `far` then takes the one from the second. Both blocks are read whatever k holds,
    // so 16 texels from `at` on must be readable.
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(load8(at), k),
                              _mm256_permutevar8x32_epi32(load8(at + 8), k), far);
}

// Clamp to edge, as the 128-bit clampTaps does it.
WIDE void clampTaps(__m256i& x8, __m256i& f8, __m256i max8) {
    // max8 is the size less two, the last tap that still has a neighbour. Below 0, the position
    // becomes 0 with weight 0, which is the first texel alone. Above the maximum it becomes max8
    // with weight 256, the last texel alone: in a width of 8, x = 7 turns into x = 6 with weight
    // 256 and yields texel 7.
    __m256i below = _mm256_cmpgt_epi32(_mm256_setzero_si256(), x8);
    __m256i above = _mm256_cmpgt_epi32(x8, max8);
    __m256i outside = _mm256_or_si256(below, above);
    x8 = _mm256_or_si256(_mm256_and_si256(above, max8), _mm256_andnot_si256(outside, x8));
    f8 = _mm256_or_si256(_mm256_and_si256(above, _mm256_set1_epi32(256)),
                         _mm256_andnot_si256(outside, f8));
}

// The narrowing keeps the low 32 bits, so all eight positions must fit a signed lane. A step of
// 65536 moves one whole texel per lane.
WIDE __m256i lanes(int64_t start, int64_t step) {
    auto s = static_cast<int32_t>(start);
    auto d = static_cast<int32_t>(step);
    return _mm256_setr_epi32(s, s + d, s + 2 * d, s + 3 * d, s + 4 * d, s + 5 * d, s + 6 * d,
                             s + 7 * d);
}

// x x t / 255 rounded on 16-bit lanes, as mul255.
WIDE __m256i times(__m256i x, __m256i t) {
    // The product is at most 65025, so adding 128 still fits 16 bits. Multiplying by 257 and
    // keeping the high half stands in for the division: 200 x 100 = 20000, and 20128 x 257 >> 16 =
    // 78, as 20000 / 255 = 78.4 rounds.
    __m256i p = _mm256_mullo_epi16(x, t);
    return _mm256_mulhi_epu16(_mm256_add_epi16(p, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Eight samples times the tint's channels (two pixels a half), as modulate() gives them.
WIDE __m256i tinted(__m256i samples, __m256i tint16) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(times(_mm256_unpacklo_epi8(samples, zero), tint16),
                               times(_mm256_unpackhi_epi8(samples, zero), tint16));
}

// The channels follow the byte order of a texel, so they line up with the samples once those are
// widened to 16 bits.
WIDE __m256i tintLanes(Color tint) {
    return _mm256_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a, tint.r,
                             tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
}

// Stores a group of eight, cut to the `count` pixels left.
WIDE void storeGroup(Color* out, int count, __m256i group) {
    if (count >= 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), group);
        return;
    }
    // With three pixels left, lanes 0 to 2 are kept. The masked store leaves the memory of the
    // other lanes untouched, so nothing past the end of `out` changes.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out), keep, group);
}

// The clamping is a template parameter so that the loop carries no test for it.
template <bool kClamps>
__attribute__((target("avx2"))) void walk(const Image& texture, int64_t u, int64_t v, int64_t du,
                                          int64_t dv, int count, Color* out, Color tint) {
    const bool tinting = tint != kWhite;
    const __m256i tint16 = tintLanes(tint);
    const int stride = texture.stride();
    // Multiplied pairwise with y in the upper and x in the lower 16 bits of a lane, this gives y x
    // stride + x in one step: stride 256, y = 3 and x = 5 make 773. The multiply is signed, so x,
    // y and the stride must each stay below 32768.
    const __m256i rowAndOne = _mm256_set1_epi32((stride << 16) | 1);
    const __m256i maxX = _mm256_set1_epi32(texture.width() - 2);
    const __m256i maxY = _mm256_set1_epi32(texture.height() - 2);
    const __m256i low8 = _mm256_set1_epi32(0xff);
    // Each lane moves on by eight pixels, since the other seven lie in its neighbours.
    const __m256i stepU = _mm256_set1_epi32(static_cast<int>(du * 8));
    const __m256i stepV = _mm256_set1_epi32(static_cast<int>(dv * 8));
    const Color* pixels = texture.row(0);
    __m256i u8 = lanes(u, du);
    __m256i v8 = lanes(v, dv);
    for (int i = 0; i < count; i += 8) {
        __m256i x8 = _mm256_srai_epi32(u8, 16);
        __m256i y8 = _mm256_srai_epi32(v8, 16);
        // For u = 0x28000 the column is 2 and the weight 0x80, halfway to column 3.
        __m256i fx8 = _mm256_and_si256(_mm256_srli_epi32(u8, 8), low8);
        __m256i fy8 = _mm256_and_si256(_mm256_srli_epi32(v8, 8), low8);
        if constexpr (kClamps) {
            clampTaps(x8, fx8, maxX);
            clampTaps(y8, fy8, maxY);
        }
        alignas(32) int32_t offsets[8];
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(offsets),
            _mm256_madd_epi16(_mm256_or_si256(_mm256_slli_epi32(y8, 16), x8), rowAndOne));
        const Color* top[8];
        for (int k = 0; k < 8; ++k) top[k] = pixels + offsets[k];
        __m256i group = bilinearPairs8(top, stride, fx8, fy8);
        if (tinting) group = tinted(group, tint16);
        storeGroup(out + i, count - i, group);
        u8 = _mm256_add_epi32(u8, stepU);
        v8 = _mm256_add_epi32(v8, stepV);
    }
}

}  // namespace

// Turns the run-time flag into one of the two compiled loops.
void bilinearWalk(const Image& texture, int64_t u, int64_t v, int64_t du, int64_t dv, int count,
                  Color* out, bool clamps, Color tint) {
    if (clamps) {
        walk<true>(texture, u, v, du, dv, count, out, tint);
    } else {
        walk<false>(texture, u, v, du, dv, count, out, tint);
    }
}

// At one texel a pixel the fraction is the same for the whole walk, so both weights are worked out
// once and the taps are runs of neighbouring texels.
__attribute__((target("avx2"))) void bilinearShifted(const Image& texture, int64_t u, int64_t v,
                                                     int count, Color* out, Color tint) {
    const bool tinting = tint != kWhite;
    const __m256i tint16 = tintLanes(tint);
    const int lastX = texture.width() - 1;
    const int lastY = texture.height() - 1;
    const int64_t x0 = u >> 16;
    const int64_t y = v >> 16;
    // The rows are clamped separately. With y = -1 both become row 0, and blending a row with
    // itself leaves it unchanged at any weight.
    const Color* upper = texture.row(clampIndex(y, lastY));
    const Color* lower = texture.row(clampIndex(y + 1, lastY));
    const __m256i fx8 = _mm256_set1_epi32(static_cast<int>((u >> 8) & 0xff));
    const __m256i fy8 = _mm256_set1_epi32(static_cast<int>((v >> 8) & 0xff));
    for (int i = 0; i < count; i += 8) {
        const int64_t x = x0 + i;
        __m256i tl, tr, bl, br;
        // The right taps reach column x + 8, so that column must exist for the plain loads. Groups
        // over an edge go through gather8, which clamps each column.
        if (x >= 0 && x + 8 <= lastX) {
            tl = load8(upper + x);
            tr = load8(upper + x + 1);
            bl = load8(lower + x);
            br = load8(lower + x + 1);
        } else {
            tl = gather8(upper, x, lastX);
            tr = gather8(upper, x + 1, lastX);
            bl = gather8(lower, x, lastX);
            br = gather8(lower, x + 1, lastX);
        }
        __m256i any = _mm256_or_si256(_mm256_or_si256(tl, tr), _mm256_or_si256(bl, br));
        __m256i r = _mm256_setzero_si256();
        if (!allZero(any)) {
            r = bilinear8(tl, tr, bl, br, fx8, fy8);
            if (tinting) r = tinted(r, tint16);
        }
        storeGroup(out + i, count - i, r);
    }
}

__attribute__((target("avx2"))) void bilinearAlongRow(const Image& texture, int64_t u, int64_t v,
                                                      int64_t du, int count, Color* out,
                                                      Color tint) {
    // Eight pixels' left taps lie within 16 texels of the first one's, their right taps one
    // further: two blocks of eight texels each (and the same one texel on) hold them.
    constexpr int kReach = 16;
    const bool tinting = tint != kWhite;
    const __m256i tint16 = tintLanes(tint);
    const int lastX = texture.width() - 1;
    const int lastY = texture.height() - 1;
    const int64_t y = v >> 16;
    const Color* upper = texture.row(clampIndex(y, lastY));
    const Color* lower = texture.row(clampIndex(y + 1, lastY));
    const __m256i fy8 = _mm256_set1_epi32(static_cast<int>((v >> 8) & 0xff));
    const __m256i low8 = _mm256_set1_epi32(0xff);
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256i stepU = _mm256_set1_epi32(static_cast<int>(du * 8));
    __m256i u8 = lanes(u, du);
    int i = 0;
    // `u` follows the first lane of `u8` in 64 bits, so the bounds test and a later restart use
    // the exact position.
    for (; i < count; i += 8, u += du * 8, u8 = _mm256_add_epi32(u8, stepU)) {
        const int64_t first = u >> 16;
        // The right taps' second block ends at first + 16, so that column must be in the row.
        if (first < 0 || first + kReach > lastX) break;
        // Offsets from the first tap: at two texels a pixel they are 0, 2, 4 up to 14, within the
        // 16 loaded.
        const __m256i k =
            _mm256_sub_epi32(_mm256_srai_epi32(u8, 16), _mm256_set1_epi32(static_cast<int>(first)));
        const __m256i far = _mm256_cmpgt_epi32(k, seven);
        const Color* top = upper + first;
        const Color* bottom = lower + first;
        const __m256i tl = permuted(top, k, far);
        const __m256i tr = permuted(top + 1, k, far);
        const __m256i bl = permuted(bottom, k, far);
        const __m256i br = permuted(bottom + 1, k, far);
        __m256i any = _mm256_or_si256(_mm256_or_si256(tl, tr), _mm256_or_si256(bl, br));
        __m256i r = _mm256_setzero_si256();
        if (!allZero(any)) {
            const __m256i fx8 = _mm256_and_si256(_mm256_srli_epi32(u8, 8), low8);
            r = bilinear8(tl, tr, bl, br, fx8, fy8);
            if (tinting) r = tinted(r, tint16);
        }
        storeGroup(out + i, count - i, r);
    }
    // `i` and `u` have advanced together, so the general loop resumes at the first pixel not yet
    // written, with a row step of 0.
    if (i < count) walk<false>(texture, u, v, du, 0, count - i, out + i, tint);
}

#else

// These write nothing to `out`, so a build without the wide loops must not choose them.
void bilinearWalk(const Image&, int64_t, int64_t, int64_t, int64_t, int, Color*, bool, Color) {}
void bilinearShifted(const Image&, int64_t, int64_t, int, Color*, Color) {}
void bilinearAlongRow(const Image&, int64_t, int64_t, int64_t, int, Color*, Color) {}

#endif

}  // namespace render::wide
