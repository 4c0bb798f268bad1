#include <filesystem>

#include "bouquet_fixture.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

namespace bouquettest {
namespace {

using Paint = FlowerBouquet_PaintView;
using Colour = engine::Color3B;

// The saved picture frames the 405 x 488 paper with 15 units all round: a point of the paint view
// lands at (x - 247.5, y - 324) from the picture's bottom-left corner.
constexpr int PictureWidth = 435;
constexpr int PictureHeight = 518;

render::Color pixelAtView(const render::Image& picture, engine::Vec2 viewPoint) {
    const int x = static_cast<int>(viewPoint.x - 247.5f);
    const int y = PictureHeight - 1 - static_cast<int>(viewPoint.y - 324.0f);
    return picture.at(x, y);
}

bool near(const render::Color& pixel, Colour colour) {
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return pixel.a == 255 && close(pixel.r, colour.r) && close(pixel.g, colour.g) &&
           close(pixel.b, colour.b);
}

bool transparent(const render::Color& pixel) {
    return pixel.a == 0;
}

// What the canvas holds at a point of the view (its origin lies at (128, -128) in the view).
render::Color canvasAt(Paint* paint, engine::Vec2 viewPoint) {
    const render::Image image = paint->paintCanvas->newImage();
    const int x = static_cast<int>(viewPoint.x - 128.0f);
    const int y = image.height() - 1 - static_cast<int>(viewPoint.y + 128.0f);
    return image.at(x, y);
}

bool canvasEmpty(Paint* paint) {
    const render::Image image = paint->paintCanvas->newImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y).a != 0) return false;
        }
    }
    return true;
}

class BouquetPaint : public BouquetTest {
  protected:
    Paint* openPaint() {
        FlowerBouquet* hub = openBouquet();
        if (hub == nullptr) return nullptr;
        hub_ = hub;
        return openPaintView(hub);
    }
    // Waits out the tool voice or the painting sound that keeps the tool buttons quiet.
    void selectTool(Paint* paint, int tool) {
        driver_->advance(2.2f);
        tapNode(paint->toolButtons[static_cast<size_t>(tool)]);
    }
    void turnPages(Paint* paint, int tool, int pages) {
        for (int i = 0; i < pages; ++i) {
            tapNode(paint->nextArrows[static_cast<size_t>(tool)]);
            driver_->advance(0.45f);
        }
    }
    void chooseItem(Paint* paint, int tool, int j) { tapNode(paint->item(tool, j)); }

    FlowerBouquet* hub_ = nullptr;
};

TEST_F(BouquetPaint, StrokesPaperColourAndStickersAreClippedToThePaperInTheSavedPicture) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(driver_->hostCallCount("multitouchon"), 1);
    EXPECT_EQ(Flower, 1);

    // The rainbow first: a move of less than a unit stamps entry 2 once.
    driver_->touchBegin(0, screenOf(paint, {500, 700}));
    driver_->touchMove(0, screenOf(paint, {500.5f, 700}));
    driver_->touchEnd(0, screenOf(paint, {500.5f, 700}));
    // The last brush colour, item 13 on the second page.
    turnPages(paint, Paint::Brush, 1);
    EXPECT_EQ(paint->nextArrows[Paint::Brush]->getOpacity(), DimmedOpacity);
    chooseItem(paint, Paint::Brush, 13);
    EXPECT_EQ(paint->brushColour, (Colour{195, 97, 255}));
    // A stroke from beside the paper onto it, at the paper's left edge (x 262.5).
    dragIn(paint, {230, 583}, {330, 583}, 10);

    selectTool(paint, Paint::PaperColour);
    turnPages(paint, Paint::PaperColour, 2);
    EXPECT_EQ(paint->nextArrows[Paint::PaperColour]->getOpacity(), DimmedOpacity);
    chooseItem(paint, Paint::PaperColour, 10);
    EXPECT_EQ(paint->paper->getColor(), (Colour{132, 130, 132}));
    driver_->frames(1);
    EXPECT_EQ(played(ParticleSetup::ToolSound), 1);

    selectTool(paint, Paint::Stickers);
    chooseItem(paint, Paint::Stickers, 1);
    ASSERT_EQ(paint->stickers().size(), 1u);
    engine::Sprite* sticker = paint->stickers().front();
    EXPECT_EQ(sticker->getPosition(), (engine::Vec2{480, 563}));
    // Over the paper's right edge (x 667.5): the finger's movement in window units.
    const engine::Vec2 grab = driver_->worldCentre(sticker);
    driver_->drag(grab, grab + engine::Vec2{170, 0}, 5);
    EXPECT_EQ(sticker->getPosition(), (engine::Vec2{650, 563}));
    EXPECT_EQ(sticker->getLocalZOrder(), 6) << "let go";

    tapNode(paint->doneButton);
    const render::Image picture = savedPicture();
    ASSERT_EQ(picture.width(), PictureWidth);
    ASSERT_EQ(picture.height(), PictureHeight);
    EXPECT_TRUE(transparent(picture.at(2, 2))) << "the margin round the paper";
    EXPECT_TRUE(near(pixelAtView(picture, {400, 700}), {132, 130, 132})) << "the paper";
    // Stamps land 8 right of and 8 below the finger.
    EXPECT_TRUE(near(pixelAtView(picture, {508, 692}), Paint::rainbowEntry(2))) << "rainbow";
    EXPECT_TRUE(near(pixelAtView(picture, {300, 575}), {195, 97, 255})) << "paint on the paper";
    EXPECT_TRUE(transparent(pixelAtView(picture, {255, 575}))) << "paint beside it is clipped";
    EXPECT_TRUE(near(pixelAtView(picture, {650, 563}), {0x20, 0xc0, 0x20})) << "the sticker";
    EXPECT_TRUE(transparent(pixelAtView(picture, {675, 563}))) << "its part off the paper";
    EXPECT_EQ(hub_->bouquetPaper->getTexture()->getPixelsWide(), PictureWidth);
}

TEST_F(BouquetPaint, TheRainbowStepsBeforeEveryTenthStampAndWrapsAfterEntry1100) {
    struct Entry {
        int entry;
        Colour colour;
    };
    const Entry entries[] = {{1, {27, 25, 25}},      {100, {225, 25, 25}},   {101, {225, 27, 25}},
                             {300, {225, 225, 225}}, {301, {223, 225, 225}}, {600, {25, 25, 25}},
                             {701, {225, 253, 27}},  {800, {225, 55, 225}},  {801, {223, 26, 225}},
                             {900, {25, 125, 225}},  {1100, {25, 225, 225}}, {1101, {25, 223, 223}},
                             {1200, {25, 25, 25}}};
    for (const Entry& e : entries) {
        EXPECT_EQ(Paint::rainbowEntry(e.entry), e.colour) << "entry " << e.entry;
    }
    EXPECT_EQ(Paint::brushColourOfItem(2), (Colour{255, 84, 160}));
    EXPECT_EQ(Paint::brushColourOfItem(13), (Colour{195, 97, 255}));
    EXPECT_EQ(Paint::paperColourOfItem(1), (Colour{99, 57, 16}));
    EXPECT_EQ(Paint::paperColourOfItem(10), (Colour{132, 130, 132}));

    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    const engine::Vec2 at{400, 600};
    // Less than a unit: one stamp at the finger, and the rainbow one entry on.
    driver_->touchBegin(0, screenOf(paint, at));
    driver_->touchMove(0, screenOf(paint, at + engine::Vec2{0.5f, 0}));
    EXPECT_EQ(paint->rainbowIndex, 2);
    EXPECT_TRUE(near(canvasAt(paint, at + engine::Vec2{8.5f, -8}), Paint::rainbowEntry(2)));
    // 25 units in the view: stamps 25 down to 0, stepping at 20, 10 and 0.
    const engine::Vec2 from = at + engine::Vec2{0.5f, 0};
    const engine::Vec2 to = from + engine::Vec2{0, 25.5f};
    driver_->touchMove(0, screenOf(paint, to));
    EXPECT_EQ(paint->rainbowIndex, 5);
    driver_->touchEnd(0, screenOf(paint, to));

    paint->rainbowIndex = 1100;
    dragIn(paint, at, at + engine::Vec2{0.5f, 0.0f}, 1);
    EXPECT_EQ(paint->rainbowIndex, 1) << "after 1100 comes 1";
}

TEST_F(BouquetPaint, AResetWhileAnotherFingerHoldsAStickerLetsGoOfIt) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    selectTool(paint, Paint::Stickers);
    chooseItem(paint, Paint::Stickers, 2);
    ASSERT_EQ(paint->stickers().size(), 1u);
    driver_->advance(2.0f);

    const engine::Vec2 grab = driver_->worldCentre(paint->stickers().front());
    driver_->touchBegin(0, grab);
    ASSERT_NE(paint->heldSticker, nullptr);
    driver_->touchBegin(1, driver_->worldCentre(paint->toolButtons[Paint::Reset]));
    EXPECT_EQ(played("let's do it again.mp3"), 1);
    EXPECT_TRUE(paint->stickers().empty());
    EXPECT_EQ(paint->heldSticker, nullptr);
    EXPECT_EQ(paint->stickerGesture, 0);
    EXPECT_FALSE(paint->stickerTouched);
    // The first finger goes on and lifts with nothing left to move.
    driver_->touchMove(0, grab + engine::Vec2{20, 10});
    driver_->touchesMove({{0, grab + engine::Vec2{30, 10}}, {1, grab + engine::Vec2{90, 10}}});
    driver_->touchesEnd({{0, grab}, {1, grab}});
    EXPECT_EQ(paint->nextStickerTag, Paint::FirstStickerTag);
    // Reset keeps the tool, the pages and the brush.
    EXPECT_EQ(paint->selectedTool, Paint::Stickers);
    EXPECT_EQ(paint->paper->getColor(), (Colour{255, 255, 255}));
}

TEST_F(BouquetPaint, AClosedPaintViewTakesNoTouchesAndItsNextPictureHasNoStrayStrokes) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    tapNode(paint->doneButton);
    EXPECT_FALSE(paint->isOpen());
    EXPECT_EQ(Flower, 0);
    // Drags while it shrinks and once it is gone, where its paper stood.
    driver_->advance(0.1f);
    dragIn(hub_, {400, 520}, {520, 640}, 4);
    driver_->advance(0.6f);
    EXPECT_EQ(paint->getScale(), 0.0f);
    dragIn(hub_, {400, 520}, {520, 640}, 4);
    // Where its paper-colour tool stood.
    tapIn(hub_, {155.4f, 470.6f});
    EXPECT_TRUE(canvasEmpty(paint));
    EXPECT_EQ(paint->selectedTool, Paint::Brush);

    // Reopened, it answers again; its next picture holds only the paper.
    tapNode(hub_->taskButtons[0]);
    EXPECT_TRUE(paint->isOpen());
    EXPECT_EQ(paint->getScale(), 1.0f);
    driver_->frames(1);
    tapNode(paint->doneButton);
    const render::Image picture = savedPicture();
    ASSERT_EQ(picture.width(), PictureWidth);
    EXPECT_TRUE(near(pixelAtView(picture, {460, 580}), {255, 255, 255}));
    // Done twice: a new picture on the bouquet, and still no painting sound.
    EXPECT_EQ(played("color paint.mp3"), 0);
}

TEST_F(BouquetPaint, AFailedSaveIsLoggedAndNotReportedAsWritten) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    // A folder where the picture should go: the file cannot be written.
    std::filesystem::create_directories(driver_->writablePath() / Paint::SavedPicture);
    tapNode(paint->doneButton);
    EXPECT_TRUE(logHas("not saved as \"FlowerBottom.png\""));
    for (const std::string& written : driver_->filesWritten()) {
        EXPECT_EQ(written.find(Paint::SavedPicture), std::string::npos) << written;
    }
    // The paint task still reaches the bouquet: the picture is in memory.
    EXPECT_TRUE(hub_->paintTaskDone);
    EXPECT_TRUE(hub_->bouquetPaper->isVisible());
}

TEST_F(BouquetPaint, TwoFingersTurnAndPinchAHeldStickerWithinItsScaleBounds) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    selectTool(paint, Paint::Stickers);
    chooseItem(paint, Paint::Stickers, 1);
    engine::Sprite* sticker = paint->stickers().front();
    const engine::Vec2 a = driver_->worldCentre(sticker);
    const engine::Vec2 b = a + engine::Vec2{100, 0};
    driver_->touchBegin(0, a);
    driver_->touchBegin(1, b);
    EXPECT_EQ(paint->stickerGesture, 1) << "one finger at a time";

    // The view's first two-finger move only scales.
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{120, 0}}});
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.2f);
    EXPECT_EQ(sticker->getRotation(), 0.0f);
    EXPECT_TRUE(paint->twoFingerSeen);
    // Then the second finger straight above the first: turned to 0, from the right: to 90.
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{0, 120}}});
    EXPECT_FLOAT_EQ(sticker->getRotation(), 0.0f);
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{-120, 0}}});
    EXPECT_FLOAT_EQ(sticker->getRotation(), -90.0f);
    // Beyond 1.5 the scale stays where it was; so it does below 0.5.
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{-240, 0}}});
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.2f);
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{-48, 0}}});
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.2f);
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{-58, 0}}});
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.45f);

    // Two fingers on one point change nothing, and from there no scale can be read.
    const float rotation = sticker->getRotation();
    driver_->touchesMove({{0, a}, {1, a}});
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.45f);
    EXPECT_FLOAT_EQ(sticker->getRotation(), rotation);
    driver_->touchesMove({{0, a}, {1, a + engine::Vec2{0, 50}}});
    EXPECT_FLOAT_EQ(sticker->getScale(), 1.45f);
    EXPECT_FLOAT_EQ(sticker->getRotation(), 0.0f);
    driver_->touchesEnd({{0, a}, {1, a}});
    EXPECT_EQ(paint->heldSticker, nullptr);
}

TEST_F(BouquetPaint, ADraggedStickerStopsAtTheEdgesOfThePaperArea) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    selectTool(paint, Paint::Stickers);
    chooseItem(paint, Paint::Stickers, 1);
    chooseItem(paint, Paint::Stickers, 1);
    ASSERT_EQ(paint->stickers().size(), 2u) << "a sticker item can be taken again and again";
    engine::Sprite* top = paint->stickers().back();
    const engine::Vec2 grab = driver_->worldCentre(top);
    driver_->drag(grab, grab + engine::Vec2{-600, 600}, 6);
    EXPECT_EQ(top->getPosition(), (engine::Vec2{235, 732}));
    driver_->drag(driver_->worldCentre(top), driver_->worldCentre(top) + engine::Vec2{900, -900},
                  6);
    EXPECT_EQ(top->getPosition(), (engine::Vec2{730, 417}));
    // The sticker touched last is tested first next time.
    EXPECT_EQ(top->getTag(), paint->nextStickerTag - 1);
}

TEST_F(BouquetPaint, TheToolVoiceAndThePaintingSoundKeepTheToolButtonsQuiet) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    dragIn(paint, {400, 600}, {450, 640}, 3);
    EXPECT_EQ(played("color paint.mp3"), 1);
    tapNode(paint->toolButtons[Paint::PaperColour]);
    EXPECT_EQ(paint->selectedTool, Paint::Brush) << "within 0.73 s of the painting sound";
    driver_->advance(0.75f);
    tapNode(paint->toolButtons[Paint::PaperColour]);
    EXPECT_EQ(paint->selectedTool, Paint::PaperColour);
    EXPECT_EQ(played("Select your favourite color.mp3"), 1);
    driver_->advance(2.0f);
    tapNode(paint->toolButtons[Paint::Stickers]);
    EXPECT_EQ(paint->selectedTool, Paint::PaperColour) << "within 2.14 s of its voice";
    EXPECT_EQ(paint->subPanels[Paint::PaperColour]->getPositionY(), 0.0f);
    EXPECT_EQ(paint->subPanels[Paint::Brush]->getPositionY(), -5000.0f);

    // The chosen paper item is marked and ignores a second tap.
    chooseItem(paint, Paint::PaperColour, 3);
    EXPECT_EQ(paint->item(Paint::PaperColour, 3)->getOpacity(), MarkedOpacity);
    driver_->advance(0.5f);
    chooseItem(paint, Paint::PaperColour, 3);
    driver_->frames(1);
    EXPECT_EQ(played(ParticleSetup::ToolSound), 1);
}

TEST_F(BouquetPaint, TwoFingersLandingTogetherAwayFromTheStickersHoldEveryStickerStill) {
    Paint* paint = openPaint();
    ASSERT_NE(paint, nullptr);
    selectTool(paint, Paint::Stickers);
    chooseItem(paint, Paint::Stickers, 1);
    engine::Sprite* sticker = paint->stickers().front();
    const engine::Vec2 grab = driver_->worldCentre(sticker);
    driver_->touchBegin(0, grab);
    // Two more fingers in one event, on no sticker.
    driver_->touchesBegin({{1, screenOf(paint, {700, 500})}, {2, screenOf(paint, {700, 400})}});
    EXPECT_EQ(paint->stickerGesture, 2);
    driver_->touchMove(0, grab + engine::Vec2{40, 0});
    EXPECT_EQ(sticker->getPosition(), (engine::Vec2{480, 563}));
    driver_->touchesEnd({{0, grab}, {1, grab}, {2, grab}});
    EXPECT_EQ(paint->stickerGesture, 0);
}

}  // namespace
}  // namespace bouquettest
