/*
 * Checks how a 768 by 1024 picture is scaled and centred in windows of several shapes, and that a
 * click maps back.
 */
#include <gtest/gtest.h>

#include "desktop/letterbox.h"

namespace {

TEST(Letterbox, FitsThePictureWithItsAspectKeptAndMapsClicksBack) {
    struct Case {
        float windowWidth, windowHeight;
        float x, y, scale;
    };
    // A window 1000 wide has 232 pixels to spare, 116 a side. One of zero width gets scale 1 and
    // no margins.
    const Case cases[] = {
        {768, 1024, 0, 0, 1},   {384, 512, 0, 0, 0.5f},  {1000, 1024, 116, 0, 1},
        {768, 2048, 0, 512, 1}, {1536, 1024, 384, 0, 1}, {0, 100, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        const auto box = desktop::fitLetterbox(768, 1024, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
    }
    // Width is the limit: scale 1000 / 768, about 1.30, with bars above and below.
    const auto box = desktop::fitLetterbox(768, 1024, 1000, 2048);
    float cx = 0;
    float cy = 0;
    box.windowToContent(500, 1024, cx, cy);
    EXPECT_FLOAT_EQ(cx, 384);
    EXPECT_FLOAT_EQ(cy, 512);
}

}  // namespace
