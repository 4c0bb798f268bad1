/*
 * Parses atlas texts in two layouts and checks the pages and regions that come out, then feeds in
 * texts that must be refused. A successful parse gives a list of pages and one flat list of
 * regions, each pointing to its page by index. Pixel positions are turned into texture coordinates
 * by dividing by the page size, which is why a region needs a page with a valid size before it.
 */
#include "platform/skeleton/atlas.h"

#include <gtest/gtest.h>

namespace skeleton {
namespace {

// The text begins with a newline, so a blank line before the first page has to be accepted; the
// later one starts a second page. The last region leaves out every optional field to show the
// defaults.
constexpr const char* kOlderAtlas = R"(
girl.png
size: 256,128
format: RGBA8888
filter: Linear,Nearest
repeat: none
head
  rotate: false
  xy: 2, 4
  size: 64, 32
  orig: 70, 40
  offset: 3, 5
  index: -1
arm
  rotate: true
  xy: 100, 0
  size: 20, 50
  orig: 20, 50
  offset: 0, 0
  index: -1

girl2.png
size: 64,64
filter: Linear,Linear
repeat: xy
leg
  xy: 0, 0
  size: 64, 64
)";

TEST(AtlasTest, ReadsPagesAndRegionsOfTheOlderLayout) {
    std::string error;
    auto atlas = parseAtlas(kOlderAtlas, &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(atlas->pages[0].file, "girl.png");
    EXPECT_EQ(atlas->pages[0].width, 256);
    // The filter line gives two names, and the second is the magnifying one.
    EXPECT_EQ(atlas->pages[0].magFilter, "Nearest");
    EXPECT_EQ(atlas->pages[1].wrapU, "Repeat");
    ASSERT_EQ(atlas->regions.size(), 3u);

    const AtlasRegion* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->page, 0);
    EXPECT_EQ(head->originalWidth, 70);
    EXPECT_FLOAT_EQ(head->offsetY, 5);
    EXPECT_FLOAT_EQ(head->u, 2 / 256.0f);
    // The lower edge is y plus height, 4 + 32 = 36, over a page height of 128.
    EXPECT_FLOAT_EQ(head->v2, 36 / 128.0f);

    // A rotated region covers height x width texels on the page.
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->degrees, 90);
    // Stored size is 20 x 50, but on the page the turned region is 50 wide and 20 high, so its
    // right edge is 100 + 50 = 150 and its bottom edge is 20.
    EXPECT_FLOAT_EQ(arm->u2, 150 / 256.0f);
    EXPECT_FLOAT_EQ(arm->v2, 20 / 128.0f);

    const AtlasRegion* leg = atlas->findRegion("leg");
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->page, 1);
    EXPECT_EQ(leg->originalHeight, 64);  // defaults to the size
    EXPECT_EQ(atlas->findRegion("tail"), nullptr);
}

TEST(AtlasTest, ReadsTheNewerBoundsLayout) {
    auto atlas = parseAtlas(
        "hart.png\nsize:128,128\npma:true\nheart\nbounds:10,20,30,40\noffsets:1,2,32,44\nrotate:"
        "90\n",
        nullptr);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->pages[0].premultipliedAlpha);
    // Here bounds packs x, y, width and height into one line, and offsets packs the two offsets
    // and then the original size, so 44 is the original height. The rotation is given in degrees
    // instead of as true.
    const AtlasRegion& heart = atlas->regions.at(0);
    EXPECT_EQ(heart.x, 10);
    EXPECT_EQ(heart.height, 40);
    EXPECT_EQ(heart.originalHeight, 44);
    EXPECT_FLOAT_EQ(heart.offsetX, 1);
    EXPECT_EQ(heart.degrees, 90);
}

TEST(AtlasTest, RejectsMalformedAtlases) {
    // Each text breaks one rule. In the first, 30 + 4 = 34 passes the page width of 32. In the
    // overflow group, 2147483647 + 1 in a 32-bit int could turn negative and so look smaller than
    // the page.
    const char* cases[] = {
        "p.png\nsize: 32,32\nr\n  xy: 30, 0\n  size: 4, 4\n",  // past the right edge
        "p.png\nsize: 32,32\nr\n  xy: 0, 0\n  size: 4, 40\n",  // past the bottom
        "p.png\nsize: 32,32\nr\n  rotate: true\n  xy: 0, 0\n  size: 40, 4\n",
        "p.png\nsize: 32,x\n",
        "p.png\nsize: 0,32\n",
        "p.png\nsize: 32,32\nr\n  xy: a, 0\n",
        "p.png\nsize: 32,32\nr\n  xy: -1, 0\n  size: 4, 4\n",
        "p.png\nsize: 32,32\nr\n  rotate: 45\n",
        "p.png\nr\n  xy: 0, 0\n",  // a region on a page without a size
        // Corners past the int range must not wrap back onto the page.
        "p.png\nsize: 32,32\nr\n  xy: 2147483647, 0\n  size: 1, 4\n",
        "p.png\nsize: 32,32\nr\n  xy: 0, 2147483000\n  size: 4, 2000\n",
        "p.png\nsize: 32,32\nr\n  bounds: 1, 1, 2147483647, 2\n",
        // Pages are read beside the atlas: a name may not lead out of its folder.
        "../../outside.png\nsize: 32,32\n",
        "pages/../../outside.png\nsize: 32,32\n",
        "/etc/outside.png\nsize: 32,32\n",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parseAtlas(text, &error)) << text;
        // The message also has to say which line is at fault, so an empty or general error fails
        // the test.
        EXPECT_NE(error.find("line"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace skeleton
