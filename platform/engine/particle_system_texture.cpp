/*
 * Decodes the picture a particle definition embeds as text. The base64 becomes bytes, which are
 * inflated unless they are already a PNG, and the PNG is then unpacked into a render::Image. A
 * failure at any stage returns nullopt, so a caller never gets a partial picture.
 */
#include "platform/engine/particle_system_texture.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/plist_base64.h"

namespace engine {
namespace {

constexpr std::size_t kMaxInflatedBytes = 32u * 1024u * 1024u;
constexpr unsigned kMaxSide = 4096;

bool isPng(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test comes first so that the comparison cannot read past a short buffer.
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// gzip or zlib stream (auto-detected), bounded in output size.
std::optional<std::vector<uint8_t>> inflateAll(std::vector<uint8_t>& input) {
    z_stream stream{};
    // 15 allows the largest window, and adding 32 turns on detection of the gzip or zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> output;
    std::vector<uint8_t> chunk(64 * 1024);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        output.insert(output.end(), chunk.begin(),
                      chunk.begin() + static_cast<std::ptrdiff_t>(chunk.size() - stream.avail_out));
        // Checked after each chunk, so the output passes the limit by at most 64 KiB before the
        // loop ends.
        if (output.size() > kMaxInflatedBytes) status = Z_MEM_ERROR;
        // Input used up with room left in the chunk means the stream was cut short. A full chunk
        // may still have output waiting, so the loop goes on.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return output;
}

std::optional<render::Image> decodePng(const std::vector<uint8_t>& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    // Checked before the pixel buffer is allocated, which caps it at 4096 x 4096 x 4 bytes, or 64
    // MiB.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it. libpng converts other layouts, such
    // as palette or grey, to four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    render::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    for (int y = 0; y < image.height(); ++y) {
        render::Color* row = image.row(y);
        // Rows are packed without gaps: at width 100, row 2 starts at byte 800.
        const uint8_t* from = pixels.data() + static_cast<std::size_t>(y) * png.width * 4;
        for (int x = 0; x < image.width(); ++x, from += 4) {
            row[x] = render::vertexColor(from[0], from[1], from[2], from[3]);
        }
    }
    return image;
}

}  // namespace

std::optional<render::Image> decodeEmbeddedParticleImage(const std::string& base64) {
    // Embedded images are read leniently: padding is skipped wherever it stands.
    std::string digits = base64;
    std::erase(digits, '=');
    std::optional<std::vector<uint8_t>> bytes = decodeBase64(digits);
    if (!bytes || bytes->empty()) return std::nullopt;
    // Inflated data must carry the PNG signature as well; other image formats are refused.
    if (!isPng(*bytes)) {
        bytes = inflateAll(*bytes);
        if (!bytes || !isPng(*bytes)) return std::nullopt;
    }
    return decodePng(*bytes);
}

}  // namespace engine
