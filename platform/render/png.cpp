#include "platform/render/png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/render/png_codec.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {

namespace {

// Larger pictures are refused rather than trusted with gigabytes of memory: a damaged header of
// a few bytes must not cost a load of hundreds of megabytes.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 4096u * 4096u;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool sizeAcceptable(uint32_t w, uint32_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && uint64_t{w} * h <= kMaxPixels;
}

void premultiplyRow(Color* p, size_t n) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // The alpha lane is multiplied by 255, which mul255 gives back unchanged.
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i full = _mm_set1_epi16(255);
    auto times = [&](__m128i px16) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)),
                                        _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full));
        __m128i x = _mm_mullo_epi16(px16, a);
        // x / 255 rounded, exactly as mul255.
        return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
    };
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(p + i);
        __m128i v = _mm_loadu_si128(at);
        __m128i alpha = _mm_and_si128(v, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xffff) continue;
        __m128i lo = times(_mm_unpacklo_epi8(v, zero));
        __m128i hi = times(_mm_unpackhi_epi8(v, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        unsigned a = p[i].a;
        if (a == 255) continue;
        p[i] = {mul255(p[i].r, a), mul255(p[i].g, a), mul255(p[i].b, a), p[i].a};
    }
}

void premultiply(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        premultiplyRow(image.row(y), static_cast<size_t>(image.width()));
    }
}

// Colour stored premultiplied cannot exceed its alpha; capping it keeps blending in range.
void capToAlpha(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        Color* p = image.row(y);
        const int n = image.width();
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= n; x += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(p + x);
            const __m128i v = _mm_loadu_si128(at);
            // Each pixel's alpha in all four of its bytes; its own alpha stays as it is.
            const __m128i a = _mm_srli_epi32(v, 24);
            const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 8));
            _mm_storeu_si128(at, _mm_min_epu8(v, _mm_or_si128(a2, _mm_slli_epi32(a2, 16))));
        }
#endif
        for (; x < n; ++x) {
            Color& c = p[x];
            c = {std::min(c.r, c.a), std::min(c.g, c.a), std::min(c.b, c.a), c.a};
        }
    }
}

// Reads the whole file into `bytes` (a thread's buffer, kept between files so that its pages
// are mapped once). False when it cannot be read.
bool readWhole(const std::string& path, std::string& bytes) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    bytes.clear();
    char block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return !failed;
}

// libpng's reading, for every layout the fast reader leaves to it.
std::optional<Image> decodeWithLibpng(const std::string& bytes) {
    png_image desc{};
    desc.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&desc, bytes.data(), bytes.size())) return std::nullopt;
    if (!sizeAcceptable(desc.width, desc.height)) {
        png_image_free(&desc);
        return std::nullopt;
    }
    desc.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(desc.width), static_cast<int>(desc.height));
    static_assert(sizeof(Color) == 4);
    // libpng's row stride counts components, four a pixel.
    if (!png_image_finish_read(&desc, nullptr, image.row(0), image.stride() * 4, nullptr)) {
        png_image_free(&desc);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<ImageSize> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (png_sig_cmp(head.data(), 0, 8) != 0) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return std::nullopt;
    }
    uint32_t w = bigEndian32(&head[16]);
    uint32_t h = bigEndian32(&head[20]);
    if (!sizeAcceptable(w, h)) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Image> loadPng(const std::string& path, StoredAlpha stored) {
    // The file's bytes in a buffer of the thread's, let go after a very large file.
    constexpr size_t kKeptBytes = size_t{16} << 20;
    thread_local std::string bytes;
    if (!readWhole(path, bytes)) return std::nullopt;
    std::optional<Image> image = png_codec::decode(bytes);
    if (!image) image = decodeWithLibpng(bytes);
    if (bytes.capacity() > kKeptBytes) std::string().swap(bytes);
    if (!image) return std::nullopt;
    if (stored == StoredAlpha::Straight) {
        premultiply(*image);
    } else {
        capToAlpha(*image);
    }
    return image;
}

Image asReadBack(Image picture) {
    capToAlpha(picture);
    return picture;
}

bool savePng(const std::string& path, const Image& image) {
    if (image.empty()) return false;
    const png_codec::File file = png_codec::encode(image);
    if (file.size == 0) return false;
    std::string temporary = path + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(file.bytes.get(), 1, file.size, out) == file.size;
    written = (std::fclose(out) == 0) && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace render
