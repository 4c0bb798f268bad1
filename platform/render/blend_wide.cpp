/*
 * Blends spans of 8-bit pixels eight at a time in 256-bit registers, with one loop compiled for
 * each pair of blend factors. The exported entry turns the pair into an index into a table built
 * at compile time. The loop found there takes the shortcuts its factors allow, and otherwise
 * widens channels to 16 bits, scales, adds and packs them. Without QUILL_WIDE the entry does
 * nothing and leaves dst as it was.
 */
#include "platform/render/blend_wide.h"

#include <array>
#include <utility>

#include "platform/render/transparent_fragments.h"
#include "platform/render/wide_lanes.h"

namespace render::wide {

#ifdef QUILL_WIDE
namespace {

// A pair sits at src * 10 + dst, so factor values must stay below this or they would land on
// another pair's loop.
constexpr int kFactors = 10;

// The sums of blend_math's 128-bit loops, eight pixels at a time.
WIDE __m256i div255(__m256i x) {
    // Rounded x / 255 without a division, exact up to 255 * 255 = 65025, where adding 128 still
    // fits 16 bits. For 200 * 128 = 25600: 25728 * 257 >> 16 = 100.
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

WIDE __m256i spreadAlpha(__m256i px16) {
    // Word 3 of each pixel is its alpha; this copies it over the low pixel of each 128-bit half,
    // the next shuffle over the high one.
    __m256i lo = _mm256_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_shufflehi_epi16(lo, _MM_SHUFFLE(3, 3, 3, 3));
}

template <BlendFactor F>
WIDE __m256i factor16(__m256i s, __m256i d) {
    const __m256i ones = _mm256_set1_epi16(255);
    if constexpr (F == BlendFactor::SrcColor) return s;
    if constexpr (F == BlendFactor::OneMinusSrcColor) return _mm256_sub_epi16(ones, s);
    if constexpr (F == BlendFactor::SrcAlpha) return spreadAlpha(s);
    if constexpr (F == BlendFactor::OneMinusSrcAlpha) return _mm256_sub_epi16(ones, spreadAlpha(s));
    if constexpr (F == BlendFactor::DstAlpha) return spreadAlpha(d);
    if constexpr (F == BlendFactor::OneMinusDstAlpha) return _mm256_sub_epi16(ones, spreadAlpha(d));
    if constexpr (F == BlendFactor::DstColor) return d;
    if constexpr (F == BlendFactor::OneMinusDstColor) return _mm256_sub_epi16(ones, d);
    return ones;
}

template <BlendFactor F>
WIDE __m256i scaled(__m256i x, __m256i s, __m256i d) {
    if constexpr (F == BlendFactor::Zero) return _mm256_setzero_si256();
    if constexpr (F == BlendFactor::One) return x;
    return div255(_mm256_mullo_epi16(x, factor16<F>(s, d)));
}

template <BlendFactor S, BlendFactor D>
WIDE __m256i blend8(__m256i s, __m256i d) {
    if constexpr (S == BlendFactor::One && D == BlendFactor::One) return _mm256_adds_epu8(s, d);
    if constexpr (S == BlendFactor::Zero && D == BlendFactor::One) return d;
    if constexpr (S == BlendFactor::One && D == BlendFactor::Zero) return s;
    const __m256i zero = _mm256_setzero_si256();
    __m256i sLo = _mm256_unpacklo_epi8(s, zero);
    __m256i sHi = _mm256_unpackhi_epi8(s, zero);
    __m256i dLo = _mm256_unpacklo_epi8(d, zero);
    __m256i dHi = _mm256_unpackhi_epi8(d, zero);
    // Each term is at most 255, so 200 + 100 is held as 300 until the pack clamps it to 255.
    // Unpack and pack both work within 128-bit halves, which keeps the pixels in order.
    __m256i lo = _mm256_adds_epu16(scaled<S>(sLo, sLo, dLo), scaled<D>(dLo, sLo, dLo));
    __m256i hi = _mm256_adds_epu16(scaled<S>(sHi, sHi, dHi), scaled<D>(dHi, sHi, dHi));
    return _mm256_packus_epi16(lo, hi);
}

WIDE bool allOpaque(__m256i s) {
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    __m256i alpha = _mm256_and_si256(s, alphaBytes);
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBytes)) == -1;
}

template <BlendFactor S, BlendFactor D>
__attribute__((target("avx2"))) void blendSpanOf(const Color* src, Color* dst, int count) {
    constexpr bool kSkipsClear = leavesDestinationOnZero(D);
    // At alpha 255 the destination factor is 0, so the result is the source itself, or zero when
    // the source factor is Zero too.
    constexpr bool kOpaqueReplaces = S == BlendFactor::One && D == BlendFactor::OneMinusSrcAlpha;
    constexpr bool kOpaqueClears = S == BlendFactor::Zero && D == BlendFactor::OneMinusSrcAlpha;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(src + i) + 1024, _MM_HINT_T0);
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // One non-zero pixel among the eight sends them all through the blend.
        if (kSkipsClear && _mm256_testz_si256(s, s)) continue;
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        if ((kOpaqueReplaces || kOpaqueClears) && allOpaque(s)) {
            _mm256_storeu_si256(out, kOpaqueReplaces ? s : _mm256_setzero_si256());
            continue;
        }
        _mm256_storeu_si256(out, blend8<S, D>(s, _mm256_loadu_si256(out)));
    }
    if (i < count) {
        // The last few pixels go through the same lanes, loaded and stored under a mask.
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        // With 3 pixels left, lanes 0 to 2 are kept; the others load as zero and are not stored,
        // so memory past the span is not touched.
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        int* out = reinterpret_cast<int*>(dst + i);
        __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), keep);
        __m256i d = _mm256_maskload_epi32(out, keep);
        _mm256_maskstore_epi32(out, keep, blend8<S, D>(s, d));
    }
}

using SpanLoop = void (*)(const Color*, Color*, int);

template <size_t... I>
constexpr std::array<SpanLoop, sizeof...(I)> spanLoops(std::index_sequence<I...>) {
    // Undoes the index: entry 13 is source factor 1 with destination factor 3.
    return {&blendSpanOf<static_cast<BlendFactor>(I / kFactors),
                         static_cast<BlendFactor>(I % kFactors)>...};
}

constexpr auto kSpanLoops = spanLoops(std::make_index_sequence<kFactors * kFactors>());

}  // namespace

void blendSpan(BlendFunc func, const Color* src, Color* dst, int count) {
    size_t at = static_cast<size_t>(func.src) * kFactors + static_cast<size_t>(func.dst);
    if (at < kSpanLoops.size()) kSpanLoops[at](src, dst, count);
}

#else

void blendSpan(BlendFunc, const Color*, Color*, int) {}

#endif

}  // namespace render::wide
