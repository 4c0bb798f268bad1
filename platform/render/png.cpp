#include "platform/render/png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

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

void premultiply(Image& image) {
    Color* p = image.data();
    size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    for (size_t i = 0; i < n; ++i) {
        unsigned a = p[i].a;
        if (a == 255) continue;
        p[i] = {mul255(p[i].r, a), mul255(p[i].g, a), mul255(p[i].b, a), p[i].a};
    }
}

// Colour stored premultiplied cannot exceed its alpha; capping it keeps blending in range.
void capToAlpha(Image& image) {
    Color* p = image.data();
    size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    for (size_t i = 0; i < n; ++i) {
        p[i].r = std::min(p[i].r, p[i].a);
        p[i].g = std::min(p[i].g, p[i].a);
        p[i].b = std::min(p[i].b, p[i].a);
    }
}

uint8_t unpremultiplyChannel(unsigned c, unsigned a) {
    unsigned v = (c * 255 + a / 2) / a;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}

bool opaque(const Image& image) {
    const Color* p = image.data();
    size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    for (size_t i = 0; i < n; ++i) {
        if (p[i].a != 255) return false;
    }
    return true;
}

// Straight RGBA as PNG stores it, or plain RGB for an opaque picture (a quarter less to
// compress, and it reads back the same).
std::vector<uint8_t> straightPixels(const Image& image, int channels) {
    size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    std::vector<uint8_t> out(n * static_cast<size_t>(channels));
    const Color* p = image.data();
    uint8_t* o = out.data();
    for (size_t i = 0; i < n; ++i, o += channels) {
        Color c = p[i];
        if (c.a == 255 || c.a == 0) {
            o[0] = c.a ? c.r : 0;
            o[1] = c.a ? c.g : 0;
            o[2] = c.a ? c.b : 0;
        } else {
            o[0] = unpremultiplyChannel(c.r, c.a);
            o[1] = unpremultiplyChannel(c.g, c.a);
            o[2] = unpremultiplyChannel(c.b, c.a);
        }
        if (channels == 4) o[3] = c.a;
    }
    return out;
}

// libpng reports errors by longjmp, so nothing with a destructor lives in this frame.
bool writeRows(FILE* file, int width, int height, int colorType, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Fast settings: frames are saved while the game runs.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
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
    png_image desc{};
    desc.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&desc, path.c_str())) return std::nullopt;
    if (!sizeAcceptable(desc.width, desc.height)) {
        png_image_free(&desc);
        return std::nullopt;
    }
    desc.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(desc.width), static_cast<int>(desc.height));
    static_assert(sizeof(Color) == 4);
    if (!png_image_finish_read(&desc, nullptr, image.data(), 0, nullptr)) {
        png_image_free(&desc);
        return std::nullopt;
    }
    if (stored == StoredAlpha::Straight) {
        premultiply(image);
    } else {
        capToAlpha(image);
    }
    return image;
}

bool savePng(const std::string& path, const Image& image) {
    if (image.empty()) return false;
    int channels = opaque(image) ? 3 : 4;
    std::vector<uint8_t> pixels = straightPixels(image, channels);
    size_t stride = static_cast<size_t>(image.width()) * static_cast<size_t>(channels);
    std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * stride;
    std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written =
        writeRows(file, image.width(), image.height(),
                  channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, rows.data());
    written = (std::fclose(file) == 0) && written;
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace render
