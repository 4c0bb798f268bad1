/*
 * Blends source pixels onto destination pixels with a pair of GL blend factors. blendPixel works
 * out one pixel from its two factors. blendSpan does a row: it goes to the wide code when that is
 * enabled, and otherwise to a loop picked from a table that holds one instance of blendSpanOf for
 * each pair. With SSE2 these loops work on four pixels per register, and without it they call
 * blendPixel. The lane code has to round and saturate as the scalar code does, so a change to one
 * belongs in the other too.
 */
#include "platform/render/blend_math.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/render/blend_wide.h"
#include "platform/render/transparent_fragments.h"
#include "platform/render/wide.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

// One weight per channel, where 255 stands for 1.
struct Factors {
    uint8_t r, g, b, a;
};

Factors factor(BlendFactor f, Color s, Color d) {
    switch (f) {
        case BlendFactor::Zero:
            return {0, 0, 0, 0};
        case BlendFactor::One:
            return {255, 255, 255, 255};
        case BlendFactor::SrcColor:
            return {s.r, s.g, s.b, s.a};
        case BlendFactor::OneMinusSrcColor:
            return {uint8_t(255 - s.r), uint8_t(255 - s.g), uint8_t(255 - s.b), uint8_t(255 - s.a)};
        case BlendFactor::SrcAlpha:
            return {s.a, s.a, s.a, s.a};
        case BlendFactor::OneMinusSrcAlpha:
            return {uint8_t(255 - s.a), uint8_t(255 - s.a), uint8_t(255 - s.a), uint8_t(255 - s.a)};
        case BlendFactor::DstAlpha:
            return {d.a, d.a, d.a, d.a};
        case BlendFactor::OneMinusDstAlpha:
            return {uint8_t(255 - d.a), uint8_t(255 - d.a), uint8_t(255 - d.a), uint8_t(255 - d.a)};
        case BlendFactor::DstColor:
            return {d.r, d.g, d.b, d.a};
        case BlendFactor::OneMinusDstColor:
            return {uint8_t(255 - d.r), uint8_t(255 - d.g), uint8_t(255 - d.b), uint8_t(255 - d.a)};
    }
    return {0, 0, 0, 0};
}

// Adds in a wider type and then cuts off: 200 and 100 at full weight make 300, which becomes 255
// instead of wrapping to 44.
uint8_t sum(unsigned s, unsigned fs, unsigned d, unsigned fd) {
    unsigned v = unsigned{mul255(s, fs)} + mul255(d, fd);
    return static_cast<uint8_t>(std::min(v, 255u));
}

// The number of BlendFactor values. The table's size and its index both rest on it, so it has to
// change with the enum.
constexpr int kFactors = 10;

#ifdef __SSE2__
// x / 255 rounded for 16-bit lanes holding products of two bytes: ((x + 128) * 257) >> 16.
inline __m128i div255(__m128i x) {
    // The largest product, 255 * 255 = 65025, is still below 65536 after adding 128, so the lane
    // can't overflow. Multiplying by 257 and keeping the high half then gives 255.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha copied into its four 16-bit lanes (two pixels per register).
inline __m128i spreadAlpha(__m128i px16) {
    // Alpha is the last of a pixel's four lanes. The low shuffle serves the first pixel and the
    // high one the second.
    __m128i lo = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(lo, _MM_SHUFFLE(3, 3, 3, 3));
}

// The factor F on 16-bit lanes of two pixels, from their source and destination.
template <BlendFactor F>
inline __m128i factor16(__m128i s, __m128i d) {
    const __m128i ones = _mm_set1_epi16(255);
    if constexpr (F == BlendFactor::SrcColor) return s;
    if constexpr (F == BlendFactor::OneMinusSrcColor) return _mm_sub_epi16(ones, s);
    if constexpr (F == BlendFactor::SrcAlpha) return spreadAlpha(s);
    if constexpr (F == BlendFactor::OneMinusSrcAlpha) return _mm_sub_epi16(ones, spreadAlpha(s));
    if constexpr (F == BlendFactor::DstAlpha) return spreadAlpha(d);
    if constexpr (F == BlendFactor::OneMinusDstAlpha) return _mm_sub_epi16(ones, spreadAlpha(d));
    if constexpr (F == BlendFactor::DstColor) return d;
    if constexpr (F == BlendFactor::OneMinusDstColor) return _mm_sub_epi16(ones, d);
    // What is left is Zero and One, which scaled answers without asking for a factor.
    return ones;
}

// x x F / 255 rounded, as mul255 does it; zero and one need no multiply.
template <BlendFactor F>
inline __m128i scaled(__m128i x, __m128i s, __m128i d) {
    if constexpr (F == BlendFactor::Zero) return _mm_setzero_si128();
    if constexpr (F == BlendFactor::One) return x;
    return div255(_mm_mullo_epi16(x, factor16<F>(s, d)));
}

// Four pixels blended; the sums saturate at 255 as blendPixel's min does.
template <BlendFactor S, BlendFactor D>
inline __m128i blend4(__m128i s, __m128i d) {
    // These three pairs need no products, so they skip the widening to 16 bits.
    if constexpr (S == BlendFactor::One && D == BlendFactor::One) return _mm_adds_epu8(s, d);
    if constexpr (S == BlendFactor::Zero && D == BlendFactor::One) return d;
    if constexpr (S == BlendFactor::One && D == BlendFactor::Zero) return s;
    const __m128i zero = _mm_setzero_si128();
    // Products of two bytes need 16 bits, so the four pixels are split into two registers of two.
    __m128i sLo = _mm_unpacklo_epi8(s, zero);
    __m128i sHi = _mm_unpackhi_epi8(s, zero);
    __m128i dLo = _mm_unpacklo_epi8(d, zero);
    __m128i dHi = _mm_unpackhi_epi8(d, zero);
    // Both terms are at most 255, so a lane holds at most 510 here; the clamp to 255 happens when
    // packing back to bytes.
    __m128i lo = _mm_adds_epu16(scaled<S>(sLo, sLo, dLo), scaled<D>(dLo, sLo, dLo));
    __m128i hi = _mm_adds_epu16(scaled<S>(sHi, sHi, dHi), scaled<D>(dHi, sHi, dHi));
    return _mm_packus_epi16(lo, hi);
}

inline bool allZero(__m128i v) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xffff;
}

inline bool allOpaque(__m128i a, __m128i b) {
    // Alpha is the top byte of a pixel read as a little-endian 32-bit number. After the two
    // registers are ANDed, it is still 0xff only where both pixels were opaque.
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    __m128i alpha = _mm_and_si128(_mm_and_si128(a, b), alphaBytes);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xffff;
}

template <BlendFactor S, BlendFactor D>
void blendSpanOf(const Color* src, Color* dst, int count) {
    constexpr bool kSkipsClear = leavesDestinationOnZero(D);
    // Under an opaque source the destination's weight is 255 - 255 = 0, so the result is the
    // source itself, or zero when the source's weight is Zero. Neither needs the destination read.
    constexpr bool kOpaqueReplaces = S == BlendFactor::One && D == BlendFactor::OneMinusSrcAlpha;
    constexpr bool kOpaqueClears = S == BlendFactor::Zero && D == BlendFactor::OneMinusSrcAlpha;
    int i = 0;
    // The shortcuts are tested on eight pixels together; a block that mixes clear, opaque and
    // partly covered pixels is blended in full.
    for (; i + 8 <= count; i += 8) {
        // Sources stream from memory (a sprite is read once a frame): ask for them early.
        _mm_prefetch(reinterpret_cast<const char*>(src + i) + 1024, _MM_HINT_T0);
        __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        // Runs of clear and of opaque texels are the common case in sprites.
        if (kSkipsClear && allZero(_mm_or_si128(s0, s1))) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if ((kOpaqueReplaces || kOpaqueClears) && allOpaque(s0, s1)) {
            _mm_storeu_si128(out, kOpaqueReplaces ? s0 : _mm_setzero_si128());
            _mm_storeu_si128(out + 1, kOpaqueReplaces ? s1 : _mm_setzero_si128());
            continue;
        }
        _mm_storeu_si128(out, blend4<S, D>(s0, _mm_loadu_si128(out)));
        _mm_storeu_si128(out + 1, blend4<S, D>(s1, _mm_loadu_si128(out + 1)));
    }
    // Runs at most once, as fewer than eight pixels are left: a count of 15 goes as 8, 4 and a
    // tail of 3.
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(out, blend4<S, D>(s, _mm_loadu_si128(out)));
    }
    if (i < count) {
        // The last few pixels go through the same lanes, from and back to a copy.
        alignas(16) Color s[4] = {};
        alignas(16) Color d[4] = {};
        const int rest = count - i;
        std::copy(src + i, src + count, s);
        std::copy(dst + i, dst + count, d);
        __m128i out = blend4<S, D>(_mm_load_si128(reinterpret_cast<const __m128i*>(s)),
                                   _mm_load_si128(reinterpret_cast<const __m128i*>(d)));
        _mm_store_si128(reinterpret_cast<__m128i*>(d), out);
        // Only the real pixels go back. The zero padding was blended along with them, and writing
        // it would run past the end of the span.
        std::copy(d, d + rest, dst + i);
    }
}
#else
template <BlendFactor S, BlendFactor D>
void blendSpanOf(const Color* src, Color* dst, int count) {
    for (int i = 0; i < count; ++i) {
        // For such a destination factor, blending a fully zero source would give the destination
        // back unchanged.
        if (leavesDestinationOnZero(D) && src[i] == kTransparent) continue;
        dst[i] = blendPixel(src[i], dst[i], {S, D});
    }
}
#endif

using SpanLoop = void (*)(const Color*, Color*, int);

template <size_t... I>
constexpr std::array<SpanLoop, sizeof...(I)> spanLoops(std::index_sequence<I...>) {
    return {&blendSpanOf<static_cast<BlendFactor>(I / kFactors),
                         static_cast<BlendFactor>(I % kFactors)>...};
}

constexpr auto kSpanLoops = spanLoops(std::make_index_sequence<kFactors * kFactors>());

}  // namespace

// With premultiplied "over", a source of (128, 0, 0, 128) on opaque white weighs the destination
// by 127 and gives (255, 127, 127, 255).
Color blendPixel(Color s, Color d, BlendFunc func) {
    Factors fs = factor(func.src, s, d);
    Factors fd = factor(func.dst, s, d);
    return {sum(s.r, fs.r, d.r, fd.r), sum(s.g, fs.g, d.g, fd.g), sum(s.b, fs.b, d.b, fd.b),
            sum(s.a, fs.a, d.a, fd.a)};
}

void blendSpan(BlendFunc func, const Color* src, Color* dst, int count) {
    if (wide::enabled()) {
        wide::blendSpan(func, src, dst, count);
        return;
    }
    size_t at = static_cast<size_t>(func.src) * kFactors + static_cast<size_t>(func.dst);
    // A factor value that takes the index past the table leaves the destination as it was.
    if (at < kSpanLoops.size()) kSpanLoops[at](src, dst, count);
}

}  // namespace render
