/*
 * Lays out short texts and checks their size, line breaks, font choice and pixels. Most checks
 * render the layout's image and reduce it with inkOf to the bounds of its visible pixels, which
 * are compared with the box given in the style. Exact numbers are used for boxes, while measured
 * text gets ranges. The font checks expect the DejaVu Sans regular and bold faces to be installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pixels.h"
#include "platform/render/canvas.h"
#include "platform/render/text_layout.h"

namespace {

using render::HAlign;
using render::Image;
using render::TextLayout;
using render::TextStyle;
using render::VAlign;

constexpr const char* kLong =
    "A long sentence that cannot possibly fit on a single line of this narrow box";

// Columns and rows of the layout's image that hold any ink.
struct Ink {
    // The starting values are inverted so that the first inked pixel replaces all four. A blank
    // image keeps right and bottom at -1, which is how a check such as right > 0 notices that
    // nothing was drawn.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha below 64 is treated as empty, so the faint fringe of a smoothed glyph does not
            // widen the bounds.
            if (image.at(x, y).a < 64) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The 450 x 110 box fixes the numbers used by the alignment test: its middle is 225, 55, and its
// far edges are 450 and 110.
TextStyle boxed(HAlign h, VAlign v) {
    TextStyle s;
    s.font = "Arial Rounded MT Bold";
    s.size = 28;
    s.hAlign = h;
    s.vAlign = v;
    s.boxWidth = 450;
    s.boxHeight = 110;
    return s;
}

TEST(TextLayout, ABoxIsTheContentSizeAndTextWithoutOneIsItsOwnExtent) {
    TextLayout inBox = TextLayout::make("Play", boxed(HAlign::Center, VAlign::Center));
    EXPECT_EQ(inBox.width(), 450);
    EXPECT_EQ(inBox.height(), 110);
    EXPECT_EQ(inBox.image().width(), 450);

    // With no box size set, width and height come from the text: a longer string is wider, an
    // empty one has width 0, and a newline adds a line.
    TextStyle free;
    free.font = "Arial";
    free.size = 40;
    TextLayout word = TextLayout::make("Hello", free);
    TextLayout longer = TextLayout::make("Hello, world", free);
    EXPECT_GT(word.width(), 60);
    EXPECT_LT(word.width(), 160);
    EXPECT_GT(longer.width(), word.width());
    EXPECT_GE(word.height(), 40);
    EXPECT_LT(word.height(), 60);
    EXPECT_EQ(word.lineCount(), 1);
    EXPECT_EQ(TextLayout::make("", free).width(), 0);
    EXPECT_EQ(TextLayout::make("a\nb", free).lineCount(), 2);
}

TEST(TextLayout, AlignmentPlacesTheInkInTheBox) {
    Ink left = inkOf(TextLayout::make("Hi", boxed(HAlign::Left, VAlign::Top)).image());
    Ink centre = inkOf(TextLayout::make("Hi", boxed(HAlign::Center, VAlign::Center)).image());
    Ink right = inkOf(TextLayout::make("Hi", boxed(HAlign::Right, VAlign::Bottom)).image());
    EXPECT_LT(left.left, 10);
    EXPECT_LT(left.top, 20);
    EXPECT_GT(right.right, 440);
    EXPECT_GT(right.bottom, 90);
    // The ink's midpoint is compared rather than its edges, so the width of the word does not
    // matter. The vertical tolerance is wider because the ink of "Hi" need not sit in the middle
    // of its line's height.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 225, 4);
    EXPECT_NEAR((centre.top + centre.bottom) / 2.0, 55, 8);
}

TEST(TextLayout, WrapsInsideTheBoxWidth) {
    TextStyle s;
    s.font = "Arial";
    s.size = 20;
    s.boxWidth = 200;
    TextLayout t = TextLayout::make(kLong, s);
    EXPECT_GT(t.lineCount(), 2);
    EXPECT_EQ(t.width(), 200);
    Ink ink = inkOf(t.image());
    EXPECT_LT(ink.right, 200);
    std::string joined;
    // Joining the lines with single spaces has to give the sentence back, which shows that a wrap
    // uses up the space it breaks at and loses or repeats no word.
    for (int i = 0; i < t.lineCount(); ++i) joined += (i ? " " : "") + t.lineText(i);
    EXPECT_EQ(joined, kLong);
    // A word wider than the box is cut between letters rather than overflowing.
    s.boxWidth = 60;
    TextLayout cut = TextLayout::make("Unbreakableword", s);
    EXPECT_GT(cut.lineCount(), 1);
    EXPECT_LT(inkOf(cut.image()).right, 60);
}

TEST(TextLayout, ShrinksToFitTheBoxOnlyWhenAsked) {
    TextStyle s;
    // A font name that is not installed must not get in the way of sizing, so the whole test runs
    // on a substitute face.
    s.font = "bubble_missing.ttf";
    s.size = 40;
    s.boxWidth = 400;
    s.boxHeight = 100;
    TextLayout clipped = TextLayout::make(kLong, s);
    // Without shrinkToFit the requested size is kept even though the sentence is too long for the
    // box.
    EXPECT_EQ(clipped.fontSize(), 40);
    s.shrinkToFit = true;
    TextLayout shrunk = TextLayout::make(kLong, s);
    EXPECT_LT(shrunk.fontSize(), 40);
    EXPECT_GT(shrunk.fontSize(), 10);
    EXPECT_LE(inkOf(shrunk.image()).bottom, 100);
    // Shrinking is only a reduction on demand: text that already fits keeps its 40 and is not
    // enlarged to fill the box.
    TextLayout shortText = TextLayout::make("Hi", s);
    EXPECT_EQ(shortText.fontSize(), 40);
}

TEST(TextLayout, FontNamesMapToInstalledFaces) {
    // Bold is not requested here; the bold face comes from the name alone. Such a mapped name does
    // not count as a fallback, while a missing file or an unknown family does.
    auto rounded = render::chooseFont("Arial Rounded MT Bold", false);
    EXPECT_NE(rounded.path.find("DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_FALSE(rounded.fellBack);
    EXPECT_TRUE(rounded.boldFace);
    auto plain = render::chooseFont("Arial", false);
    EXPECT_NE(plain.path.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_TRUE(render::chooseFont("Arial", true).boldFace);
    EXPECT_TRUE(render::chooseFont("fonts/not_there.ttf", false).fellBack);
    EXPECT_TRUE(render::chooseFont("Zapfino Fantasy", false).fellBack);

    TextStyle s;
    s.font = "fonts/not_there.ttf";
    s.size = 30;
    TextLayout fallback = TextLayout::make("Still drawn", s);
    EXPECT_TRUE(fallback.font().fellBack);
    EXPECT_GT(inkOf(fallback.image()).right, 0);
    s.bold = true;
    // The substitute face still honours the bold flag, seen here as a wider run of the same text.
    EXPECT_GT(TextLayout::make("Still drawn", s).width(), fallback.width());
}

TEST(TextLayout, DrawsItsGlyphsInTheGivenColour) {
    TextStyle s;
    s.font = "Arial";
    s.size = 30;
    TextLayout t = TextLayout::make("H", s);
    Image screen(60, 60, render::kWhite);
    render::Canvas canvas(screen);
    t.draw(canvas, render::Affine::translation(10, 10), {0, 0, 200, 255});
    int blue = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            render::Color c = screen.at(x, y);
            // The background has red 255, so a partly covered edge pixel keeps some red. Only
            // pixels fully covered by the glyph match both conditions.
            blue += (c.r == 0 && c.b == 200) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 30);
}

}  // namespace
