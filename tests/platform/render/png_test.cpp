/*
 * Saves small images to files in a temporary directory, reads them back, and checks size, pixels
 * and refusal of bad input. Each test owns its directory, so the files of one cannot feed another.
 * Damaged files are made by saving a good picture and then cutting or altering its bytes.
 * Placeholder tests cover the other side of a failed load: the picture drawn instead, whose tint
 * follows from the file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "pixels.h"
#include "platform/render/canvas.h"
#include "platform/render/placeholder.h"
#include "platform/render/png.h"
#include "temp_dir.h"

namespace {

using render::Color;
using render::Image;

// Alpha runs from 0 in column 0 to 240 in column 6, so clear and translucent pixels are both
// covered. No channel product overflows a byte, as the largest are y * 60 = 240 and x * 40 = 240.
Image sampleImage() {
    Image image(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            uint8_t a = static_cast<uint8_t>(x * 40);
            image.at(x, y) = render::vertexColor(static_cast<uint8_t>(y * 60), 200,
                                                 static_cast<uint8_t>(x * 30), a);
        }
    }
    // Replaces a fully clear pixel with an opaque one. At alpha 255 premultiplying changes
    // nothing, so this pixel can be compared exactly after a round trip while the rest need a
    // tolerance.
    image.at(0, 0) = {10, 20, 30, 255};
    return image;
}

// Binary mode keeps line endings as given, which the PNG signature with its \r\n depends on. The
// stream is a temporary, so the file is flushed and closed before the function returns.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Png, SavedImageReadsBackWithItsSizeAndPixels) {
    render_test::TempDir dir;
    std::string path = dir.file("picture.png");
    Image original = sampleImage();
    ASSERT_TRUE(render::savePng(path, original));
    auto size = render::readPngSize(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 7);
    EXPECT_EQ(size->height, 5);
    auto loaded = render::loadPng(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 7);
    ASSERT_EQ(loaded->height(), 5);
    EXPECT_EQ(loaded->at(0, 0), (Color{10, 20, 30, 255}));
    // Straight alpha in the file, premultiplied in memory: off by at most one on the way.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_TRUE(render_test::near(loaded->at(x, y), original.at(x, y))) << x << "," << y;
        }
    }
    // A finished save must leave no partly written file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// What a save that is still being written stands in with must be what loading the file gives:
// also for pixels brighter than their alpha (additive drawing leaves them) and clear ones.
TEST(Png, ReadBackPictureIsWhatSavingAndLoadingGives) {
    render_test::TempDir dir;
    std::mt19937 rng(11);
    Image picture(37, 6);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Columns divisible by 5 are opaque, other columns divisible by 7 are clear, and the
            // rest get a random alpha. Column 35 fits both and is opaque, since the test for 5
            // comes first.
            const auto a = static_cast<uint8_t>(x % 5 == 0 ? 255 : x % 7 == 0 ? 0 : rng());
            // Red and green may exceed alpha, which ordinary premultiplied colours never do. Blue
            // stays within 0 to a, and the + 1u keeps the modulo from dividing by zero when a is
            // 0.
            picture.at(x, y) = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                static_cast<uint8_t>(rng() % (a + 1u)), a};
        }
    }
    const std::string path = dir.file("read-back.png");
    ASSERT_TRUE(render::savePng(path, picture));
    const std::optional<Image> loaded = render::loadPng(path);
    ASSERT_TRUE(loaded);
    // The match is exact, with no tolerance: asReadBack has to reproduce the rounding of the way
    // to the file and back.
    EXPECT_EQ(render::asReadBack(picture), *loaded);
}

TEST(Png, SavingReplacesAnOldFileAndFailsCleanlyWhereItCannotWrite) {
    render_test::TempDir dir;
    std::string path = dir.file("frame.png");
    ASSERT_TRUE(render::savePng(path, Image(3, 3, render::kBlack)));
    // The second picture has another size, so a width of 4 below shows that the old 3 x 3 file was
    // replaced.
    ASSERT_TRUE(render::savePng(path, Image(4, 2, render::kWhite)));
    EXPECT_EQ(render::readPngSize(path)->width, 4);
    EXPECT_FALSE(render::savePng(dir.file("no/such/folder/x.png"), Image(2, 2, render::kWhite)));
    // An image without pixels is refused rather than written as a file that could not be loaded.
    EXPECT_FALSE(render::savePng(dir.file("empty.png"), Image{}));
}

TEST(Png, MissingAndDamagedFilesLoadAsNothing) {
    render_test::TempDir dir;
    ASSERT_TRUE(render::savePng(dir.file("good.png"), sampleImage()));
    std::string good(std::filesystem::file_size(dir.file("good.png")), '\0');
    std::ifstream(dir.file("good.png"), std::ios::binary)
        .read(good.data(), static_cast<std::streamsize>(good.size()));
    writeBytes(dir.file("truncated.png"), good.substr(0, good.size() / 2));
    // The signature and header chunk take 33 bytes, so 30 keeps the width and height but cuts into
    // the header's checksum.
    writeBytes(dir.file("header-only.png"), good.substr(0, 30));
    writeBytes(dir.file("text.png"), "this is not a picture at all, just some words");
    writeBytes(dir.file("empty.png"), "");
    std::string corrupt = good;
    // Starts behind the 33 bytes of signature and header and stops before the last 12, the length
    // of the closing chunk. The damage therefore sits between an intact start and an intact end.
    for (size_t i = 40; i < corrupt.size() - 12; i += 3)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
    writeBytes(dir.file("corrupt.png"), corrupt);
    std::string huge = good;
    // Bytes 16 to 19 hold the width, most significant byte first: 0x7f7f7f7f is 2139062143.
    huge[16] = huge[17] = huge[18] = huge[19] = '\x7f';  // width about two billion
    writeBytes(dir.file("huge.png"), huge);
    // Sides within bounds but 96 million pixels: a damaged header, not a picture to allocate.
    std::string vast = good.substr(0, 33);
    // Width 0x2b00 is 11008 and height 0x2241 is 8769, together 96529152 pixels. The explicit
    // length of 8 is needed because the literal starts with a zero byte, where a plain C string
    // would end.
    vast.replace(16, 8, std::string("\x00\x00\x2b\x00\x00\x00\x22\x41", 8));
    writeBytes(dir.file("vast.png"), vast);

    for (const char* name : {"missing.png", "truncated.png", "header-only.png", "text.png",
                             "empty.png", "corrupt.png", "huge.png", "vast.png"}) {
        EXPECT_FALSE(render::loadPng(dir.file(name))) << name;
    }
    // The truncated, header-only and corrupt files are left out here because their width and
    // height bytes are still intact.
    for (const char* name : {"missing.png", "text.png", "empty.png", "huge.png", "vast.png"}) {
        EXPECT_FALSE(render::readPngSize(dir.file(name))) << name;
    }
}

TEST(Placeholder, IsAFixedSizeBoxTintedByTheFileNameWithTheNameWrittenIn) {
    Image a = render::makePlaceholder("images/Missing_Button.png");
    Image b = render::makePlaceholder("other/Another.png");
    ASSERT_EQ(a.width(), render::kPlaceholderSize);
    ASSERT_EQ(a.height(), render::kPlaceholderSize);
    Color tintA = render::placeholderTint("Missing_Button.png");
    // Only the last part of the path counts, so the same file name in another folder gives the
    // same tint.
    EXPECT_EQ(tintA, render::placeholderTint("elsewhere/Missing_Button.png"));
    EXPECT_NE(tintA, render::placeholderTint("Another.png"));
    EXPECT_EQ(tintA.a, 255);
    // The frame is dark, the area near a corner shows the tint, and the text leaves ink
    // across the middle.
    EXPECT_EQ(a.at(0, 0), render::kBlack);
    EXPECT_EQ(a.at(8, 20), tintA);
    int ink = 0;
    for (int x = 10; x < 118; ++x) {
        // Counts pixels whose red is below half the tint's red in a band of 108 x 20 pixels. The
        // threshold is relative because the tint depends on the name.
        for (int y = 54; y < 74; ++y) ink += a.at(x, y).r < tintA.r / 2 ? 1 : 0;
    }
    EXPECT_GT(ink, 60);
    EXPECT_NE(a, b);
}

// What the engine does with a picture that will not load: it stands the placeholder in
// and draws it like any texture.
TEST(Placeholder, StandsInForAMissingOrDamagedPictureWhenDrawn) {
    render_test::TempDir dir;
    // A correct signature followed by no valid chunk, so the loader cannot reject the file on its
    // first eight bytes alone.
    writeBytes(dir.file("broken.png"), "\x89PNG\r\n\x1a\n garbage");
    for (const std::string& name : {dir.file("broken.png"), dir.file("absent.png")}) {
        std::optional<Image> texture = render::loadPng(name);
        if (!texture) texture = render::makePlaceholder(name);
        Image screen(200, 200, render::kWhite);
        render::Canvas canvas(screen);
        render::TexturedQuad quad;
        quad.source = {0, 0, static_cast<float>(texture->width()),
                       static_cast<float>(texture->height())};
        quad.transform = render::Affine::translation(10, 10);
        canvas.drawTexturedQuad(*texture, quad);
        // The quad is shifted by 10, so canvas column 18 shows placeholder column 8, left of the
        // text. The second probe lies outside the quad and has to stay white.
        EXPECT_EQ(render_test::canvasPixel(screen, 18, 125), render::placeholderTint(name));
        EXPECT_EQ(render_test::canvasPixel(screen, 150, 150), render::kWhite);
    }
}

}  // namespace
