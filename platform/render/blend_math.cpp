#include "platform/render/blend_math.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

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

uint8_t sum(unsigned s, unsigned fs, unsigned d, unsigned fd) {
    unsigned v = unsigned{mul255(s, fs)} + mul255(d, fd);
    return static_cast<uint8_t>(std::min(v, 255u));
}

#ifdef __SSE2__
// x / 255 rounded for 16-bit lanes holding products of two bytes: ((x + 128) * 257) >> 16.
inline __m128i div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha copied into its four 16-bit lanes (two pixels per register).
inline __m128i spreadAlpha(__m128i px16) {
    __m128i lo = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(lo, _MM_SHUFFLE(3, 3, 3, 3));
}

// Four premultiplied pixels over four destination pixels.
inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(255);
    __m128i sLo = _mm_unpacklo_epi8(s, zero);
    __m128i sHi = _mm_unpackhi_epi8(s, zero);
    __m128i dLo = _mm_unpacklo_epi8(d, zero);
    __m128i dHi = _mm_unpackhi_epi8(d, zero);
    __m128i rLo =
        _mm_adds_epu16(sLo, div255(_mm_mullo_epi16(dLo, _mm_sub_epi16(ones, spreadAlpha(sLo)))));
    __m128i rHi =
        _mm_adds_epu16(sHi, div255(_mm_mullo_epi16(dHi, _mm_sub_epi16(ones, spreadAlpha(sHi)))));
    return _mm_packus_epi16(rLo, rHi);
}
#endif

}  // namespace

Color blendPixel(Color s, Color d, BlendFunc func) {
    Factors fs = factor(func.src, s, d);
    Factors fd = factor(func.dst, s, d);
    return {sum(s.r, fs.r, d.r, fd.r), sum(s.g, fs.g, d.g, fd.g), sum(s.b, fs.b, d.b, fd.b),
            sum(s.a, fs.a, d.a, fd.a)};
}

void blendOverSpan(const Color* src, Color* dst, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 8 <= count; i += 8) {
        // Sources stream from memory (a sprite is read once a frame): ask for them early.
        _mm_prefetch(reinterpret_cast<const char*>(src + i) + 1024, _MM_HINT_T0);
        __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        // Runs of clear and of opaque texels are the common case in sprites.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s0, s1), zero)) == 0xffff) continue;
        __m128i alpha = _mm_and_si128(_mm_and_si128(s0, s1), alphaBytes);
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xffff) {
            _mm_storeu_si128(out, s0);
            _mm_storeu_si128(out + 1, s1);
            continue;
        }
        _mm_storeu_si128(out, over4(s0, _mm_loadu_si128(out)));
        _mm_storeu_si128(out + 1, over4(s1, _mm_loadu_si128(out + 1)));
    }
#endif
    for (; i < count; ++i) {
        Color s = src[i];
        if (s.a == 0 && s.r == 0 && s.g == 0 && s.b == 0) continue;
        if (s.a == 255) {
            dst[i] = s;
            continue;
        }
        dst[i] = blendPixel(s, dst[i], kPremultipliedAlpha);
    }
}

void blendStraightOverSpan(const Color* src, Color* dst, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(255);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_and_si128(s, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i sLo = _mm_unpacklo_epi8(s, zero);
        __m128i sHi = _mm_unpackhi_epi8(s, zero);
        __m128i dLo = _mm_unpacklo_epi8(d, zero);
        __m128i dHi = _mm_unpackhi_epi8(d, zero);
        __m128i aLo = spreadAlpha(sLo);
        __m128i aHi = spreadAlpha(sHi);
        __m128i rLo = _mm_adds_epu16(div255(_mm_mullo_epi16(sLo, aLo)),
                                     div255(_mm_mullo_epi16(dLo, _mm_sub_epi16(ones, aLo))));
        __m128i rHi = _mm_adds_epu16(div255(_mm_mullo_epi16(sHi, aHi)),
                                     div255(_mm_mullo_epi16(dHi, _mm_sub_epi16(ones, aHi))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(rLo, rHi));
    }
#endif
    for (; i < count; ++i) {
        if (src[i].a == 0) continue;
        dst[i] = blendPixel(src[i], dst[i], kStraightAlpha);
    }
}

}  // namespace render
