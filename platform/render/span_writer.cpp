/*
 * Writes runs of shaded fragments into a row of the canvas's target. The constructor condenses the
 * canvas's alpha test, stencil state and colour mask into flags, so later changes to those
 * settings do not reach the flags of an existing writer. A write first runs the tests, which
 * update the stencil and mark each fragment as passed or dropped in a scratch row, and then blends
 * each passing stretch. A partial colour mask sends the blend through a second scratch row, so the
 * scratch rows must be at least as long as the run.
 */
#include "platform/render/span_writer.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/render/blend_math.h"
#include "platform/render/canvas.h"
#include "platform/render/scratch_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

// Both sides are masked, so bits outside readMask never matter: with a mask of 0x0f, a value of
// 0x23 equals a reference of 0x13.
bool stencilPasses(const StencilState& s, uint8_t value) {
    switch (s.func) {
        case StencilFunc::Always:
            return true;
        case StencilFunc::Never:
            return false;
        case StencilFunc::Equal:
            return (value & s.readMask) == (s.ref & s.readMask);
        case StencilFunc::NotEqual:
            return (value & s.readMask) != (s.ref & s.readMask);
    }
    return true;
}

uint8_t applyOp(StencilOp op, uint8_t value, const StencilState& s) {
    uint8_t next = value;
    switch (op) {
        case StencilOp::Keep:
            return value;
        case StencilOp::Zero:
            next = 0;
            break;
        case StencilOp::Replace:
            next = s.ref;
            break;
        case StencilOp::Invert:
            next = static_cast<uint8_t>(~value);
            break;
    }
    // Bits outside writeMask keep their old value. Replacing 0xf0 by 0x0f under a mask of 0x3c
    // gives 0xc0 | 0x0c = 0xcc.
    return static_cast<uint8_t>((value & ~s.writeMask) | (next & s.writeMask));
}

// The end of the stretch from `from` whose passes all equal passes[from].
int stretchEnd(const uint8_t* passes, int from, int count) {
    // Needs from < count. The result is at least from + 1, so the loop in write() always moves on.
    const uint8_t value = passes[from];
    int i = from + 1;
#ifdef __SSE2__
    const __m128i same = _mm_set1_epi8(static_cast<char>(value));
    for (; i + 16 <= count; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(passes + i));
        // A set bit marks a byte that differs, and the lowest one is the first in memory order.
        // The inversion also sets the upper 16 bits, which must be cleared or the test below would
        // always succeed.
        int differ = ~_mm_movemask_epi8(_mm_cmpeq_epi8(v, same)) & 0xffff;
        if (differ) return i + std::countr_zero(static_cast<unsigned>(differ));
    }
#endif
    while (i < count && passes[i] == value) ++i;
    return i;
}

#ifdef __SSE2__
// Chooses bit by bit, so it serves for partial masks such as writeMask as well as for whole-lane
// results.
inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// The alpha bytes of 16 fragments, in order.
inline __m128i alphas16(const Color* f) {
    // The shift leaves values of 0 to 255 in each lane, which both saturating packs pass on
    // unchanged.
    __m128i a0 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f)), 24);
    __m128i a1 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 4)), 24);
    __m128i a2 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 8)), 24);
    __m128i a3 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 12)), 24);
    return _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(a2, a3));
}

// Gives 0xff for a pass and 0 for a fail in each byte, with the same outcome as stencilPasses.
inline __m128i stencilTest16(const StencilState& s, __m128i value) {
    const __m128i all = _mm_set1_epi8(-1);
    const __m128i readMask = _mm_set1_epi8(static_cast<char>(s.readMask));
    const __m128i ref = _mm_set1_epi8(static_cast<char>(s.ref & s.readMask));
    __m128i equal = _mm_cmpeq_epi8(_mm_and_si128(value, readMask), ref);
    switch (s.func) {
        case StencilFunc::Always:
            return all;
        case StencilFunc::Never:
            return _mm_setzero_si128();
        case StencilFunc::Equal:
            return equal;
        case StencilFunc::NotEqual:
            return _mm_xor_si128(equal, all);
    }
    return all;
}

// Unlike applyOp this ignores writeMask; test() applies it afterwards to the chosen result.
inline __m128i stencilOp16(StencilOp op, __m128i value, const StencilState& s) {
    switch (op) {
        case StencilOp::Keep:
            return value;
        case StencilOp::Zero:
            return _mm_setzero_si128();
        case StencilOp::Replace:
            return _mm_set1_epi8(static_cast<char>(s.ref));
        case StencilOp::Invert:
            return _mm_xor_si128(value, _mm_set1_epi8(-1));
    }
    return value;
}
#endif

}  // namespace

SpanWriter::SpanWriter(Canvas& canvas, BlendFunc blend, ScratchRows& scratch)
    : canvas_(canvas), blend_(blend), scratch_(scratch) {
    const StencilState& s = canvas.stencil_;
    // A function of Always can still change the stencil through its operations, so it counts as
    // active then.
    stencilActive_ = s.func != StencilFunc::Always || writesStencil(s);
    // Every alpha is above a negative threshold, so the test stays off for one.
    if (canvas.alphaTest_ && *canvas.alphaTest_ >= 0.0f) {
        alphaTest_ = true;
        // The largest 8-bit alpha a with a / 255 <= threshold, compared as the test reads.
        float threshold = std::fmin(*canvas.alphaTest_, 1.0f);
        // The product may round to a neighbour of the right limit, so the loops below settle it
        // with the division itself. A threshold of 0.5 gives 127, and alpha 128 is the first to
        // pass; at 1 or more the limit is 255 and nothing passes.
        int limit = static_cast<int>(std::floor(threshold * 255.0f));
        while (limit < 255 && static_cast<float>(limit + 1) / 255.0f <= threshold) ++limit;
        while (limit > 0 && static_cast<float>(limit) / 255.0f > threshold) --limit;
        alphaLimit_ = static_cast<uint8_t>(limit);
    }
    const bool* m = canvas.colorMask_;
    writesColor_ = m[0] || m[1] || m[2] || m[3];
    fullMask_ = m[0] && m[1] && m[2] && m[3];
    Color bits{static_cast<uint8_t>(m[0] ? 0xff : 0), static_cast<uint8_t>(m[1] ? 0xff : 0),
               static_cast<uint8_t>(m[2] ? 0xff : 0), static_cast<uint8_t>(m[3] ? 0xff : 0)};
    // Taken from a Color's own bytes, so the mask lines up with pixels read as 32-bit values.
    channelBits_ = std::bit_cast<uint32_t>(bits);
}

void SpanWriter::write(int row, int column, int count, const Color* fragments) {
    if (count <= 0) return;
    Color* dst = canvas_.target_->row(row) + column;
    if (!alphaTest_ && !stencilActive_) {
        if (writesColor_) blend(dst, fragments, count);
        return;
    }
    uint8_t* passes = scratch_.passes.data();
    test(row, column, count, fragments, passes);
    // This comes after the tests because they update the stencil even when no colour is written.
    if (!writesColor_) return;
    for (int i = 0; i < count;) {
        // Marks are 0 or 0xff, so each stretch passes or fails as a whole. For ff ff 00 ff, pixels
        // 0 and 1 are blended in one call, 2 is skipped and 3 follows.
        int end = stretchEnd(passes, i, count);
        if (passes[i]) blend(dst + i, fragments + i, end - i);
        i = end;
    }
}

void SpanWriter::blend(Color* dst, const Color* fragments, int count) {
    if (fullMask_) {
        blendSpan(blend_, fragments, dst, count);
        return;
    }
    // The blend runs on a copy of the target, so it sees the true old colours while `dst` still
    // holds the masked channels to be kept.
    Color* blended = scratch_.blended.data();
    std::memcpy(static_cast<void*>(blended), dst, sizeof(Color) * static_cast<size_t>(count));
    blendSpan(blend_, fragments, blended, count);
    int i = 0;
#ifdef __SSE2__
    const __m128i keep = _mm_set1_epi32(static_cast<int>(channelBits_));
    for (; i + 4 <= count; i += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + i));
        _mm_storeu_si128(out, select(keep, b, _mm_loadu_si128(out)));
    }
#endif
    for (; i < count; ++i) {
        uint32_t b = std::bit_cast<uint32_t>(blended[i]);
        uint32_t d = std::bit_cast<uint32_t>(dst[i]);
        dst[i] = std::bit_cast<Color>((b & channelBits_) | (d & ~channelBits_));
    }
}

void SpanWriter::test(int row, int column, int count, const Color* fragments, uint8_t* passes) {
    const StencilState& s = canvas_.stencil_;
    // The plane holds one byte a pixel, rows packed at the canvas width. It is read or written
    // only while the stencil is active.
    uint8_t* stencil = canvas_.stencilPlane_.data() +
                       static_cast<size_t>(row) * static_cast<size_t>(canvas_.width()) + column;
    const bool writes = writesStencil(s);
    int i = 0;
#ifdef __SSE2__
    const __m128i all = _mm_set1_epi8(-1);
    const __m128i sign = _mm_set1_epi8(static_cast<char>(0x80));
    // Flipping the top bit on both sides turns unsigned order into signed order: 200 and 100
    // become 72 and -28, and still compare the same way.
    const __m128i limit = _mm_set1_epi8(static_cast<char>(alphaLimit_ ^ 0x80));
    const __m128i writeMask = _mm_set1_epi8(static_cast<char>(s.writeMask));
    for (; i + 16 <= count; i += 16) {
        // Unsigned a > limit, through the signed compare.
        __m128i alphaPass =
            alphaTest_ ? _mm_cmpgt_epi8(_mm_xor_si128(alphas16(fragments + i), sign), limit) : all;
        __m128i pass = alphaPass;
        if (stencilActive_) {
            __m128i* at = reinterpret_cast<__m128i*>(stencil + i);
            __m128i value = _mm_loadu_si128(at);
            __m128i stencilPass = stencilTest16(s, value);
            if (writes) {
                // Both operations are worked out for all 16 bytes, and the test's result picks one
                // for each.
                __m128i next = select(stencilPass, stencilOp16(s.pass, value, s),
                                      stencilOp16(s.fail, value, s));
                next = select(writeMask, next, value);
                // Fragments the alpha test dropped never reach the stencil.
                _mm_storeu_si128(at, select(alphaPass, next, value));
            }
            pass = _mm_and_si128(pass, stencilPass);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(passes + i), pass);
    }
#endif
    for (; i < count; ++i) {
        // Starting from 0 lets either early exit below leave the fragment marked as dropped.
        passes[i] = 0;
        if (alphaTest_ && fragments[i].a <= alphaLimit_) continue;
        if (stencilActive_) {
            bool ok = stencilPasses(s, stencil[i]);
            // Runs before the exit on failure, because a failed stencil test has an operation of
            // its own.
            stencil[i] = applyOp(ok ? s.pass : s.fail, stencil[i], s);
            if (!ok) continue;
        }
        passes[i] = 0xff;
    }
}

}  // namespace render
