/*
 * Converts pixels between packed 8-bit colours and float channel planes, and keeps the named
 * values a draw gives its fragment program. For each block of a row, shadeRow calls load, runs the
 * shader over the planes in place and hands them to store. SSE2 takes four pixels at a time and a
 * scalar loop the rest. Floats and matrices sit in separate lists, so one name can be in both.
 */
#include "platform/render/program.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {
// `List` is deduced const or not, so the iterator matches the caller's access.
template <typename List>
auto findNamed(List& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}
template <typename T>
void setNamed(std::vector<std::pair<std::string, T>>& list, const std::string& name, const T& v) {
    auto it = findNamed(list, name);
    if (it != list.end()) {
        // Overwriting in place keeps each name unique in its list, so the first match is the only
        // one.
        it->second = v;
    } else {
        list.emplace_back(name, v);
    }
}
}  // namespace

namespace program_rows {

void load(const Color* in, int count, Planes& planes) {
    constexpr float k = 1.0f / 255.0f;
    int i = 0;
#ifdef __SSE2__
    const __m128 scale = _mm_set1_ps(k);
    const __m128i low = _mm_set1_epi32(0xff);
    for (; i + 4 <= count; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The aligned store relies on Planes being 16-byte aligned and on i moving in fours; the
        // input may start anywhere.
        _mm_store_ps(planes.r + i, _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(p, low)), scale));
        _mm_store_ps(planes.g + i,
                     _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), low)), scale));
        _mm_store_ps(planes.b + i,
                     _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), low)), scale));
        _mm_store_ps(planes.a + i, _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(p, 24)), scale));
    }
#endif
    for (; i < count; ++i) {
        ColorF c = toFloat(in[i]);
        planes.r[i] = c.r;
        planes.g[i] = c.g;
        planes.b[i] = c.b;
        planes.a[i] = c.a;
    }
    // shadeRow shades the full block whatever the count, so the unused lanes need defined values:
    // with count 5, lanes 5 to 63 become 0.
    for (; i < kBlock; ++i) planes.r[i] = planes.g[i] = planes.b[i] = planes.a[i] = 0.0f;
}

#ifdef __SSE2__
namespace {
// toByte on four lanes: NaN and below 0 give 0, above 1 gives 255, halves round up.
inline __m128i bytes4(__m128 v) {
    // _mm_max_ps returns its second operand when either is NaN, so zero has to come second.
    const __m128 x = _mm_mul_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f)),
                                _mm_set1_ps(255.0f));
    const __m128i whole = _mm_cvttps_epi32(x);
    const __m128 fraction = _mm_sub_ps(x, _mm_cvtepi32_ps(whole));
    const __m128i up = _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f)));
    // A true comparison is -1 as an integer, so subtracting it adds one: 0.5 scales to 127.5,
    // truncates to 127 and ends as 128.
    return _mm_sub_epi32(whole, up);
}
}  // namespace
#endif

void store(const Planes& planes, int count, Color* out) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        __m128i r = bytes4(_mm_load_ps(planes.r + i));
        __m128i g = bytes4(_mm_load_ps(planes.g + i));
        __m128i b = bytes4(_mm_load_ps(planes.b + i));
        __m128i a = bytes4(_mm_load_ps(planes.a + i));
        // Every lane is within 0 to 255, so the shifted channels cannot overlap.
        __m128i p = _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)),
                                 _mm_or_si128(_mm_slli_epi32(b, 16), _mm_slli_epi32(a, 24)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), p);
    }
#endif
    for (; i < count; ++i) out[i] = toColor({planes.r[i], planes.g[i], planes.b[i], planes.a[i]});
}

}  // namespace program_rows

void Uniforms::setFloat(const std::string& name, float value) {
    setNamed(floats_, name, value);
}

void Uniforms::setMat3(const std::string& name, const Mat3& value) {
    setNamed(matrices_, name, value);
}

float Uniforms::getFloat(const std::string& name) const {
    auto it = findNamed(floats_, name);
    return it == floats_.end() ? 0.0f : it->second;
}

Mat3 Uniforms::getMat3(const std::string& name) const {
    auto it = findNamed(matrices_, name);
    return it == matrices_.end() ? Mat3{} : it->second;
}

// Tells a stored 0 from an absent name, which getFloat returns alike.
bool Uniforms::hasFloat(const std::string& name) const {
    return findNamed(floats_, name) != floats_.end();
}

bool Uniforms::hasMat3(const std::string& name) const {
    return findNamed(matrices_, name) != matrices_.end();
}

}  // namespace render
