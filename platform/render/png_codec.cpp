#include "platform/render/png_codec.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render::png_codec {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures are refused rather than trusted with gigabytes of memory.
constexpr uint32_t kMaxSide = 16384;
// libpng takes a gamma this close to sRGB's 1 / 2.2 (in units of 1 / 100000) as sRGB.
constexpr uint32_t kSrgbGamma = 45455;
// Inflating reads up to this far past the filtered rows; the unfilter loops read a word at
// a time, so a few bytes of slack keep them inside the buffer.
constexpr size_t kSlack = 16;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One of each per thread: pictures are read and written on worker threads.
libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(
        libdeflate_alloc_decompressor());
    return d.get();
}

// Level 1 of 12: within a few per cent of the default level's size at a fraction of its time.
constexpr int kCompressionLevel = 1;

libdeflate_compressor* compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> c(
        libdeflate_alloc_compressor(kCompressionLevel));
    return c.get();
}

// A thread's scratch buffer for the filtered rows, kept between pictures: fresh pages of this
// size cost as much to map as the rows cost to decode. Very large pictures get a buffer of
// their own.
class Scratch {
  public:
    uint8_t* get(size_t size) {
        constexpr size_t kKept = size_t{16} << 20;
        if (size > kKept) {
            own_.reset(new (std::nothrow) uint8_t[size]);
            return own_.get();
        }
        if (kept_.size() < size) kept_.resize(size);
        return kept_.data();
    }

  private:
    std::vector<uint8_t> kept_;
    std::unique_ptr<uint8_t[]> own_;
};

uint8_t* scratch(size_t size) {
    thread_local Scratch buffer;
    return buffer.get(size);
}

uint32_t chunkCrc(const unsigned char* typeAndData, size_t length) {
    return libdeflate_crc32(0, typeAndData, length);
}

// ---- reading ----

struct Layout {
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = 0;
    int channels = 0;
};

struct Transparency {
    std::array<Color, 256> palette{};
    int paletteSize = 0;
    bool keyed = false;  // grey or RGB with a colour that stands for transparent
    uint8_t key[3] = {0, 0, 0};
};

int channelsOf(int colorType) {
    switch (colorType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGBA
    }
    return 0;
}

uint8_t paethOf(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// One row of any pixel size, a byte at a time.
bool unfilterBytes(int filter, uint8_t* row, const uint8_t* prior, size_t length, int bpp) {
    const size_t step = static_cast<size_t>(bpp);
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = step; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
            return true;
        case 2:
            for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < length; ++i) {
                int left = i >= step ? row[i - step] : 0;
                row[i] = static_cast<uint8_t>(row[i] + ((left + prior[i]) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < length; ++i) {
                int left = i >= step ? row[i - step] : 0;
                int upLeft = i >= step ? prior[i - step] : 0;
                row[i] = static_cast<uint8_t>(row[i] + paethOf(left, prior[i], upLeft));
            }
            return true;
    }
    return false;
}

#ifdef __SSE2__
inline __m128i loadPixel(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

template <int kBpp>
inline void storePixel(uint8_t* p, __m128i v) {
    int32_t bytes = _mm_cvtsi128_si32(v);
    std::memcpy(p, &bytes, kBpp);
}

// Rows of three- and four-byte pixels: a pixel's channels at once, pixel after pixel (each
// depends on the one to its left). Loads read one byte past a three-byte pixel; the slack
// after the rows keeps that inside the buffer.
template <int kBpp>
bool unfilterPixels(int filter, uint8_t* row, const uint8_t* prior, size_t length) {
    const __m128i zero = _mm_setzero_si128();
    if (filter == 0) return true;
    if (filter == 2) {
        size_t i = 0;
        for (; i + 16 <= length; i += 16) {
            __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(r, u));
        }
        for (; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
        return true;
    }
    if (filter < 1 || filter > 4) return false;
    __m128i left = zero;
    __m128i upLeft = zero;
    for (size_t i = 0; i < length; i += kBpp) {
        __m128i raw = loadPixel(row + i);
        __m128i x;
        if (filter == 1) {
            x = _mm_add_epi8(raw, left);
        } else {
            __m128i up = loadPixel(prior + i);
            if (filter == 3) {
                // floor((left + up) / 2): the rounded-up average less the odd bit.
                __m128i odd = _mm_and_si128(_mm_xor_si128(left, up), _mm_set1_epi8(1));
                x = _mm_add_epi8(raw, _mm_sub_epi8(_mm_avg_epu8(left, up), odd));
            } else {
                __m128i a = _mm_unpacklo_epi8(left, zero);
                __m128i b = _mm_unpacklo_epi8(up, zero);
                __m128i c = _mm_unpacklo_epi8(upLeft, zero);
                __m128i bc = _mm_sub_epi16(b, c);
                __m128i ac = _mm_sub_epi16(a, c);
                __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
                __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
                __m128i sum = _mm_add_epi16(bc, ac);
                __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
                __m128i takeA =
                    _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)),
                                     _mm_set1_epi16(-1));
                __m128i takeB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
                __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
                __m128i pick = _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
                x = _mm_add_epi8(raw, _mm_packus_epi16(pick, zero));
            }
            upLeft = up;
        }
        storePixel<kBpp>(row + i, x);
        left = x;
    }
    return true;
}
#endif

bool unfilterRow(int filter, uint8_t* row, const uint8_t* prior, size_t length, int bpp) {
#ifdef __SSE2__
    if (bpp == 4) return unfilterPixels<4>(filter, row, prior, length);
    if (bpp == 3) return unfilterPixels<3>(filter, row, prior, length);
#endif
    return unfilterBytes(filter, row, prior, length, bpp);
}

// The unfiltered rows as straight RGBA.
bool expand(const Layout& layout, const Transparency& t, const uint8_t* rows, size_t stride,
            Image& out) {
    const int w = static_cast<int>(layout.width);
    for (int y = 0; y < static_cast<int>(layout.height); ++y) {
        const uint8_t* in = rows + static_cast<size_t>(y) * stride + 1;
        Color* o = out.row(y);
        switch (layout.colorType) {
            case 6:
                std::memcpy(static_cast<void*>(o), in, static_cast<size_t>(w) * 4);
                break;
            case 2:
                if (!t.keyed) {
                    // A word at a time: the byte read past a pixel is replaced by its alpha (the
                    // slack after the rows covers the last one).
                    for (int x = 0; x < w; ++x, in += 3) {
                        uint32_t v;
                        std::memcpy(&v, in, 4);
                        v = (v & 0x00ffffffu) | 0xff000000u;
                        std::memcpy(static_cast<void*>(o + x), &v, 4);
                    }
                    break;
                }
                for (int x = 0; x < w; ++x, in += 3) {
                    bool clear = in[0] == t.key[0] && in[1] == t.key[1] && in[2] == t.key[2];
                    o[x] = {in[0], in[1], in[2], static_cast<uint8_t>(clear ? 0 : 255)};
                }
                break;
            case 0:
                for (int x = 0; x < w; ++x) {
                    bool clear = t.keyed && in[x] == t.key[0];
                    o[x] = {in[x], in[x], in[x], static_cast<uint8_t>(clear ? 0 : 255)};
                }
                break;
            case 4:
                for (int x = 0; x < w; ++x, in += 2) o[x] = {in[0], in[0], in[0], in[1]};
                break;
            case 3:
                for (int x = 0; x < w; ++x) {
                    // An index past the palette is a damaged file; libpng decides what it shows.
                    if (in[x] >= t.paletteSize) return false;
                    o[x] = t.palette[in[x]];
                }
                break;
        }
    }
    return true;
}

bool readHeader(const unsigned char* data, uint32_t length, Layout& layout) {
    if (length != 13) return false;
    layout.width = bigEndian32(data);
    layout.height = bigEndian32(data + 4);
    const int depth = data[8];
    layout.colorType = data[9];
    layout.channels = channelsOf(layout.colorType);
    const bool plain =
        data[10] == 0 && data[11] == 0 && data[12] == 0;  // deflate, filters, no interlace
    return layout.width > 0 && layout.height > 0 && layout.width <= kMaxSide &&
           layout.height <= kMaxSide && depth == 8 && layout.channels > 0 && plain;
}

bool readPalette(const unsigned char* data, uint32_t length, Transparency& t) {
    if (length % 3 != 0 || length / 3 > 256 || length == 0) return false;
    t.paletteSize = static_cast<int>(length / 3);
    for (int i = 0; i < t.paletteSize; ++i) {
        t.palette[static_cast<size_t>(i)] = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2], 255};
    }
    return true;
}

bool readTransparency(const unsigned char* data, uint32_t length, int colorType, Transparency& t) {
    if (colorType == 3) {
        if (length > static_cast<uint32_t>(t.paletteSize)) return false;
        for (uint32_t i = 0; i < length; ++i) t.palette[i].a = data[i];
        return true;
    }
    // 16-bit samples; an 8-bit picture's key has a zero high byte.
    const uint32_t samples = colorType == 0 ? 1 : colorType == 2 ? 3 : 0;
    if (samples == 0 || length != samples * 2) return false;
    for (uint32_t i = 0; i < samples; ++i) {
        if (data[i * 2] != 0) return false;
        t.key[i] = data[i * 2 + 1];
    }
    t.keyed = true;
    return true;
}

// ---- writing ----

void putBigEndian32(unsigned char* at, uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

// Writes a chunk whose data already stands after room for its length and type at `at`; returns
// the end of the chunk.
unsigned char* closeChunk(unsigned char* at, const char* type, size_t length) {
    putBigEndian32(at, static_cast<uint32_t>(length));
    std::memcpy(at + 4, type, 4);
    putBigEndian32(at + 8 + length, chunkCrc(at + 4, length + 4));
    return at + 12 + length;
}

// floor(n / a) for n < 2^16 and a in [1, 255] as (n x ceil(2^24 / a)) >> 24: the error of the
// rounded-up reciprocal stays below 1 / 256, less than any fraction n / a can leave.
struct Reciprocals {
    std::array<uint64_t, 256> of{};
    Reciprocals() {
        for (unsigned a = 1; a < 256; ++a) of[a] = ((uint64_t{1} << 24) + a - 1) / a;
    }
};

// (c x 255 + a / 2) / a, at most 255: a premultiplied channel made straight again.
uint8_t unpremultiplied(unsigned c, unsigned a, const Reciprocals& r) {
    uint64_t v = ((c * 255 + a / 2) * r.of[a]) >> 24;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

bool allOpaque(const Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        const Color* p = image.row(y);
        if (!std::all_of(p, p + image.width(), [](Color c) { return c.a == 255; })) return false;
    }
    return true;
}

// One row of the picture as the file stores it: straight RGB or RGBA, clear pixels colourless.
void straightRow(const Color* in, size_t width, bool opaque, uint8_t* out) {
    static const Reciprocals reciprocals;
    if (opaque) {
        for (size_t x = 0; x < width; ++x, out += 3) {
            out[0] = in[x].r;
            out[1] = in[x].g;
            out[2] = in[x].b;
        }
        return;
    }
    std::memcpy(out, in, width * 4);
    for (size_t x = 0; x < width; ++x, out += 4) {
        const unsigned a = out[3];
        if (a == 255) continue;
        if (a == 0) {
            out[0] = out[1] = out[2] = 0;
            continue;
        }
        out[0] = unpremultiplied(out[0], a, reciprocals);
        out[1] = unpremultiplied(out[1], a, reciprocals);
        out[2] = unpremultiplied(out[2], a, reciprocals);
    }
}

// Sum of the filtered bytes taken as signed: the usual measure of how well a row will pack.
uint64_t cost(const uint8_t* bytes, size_t length) {
    uint64_t total = 0;
    size_t i = 0;
#ifdef __SSE2__
    const __m128i sign = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i acc = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        // |b as signed| is the distance of b ^ 0x80 from 0x80, which psadbw sums.
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_xor_si128(b, sign), sign));
    }
    alignas(16) uint64_t lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
    total = lanes[0] + lanes[1];
#endif
    for (; i < length; ++i) total += static_cast<uint64_t>(std::abs(static_cast<int8_t>(bytes[i])));
    return total;
}

void filterSub(const uint8_t* row, size_t length, int bpp, uint8_t* out) {
    const size_t step = static_cast<size_t>(bpp);
    std::memcpy(out, row, std::min(step, length));
    size_t i = step;
#ifdef __SSE2__
    for (; i + 16 <= length; i += 16) {
        __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - step));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(r, l));
    }
#endif
    for (; i < length; ++i) out[i] = static_cast<uint8_t>(row[i] - row[i - step]);
}

void filterUp(const uint8_t* row, const uint8_t* prior, size_t length, uint8_t* out) {
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 16 <= length; i += 16) {
        __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(r, u));
    }
#endif
    for (; i < length; ++i) out[i] = static_cast<uint8_t>(row[i] - prior[i]);
}

}  // namespace

std::optional<Image> decode(std::string_view file) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const size_t size = file.size();
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return std::nullopt;
    Layout layout;
    Transparency transparency;
    // The IDAT chunks' data, in order; most files have one, read in place.
    std::vector<std::string_view> idat;
    bool header = false;
    bool ended = false;
    for (size_t at = 8; at + 12 <= size && !ended;) {
        const uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - 12) return std::nullopt;
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = type + 4;
        if (chunkCrc(type, length + 4) != bigEndian32(data + length)) return std::nullopt;
        at += 12 + static_cast<size_t>(length);
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (name != "IHDR" || !readHeader(data, length, layout)) return std::nullopt;
            header = true;
        } else if (name == "IDAT") {
            idat.emplace_back(reinterpret_cast<const char*>(data), length);
        } else if (name == "PLTE") {
            if (!readPalette(data, length, transparency)) return std::nullopt;
        } else if (name == "tRNS") {
            if (!readTransparency(data, length, layout.colorType, transparency))
                return std::nullopt;
        } else if (name == "gAMA") {
            // Other gammas make libpng convert the colours: it reads those itself.
            if (length != 4 || bigEndian32(data) < kSrgbGamma - 1 ||
                bigEndian32(data) > kSrgbGamma + 1)
                return std::nullopt;
        } else if (name == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt;  // a critical chunk this reader does not know
        }
    }
    if (!header || !ended || idat.empty()) return std::nullopt;
    if (layout.colorType == 3 && transparency.paletteSize == 0) return std::nullopt;

    const size_t rowBytes =
        static_cast<size_t>(layout.width) * static_cast<size_t>(layout.channels);
    const size_t stride = rowBytes + 1;
    const size_t expected = stride * layout.height;
    std::string joined;
    std::string_view compressed = idat.front();
    if (idat.size() > 1) {
        for (std::string_view part : idat) joined.append(part);
        compressed = joined;
    }
    // Every byte is written by inflating, so the rows need no clearing first.
    uint8_t* const rows = scratch(expected + kSlack);
    if (rows == nullptr) return std::nullopt;
    std::memset(rows + expected, 0, kSlack);
    size_t produced = 0;
    if (libdeflate_zlib_decompress(decompressor(), compressed.data(), compressed.size(), rows,
                                   expected, &produced) != LIBDEFLATE_SUCCESS ||
        produced != expected) {
        return std::nullopt;
    }
    const std::vector<uint8_t> zeros(rowBytes + kSlack, 0);
    const int bpp = layout.channels;
    for (uint32_t y = 0; y < layout.height; ++y) {
        uint8_t* row = rows + y * stride;
        const uint8_t* prior = y == 0 ? zeros.data() : row - stride + 1;
        if (!unfilterRow(row[0], row + 1, prior, rowBytes, bpp)) return std::nullopt;
    }
    Image image(static_cast<int>(layout.width), static_cast<int>(layout.height));
    if (!expand(layout, transparency, rows, stride, image)) return std::nullopt;
    return image;
}

File encode(const Image& premultiplied) {
    const bool opaque = allOpaque(premultiplied);
    const int channels = opaque ? 3 : 4;
    const size_t width = static_cast<size_t>(premultiplied.width());
    const size_t height = static_cast<size_t>(premultiplied.height());
    const size_t rowBytes = width * static_cast<size_t>(channels);
    const size_t stride = rowBytes + 1;
    // Each row filtered against the one above it: two rows of plain bytes are all it keeps.
    uint8_t* const filtered = scratch(stride * height);
    std::vector<uint8_t> plain(rowBytes * 2);
    std::vector<uint8_t> up(rowBytes);
    if (!filtered) return {};
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = plain.data() + (y % 2) * rowBytes;
        const uint8_t* prior = plain.data() + ((y + 1) % 2) * rowBytes;
        straightRow(premultiplied.row(static_cast<int>(y)), width, opaque, row);
        uint8_t* out = filtered + y * stride;
        out[0] = 1;
        filterSub(row, rowBytes, channels, out + 1);
        if (y == 0) continue;
        filterUp(row, prior, rowBytes, up.data());
        if (cost(up.data(), rowBytes) < cost(out + 1, rowBytes)) {
            out[0] = 2;
            std::memcpy(out + 1, up.data(), rowBytes);
        }
    }
    libdeflate_compressor* c = compressor();
    if (c == nullptr) return {};
    const size_t bound = libdeflate_zlib_compress_bound(c, stride * height);
    // Signature, the header chunk, the data chunk and the end chunk.
    File file;
    file.bytes.reset(new (std::nothrow) unsigned char[8 + 25 + 12 + bound + 12]);
    if (!file.bytes) return {};
    unsigned char* at = file.bytes.get();
    std::memcpy(at, kSignature, 8);
    at += 8;
    putBigEndian32(at + 8, static_cast<uint32_t>(width));
    putBigEndian32(at + 12, static_cast<uint32_t>(height));
    const unsigned char layout[5] = {8, static_cast<unsigned char>(opaque ? 2 : 6), 0, 0, 0};
    std::memcpy(at + 16, layout, 5);
    at = closeChunk(at, "IHDR", 13);
    const size_t packed = libdeflate_zlib_compress(c, filtered, stride * height, at + 8, bound);
    if (packed == 0) return {};
    at = closeChunk(at, "IDAT", packed);
    at = closeChunk(at, "IEND", 0);
    file.size = static_cast<size_t>(at - file.bytes.get());
    return file;
}

}  // namespace render::png_codec
