/*
 * Checks the PNG reader and writer against libpng. For reading, writeRows and writeWithLibpng make
 * files in many layouts, and readWithLibpng decodes the same bytes to give the expected image.
 * decode must then either match it exactly or return nothing, as each case states; damaged files
 * must also give nothing. For writing, encode's output goes back through readWithLibpng and is
 * premultiplied again to compare it with the picture.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/render/png_codec.h"
#include "temp_dir.h"

namespace {

using render::Color;
using render::Image;

// A file as other tools write it, through libpng's full writer: any layout, chunk and filter.
struct Written {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int depth = 8;
    bool interlaced = false;
    bool transparency = false;  // tRNS: palette alphas or a colour key
    // When unset, no gAMA chunk is written, which differs from writing a gamma of 1.0.
    std::optional<double> gamma = std::nullopt;
};

// libpng reports errors by longjmp, so nothing with a destructor lives in this frame.
bool writeRows(FILE* file, const Written& w, int width, int height,
               const std::vector<png_byte>& pixels, int pixelBytes) {
    // With no error callbacks given, libpng uses its default handler, which jumps back to the
    // setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first and nonzero when a later libpng call fails. It must come before
    // the calls that may jump to it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Lets libpng choose among all the filter types row by row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 w.depth, w.colorType, w.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color palette[20];
    // Only the first 12 of the 20 palette entries get an alpha; PNG treats the remaining 8 as
    // opaque.
    png_byte alphas[12];
    for (int i = 0; i < 20; ++i) {
        palette[i] = {static_cast<png_byte>(i * 12), static_cast<png_byte>(200 - i),
                      static_cast<png_byte>(i * i)};
    }
    for (int i = 0; i < 12; ++i) alphas[i] = static_cast<png_byte>(i * 20);
    if (w.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 20);
    // The first field is a palette index, followed by red, green, blue and grey. The value 14 is
    // what writeWithLibpng puts in column 2 (2 x 7) where no noise falls, so keyed pictures wide
    // enough have pixels that match.
    png_color_16 key{0, 14, 14, 14, 14};
    if (w.transparency) {
        // A palette image uses the alpha list, while grey and RGB images pass a count of 0 and use
        // the key.
        png_set_tRNS(png, info, alphas, w.colorType == PNG_COLOR_TYPE_PALETTE ? 12 : 0, &key);
    }
    if (w.gamma) png_set_gAMA(png, info, *w.gamma);
    png_write_info(png, info);
    // With this set, libpng takes whole rows on each of the seven Adam7 passes and picks the
    // pixels that belong to the pass, so the loop below sends the full picture every time.
    if (w.interlaced) png_set_interlace_handling(png);
    for (int pass = 0; pass < (w.interlaced ? 7 : 1); ++pass) {
        for (int y = 0; y < height; ++y) {
            png_write_row(png, pixels.data() + static_cast<size_t>(y * width * pixelBytes));
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Returns the bytes of the finished file, or an empty string if libpng failed.
std::string writeWithLibpng(const std::string& path, const Written& w, int width, int height) {
    // The seed depends only on the layout and width, so a failing case gets the same pixels on
    // every run.
    std::mt19937 rng(static_cast<unsigned>(w.colorType * 31 + w.depth + width));
    const int channels = w.colorType == PNG_COLOR_TYPE_RGBA         ? 4
                         : w.colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : w.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    // Depth must be 8 or 16 here; a smaller one would divide to 0 bytes.
    const int bytesPerSample = w.depth / 8;
    std::vector<png_byte> pixels(static_cast<size_t>(width * height * channels * bytesPerSample));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Smooth runs with some noise, so that every filter gets picked somewhere.
        size_t x =
            (i / static_cast<size_t>(channels * bytesPerSample)) % static_cast<size_t>(width);
        // About one byte in eight gets noise. The sum wraps at 256, so column 40 gives 280 - 256 =
        // 24.
        pixels[i] = static_cast<png_byte>(x * 7 + (rng() % 8 == 0 ? rng() : 0));
        // Keeps each index inside the 20 entries that writeRows defines.
        if (w.colorType == PNG_COLOR_TYPE_PALETTE)
            pixels[i] = static_cast<png_byte>(pixels[i] % 20);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = writeRows(file, w, width, height, pixels, channels * bytesPerSample);
    std::fclose(file);
    if (!written) return {};
    // The file is read only after fclose, which flushes what libpng wrote through stdio.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libpng's simplified reading into straight RGBA: what the game read before.
std::optional<Image> readWithLibpng(const std::string& bytes) {
    png_image desc{};
    desc.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&desc, bytes.data(), bytes.size())) return std::nullopt;
    // The format is set between the two calls: the first fills in the size from the header, the
    // second converts to the format asked for.
    desc.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(desc.width), static_cast<int>(desc.height));
    // libpng counts the row stride in components, four to an RGBA pixel. Using stride() rather
    // than the width steps over padding, which images 256 wide have.
    if (!png_image_finish_read(&desc, nullptr, image.row(0), image.stride() * 4, nullptr)) {
        return std::nullopt;
    }
    return image;
}

// Every layout the fast reader takes must read exactly as libpng reads it; the others it must
// leave to libpng.
TEST(PngCodec, ReadsTheCommonLayoutsExactlyAsLibpngAndLeavesTheRestToIt) {
    render_test::TempDir dir;
    struct Case {
        const char* name;
        Written written;
        bool fast;
    };
    // The last field says whether decode must take the file itself. A gamma of 1 / 2.2 is accepted
    // and 1.0 is declined.
    const Case cases[] = {
        {"rgba", {PNG_COLOR_TYPE_RGBA}, true},
        {"rgb", {PNG_COLOR_TYPE_RGB}, true},
        {"rgb keyed", {PNG_COLOR_TYPE_RGB, 8, false, true}, true},
        {"grey", {PNG_COLOR_TYPE_GRAY}, true},
        {"grey keyed", {PNG_COLOR_TYPE_GRAY, 8, false, true}, true},
        {"grey alpha", {PNG_COLOR_TYPE_GRAY_ALPHA}, true},
        {"palette", {PNG_COLOR_TYPE_PALETTE}, true},
        {"palette alphas", {PNG_COLOR_TYPE_PALETTE, 8, false, true}, true},
        {"srgb gamma", {PNG_COLOR_TYPE_RGBA, 8, false, false, 1 / 2.2}, true},
        {"linear gamma", {PNG_COLOR_TYPE_RGBA, 8, false, false, 1.0}, false},
        {"16 bits", {PNG_COLOR_TYPE_RGBA, 16}, false},
        {"interlaced", {PNG_COLOR_TYPE_RGB, 8, true}, false},
    };
    for (const Case& c : cases) {
        // Width 1 leaves the filters no left neighbour, and width 256 gives the decoded image
        // padded rows.
        for (int width : {1, 5, 37, 256}) {
            SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width));
            std::string bytes = writeWithLibpng(dir.file("picture.png"), c.written, width, 23);
            ASSERT_FALSE(bytes.empty());
            std::optional<Image> expected = readWithLibpng(bytes);
            ASSERT_TRUE(expected);
            std::optional<Image> fast = render::png_codec::decode(bytes);
            ASSERT_EQ(fast.has_value(), c.fast);
            if (fast) {
                EXPECT_EQ(*fast, *expected);
            }
        }
    }
}

TEST(PngCodec, DamagedFilesAreLeftToLibpng) {
    render_test::TempDir dir;
    const std::string good = writeWithLibpng(dir.file("good.png"), {}, 16, 16);
    // The undamaged file must decode first, or the failures below could have another cause.
    ASSERT_TRUE(render::png_codec::decode(good));
    std::string badCrc = good;
    // The signature takes 8 bytes and IHDR 25, so the next chunk's length is at 33 and its type at
    // 37 to 40. Flipping a bit of the type's last letter means the stored CRC, which covers the
    // type, no longer matches.
    badCrc[40] = static_cast<char>(badCrc[40] ^ 1);
    // The closing IEND chunk is 12 bytes: length, type and CRC, with no data.
    std::string noEnd = good.substr(0, good.size() - 12);
    std::string shortIdat = good;
    // The new length is 0x1000, or 4096 bytes. The explicit count of 4 is needed because the text
    // contains zero bytes.
    shortIdat.replace(33, 4, std::string("\0\0\x10\0", 4));  // IDAT longer than the file
    for (const std::string& bytes :
         {badCrc, noEnd, shortIdat, good.substr(0, 20), std::string("not a png")}) {
        EXPECT_FALSE(render::png_codec::decode(bytes));
    }
}

// What the writer makes reads back through libpng as the straight colour of the picture, RGB
// when it is opaque; premultiplying it again gives the picture back exactly.
TEST(PngCodec, WritesFilesLibpngReadsBackExactly) {
    std::mt19937 rng(5);
    for (bool opaque : {true, false}) {
        for (int width : {1, 3, 40, 256}) {
            Image picture(width, 9);
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < width; ++x) {
                    auto a = static_cast<uint8_t>(opaque ? 255 : rng());
                    picture.at(x, y) = render::vertexColor(static_cast<uint8_t>(x * 5 + y),
                                                           static_cast<uint8_t>(rng()),
                                                           static_cast<uint8_t>(y * 20), a);
                }
            }
            render::png_codec::File file = render::png_codec::encode(picture);
            std::string bytes(reinterpret_cast<const char*>(file.bytes.get()), file.size);
            // Offset 25 follows the signature, the IHDR length and type, width, height and depth.
            // PNG uses 2 for RGB and 6 for RGBA.
            EXPECT_EQ(static_cast<int>(bytes[25]), opaque ? 2 : 6) << "colour type";
            std::optional<Image> back = readWithLibpng(bytes);
            ASSERT_TRUE(back);
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < width; ++x) {
                    Color s = back->at(x, y);
                    // Straight colours cannot be compared directly, because several give the same
                    // premultiplied value: at alpha 51, both 100 and 101 become 20. At alpha 0 the
                    // colour is lost altogether.
                    Color again = render::vertexColor(s.r, s.g, s.b, s.a);
                    ASSERT_EQ(again, picture.at(x, y)) << x << "," << y << " opaque " << opaque;
                }
            }
        }
    }
}

}  // namespace
