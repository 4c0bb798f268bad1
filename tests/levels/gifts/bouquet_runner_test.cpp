#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bouquet_art.h"
#include "platform/render/png.h"
#include "support/driver.h"

#ifdef QUILL_BOUQUET_RUNNER

namespace bouquettest {
namespace {

// From the title to the paint view, a sticker on the paper, a two-finger pinch and turn, done.
// The hub is squeezed to 0.8 about y 512 and the new paint view shows at 0.9 inside it.
constexpr const char* PinchScript = R"(wait 2.6
tap 528 354
wait 3
tap 714 573
wait 0.6
tap 182 410
wait 5
tap 384 291.2
wait 2.1
# The paint task, the sticker tool, the first sticker at (480, 563) in the view.
tap 101 706.4
wait 1
tap 155.4 478.88
wait 0.2
tap 303.9 352.16
wait 0.2
# Two fingers on the sticker and 100 units right of it; the view's first two-finger move only
# scales (100 apart to 140), the second turns by 45 degrees at the same distance.
down 470.4 548.72 1
wait 0.1
down 570.4 548.72 2
wait 0.1
move 470.4 548.72 1
move 610.4 548.72 2
wait 0.1
move 470.4 548.72 1
move 569.4 647.72 2
wait 0.1
up 470.4 548.72 1
up 569.4 647.72 2
wait 0.1
tap 686.4 686.24
wait 0.5
)";

bool green(const render::Color& pixel) {
    return pixel.a == 255 && pixel.g > 150 && pixel.r < 80;
}
bool white(const render::Color& pixel) {
    return pixel.a == 255 && pixel.r > 240 && pixel.g > 240 && pixel.b > 240;
}

TEST(BouquetRunner, AScriptsTwoFingersPinchAndTurnAStickerOnTheSavedPaper) {
    quilltest::TempFolder folder;
    quilltest::Fixtures fixtures(folder.path() / "assets");
    writeBouquetFixtures(fixtures);
    const auto script = folder.path() / "pinch.txt";
    std::ofstream(script) << PinchScript;
    const auto writable = folder.path() / "writable";
    const std::string command =
        std::string("'") + QUILL_BOUQUET_RUNNER + "' --headless --seed 0 --assets '" +
        (folder.path() / "assets").string() + "' --writable '" + writable.string() +
        "' --script '" + script.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto picture = render::loadPng((writable / "FlowerBottom.png").string());
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width(), 435);
    // The sticker's centre (480, 563) in the view lies at (232.5, 239) from the picture's
    // bottom-left corner. Scaled by 1.4 and turned by 45 degrees, its 60-unit square is a
    // diamond reaching 59 units along each axis and 42 across each diagonal.
    const int x = 232;
    const int y = picture->height() - 1 - 239;
    EXPECT_TRUE(green(picture->at(x, y)));
    EXPECT_TRUE(green(picture->at(x + 50, y))) << "beyond the square's half side";
    EXPECT_TRUE(green(picture->at(x, y - 50)));
    EXPECT_TRUE(white(picture->at(x + 36, y - 36))) << "beyond the diamond's edge";
    EXPECT_TRUE(white(picture->at(x - 36, y + 36)));
}

}  // namespace
}  // namespace bouquettest

#endif
