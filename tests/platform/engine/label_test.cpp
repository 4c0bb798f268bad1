/*
 * Checks label sizes, shrinking text to its box, and what happens when a font file is missing or
 * cannot be read. Where a size depends on the glyphs, the tests compare it with loose bounds or
 * with an earlier size instead of an exact number. The font test reads the engine's list of asset
 * reports, which collects problems across all labels created in that test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/label.h"

namespace engine_test {
namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class LabelTest : public EngineTest {};

TEST_F(LabelTest, ABoxIsTheContentSizeAndTextWithoutOneTakesItsExtent) {
    Label* boxed = Label::createWithSystemFont("Hey, How are you?", "Arial Rounded MT Bold", 28,
                                               Size(450, 110), TextHAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(450, 110));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::CENTER);

    Label* free = Label::createWithSystemFont("Hello", "Arial", 40);
    // Taken by value, so it can be compared after the text has changed.
    Size size = free->getContentSize();
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 30);
    free->setString("Hello, hello");
    // Without a box the content size follows the text each time it is set.
    EXPECT_GT(free->getContentSize().width, size.width);
    EXPECT_EQ(free->getString(), "Hello, hello");
}

TEST_F(LabelTest, ShrinkToFitLowersTheSizeUntilTheTextFits) {
    const std::string text = "A rather long sentence that cannot possibly fit in a small box";
    Label* label = Label::createWithTTF(text, "bubble_sharp.ttf", 40, Size(200, 60),
                                        TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setOverflow(Label::Overflow::Shrink);
    // Only the size used for drawing goes down; the requested size of 40 and the box stay as they
    // were given.
    EXPECT_LT(label->getRenderedFontSize(), 40);
    EXPECT_EQ(label->getFontSize(), 40);
    EXPECT_EQ(label->getContentSize(), Size(200, 60));
}

TEST_F(LabelTest, AMissingOrUnreadableFontFileFallsBackAndIsReportedOnceWithItsCause) {
    // This file exists but holds plain text, while ahronbd_0.ttf is not written by the test at
    // all: one unreadable font, one missing.
    writeFile("bubble_sharp.ttf", "no glyphs here");
    for (const char* font : {"ahronbd_0.ttf", "bubble_sharp.ttf"}) {
        SCOPED_TRACE(font);
        // Each font is requested twice, with and without a box, so four labels must still lead to
        // only two reports.
        Label::createWithTTF("x", font, 30, Size(500, 500), TextHAlignment::CENTER);
        Label* second = Label::createWithTTF("y", font, 30);
        // The fallback shows only in the glyphs: the label keeps its kind and the font name it was
        // asked for.
        EXPECT_FALSE(second->isSystemFont());
        EXPECT_EQ(second->getFontName(), font);
        EXPECT_GT(second->getContentSize().width, 0);
    }
    const auto reports = engine::getAssetReports();
    // Stops before the list is indexed. The reports come in the order in which the loop met the
    // fonts.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(engine::describe(reports[0]), "missing ahronbd_0.ttf");
    EXPECT_EQ(engine::describe(reports[1]),
              "malformed bubble_sharp.ttf (not a font file that can be opened)");
}

}  // namespace
}  // namespace engine_test
