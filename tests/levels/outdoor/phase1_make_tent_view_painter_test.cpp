#include <algorithm>
#include <filesystem>
#include <optional>

#include "phase1_make_tent_view_fixture.h"
#include "platform/engine/picture_saves.h"
#include "platform/render/png.h"
#include "platform/store/user_default.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace outdoortest {
namespace {

constexpr float Frame = 1.0f / 60.0f;
const render::Color White{255, 255, 255, 255};
const render::Color Grey{128, 128, 128, 255};
const render::Color Navy{0, 0, 128, 255};
const render::Color Cyan{0, 255, 255, 255};
// Colour item 1005 and 1002.
const render::Color Green{74, 179, 56, 255};
const render::Color Yellow{224, 222, 40, 255};

constexpr int FlagWidth = 538;
constexpr int FlagHeight = 284;
// Where the stroke runs on the screen, and the strip of the screen the cut-out covers: the
// canvas stands under the flag's shape 44 units right of the hole the panel leaves open.
constexpr float StrokeY = 512.0f;
const engine::Vec2 CutOrigin{40.0f, 370.0f};

const std::vector<std::string> PraiseVoices{"Very good.mp3", "You are going good.mp3",
                                            "amazing .mp3", "that's great .mp3", "nice 1 .mp3"};

// A pixel of a picture given top row first, at a point counted from its bottom-left corner.
render::Color pixelAt(const render::Image& image, engine::Vec2 point) {
    return image.at(static_cast<int>(point.x), image.height() - 1 - static_cast<int>(point.y));
}

// The flag's art with sizes that put a stamp right under the finger.
class TentPainterTest : public TentTest {
  protected:
    void writeArt(quilltest::Fixtures& fixtures) override {
        fixtures.png("p1_on_panel_flag.png", FlagWidth, FlagHeight, 0xffffffffu);
        fixtures.png("p1_fire1.png", 16, 16, 0xffffffffu);
        fixtures.png("p1_panel.png", 600, 600, 0x808080ffu);
        fixtures.png("p1_i_pad.png", 256, 1024, 0x000080ffu);
        fixtures.png("p1_brush.png", 60, 60);
    }
    void SetUp() override {
        TentTest::SetUp();
        openTent();
        playToPainter();
    }
    // The canvas at a screen point of the stroke's strip.
    render::Color canvasAt(engine::Vec2 screen) const {
        return pixelAt(tent->paintCanvas->newImage(), screen - CutOrigin);
    }
    std::optional<render::Image> saved(const std::string& file) const {
        // A save is written beside the frame and in by the frames it takes.
        driver_->frames(static_cast<int>(engine::PictureSaves::kFramesToFinish));
        return render::loadPng((driver_->writablePath() / file).string());
    }
    int praises() const {
        int count = 0;
        for (const std::string& voice : PraiseVoices) count += played(voice);
        return count;
    }
    static bool logged(const std::string& text) {
        const auto lines = engine::getLogLines();
        return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
};

TEST_F(TentPainterTest, PaintShowsInBothSavedPicturesWhereThePanelLetsItThrough) {
    tapColor(1005);
    strokeAcross(250.0f, 350.0f, StrokeY, 10.0f);
    tapDone();

    const std::optional<render::Image> capture = saved("Image_Save1.png");
    ASSERT_TRUE(capture.has_value());
    EXPECT_EQ(capture->width(), 768);
    EXPECT_EQ(capture->height(), 1024);
    EXPECT_EQ(pixelAt(*capture, {300.0f, StrokeY}), Green) << "the stroke";
    EXPECT_EQ(pixelAt(*capture, {100.0f, 600.0f}), White) << "the unpainted flag in the hole";
    EXPECT_EQ(pixelAt(*capture, {600.0f, StrokeY}), Grey) << "the panel beside the hole";
    EXPECT_EQ(pixelAt(*capture, {700.0f, 900.0f}), Navy) << "the shade above the panel";

    const std::optional<render::Image> flag = saved("Photo_click_0.png");
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(flag->width(), FlagWidth);
    EXPECT_EQ(flag->height(), FlagHeight);
    EXPECT_EQ(pixelAt(*flag, engine::Vec2{300.0f, StrokeY} - CutOrigin), Green);
    EXPECT_EQ(pixelAt(*flag, engine::Vec2{100.0f, 600.0f} - CutOrigin), White);
    EXPECT_EQ(pixelAt(*flag, engine::Vec2{560.0f, StrokeY} - CutOrigin), Grey);

    // The cut-out stands on the tent at half size.
    ASSERT_NE(tent->maskedFlag, nullptr);
    EXPECT_EQ(tent->maskedFlag->getContentSize(), (engine::Size{FlagWidth, FlagHeight}));
    EXPECT_TRUE(logged("Image Captured Successfully"));
}

TEST_F(TentPainterTest, PaintIsCyanUntilAColourIsTappedAndOnlyTheFirstTapSpeaks) {
    strokeAcross(250.0f, 290.0f, StrokeY, 10.0f);
    EXPECT_EQ(canvasAt({270.0f, StrokeY}), Cyan);
    tapColor(1005);
    driver_->advance(0.6f + Frame);
    EXPECT_EQ(played("Let's be creative.mp3") + played("Very good.mp3"), 1);
    tapColor(1002);
    driver_->advance(0.6f + Frame);
    EXPECT_EQ(played("Let's be creative.mp3") + played("Very good.mp3"), 1);
    EXPECT_EQ(played("color touch tap.mp3"), 2);
    strokeAcross(400.0f, 440.0f, StrokeY, 10.0f);
    EXPECT_EQ(canvasAt({420.0f, StrokeY}), Yellow);
    EXPECT_EQ(canvasAt({270.0f, StrokeY}), Cyan);
}

// Stamps go every 2 units from the finger back toward its last point, which is left out; a move
// of a unit or less stamps nothing. A stroke that enters the flag praises once.
TEST_F(TentPainterTest, ShortMovesPaintNothingAndEachStrokeIntoTheFlagPraisesOnce) {
    const int before = praises();
    strokeAcross(250.0f, 258.0f, StrokeY, 1.0f);
    EXPECT_EQ(canvasAt({254.0f, StrokeY}).a, 0);
    driver_->advance(0.6f + Frame);
    EXPECT_EQ(praises() - before, 1);

    strokeAcross(250.0f, 350.0f, StrokeY, 50.0f);
    EXPECT_EQ(canvasAt({320.0f, StrokeY}), Cyan) << "between the points of one move";
    EXPECT_EQ(canvasAt({250.0f, StrokeY + 12.0f}).a, 0) << "the first point is not stamped";
    driver_->advance(0.6f + Frame);
    EXPECT_EQ(praises() - before, 2);

    // A stroke below the flag neither praises nor shows.
    strokeAcross(250.0f, 350.0f, 200.0f, 10.0f);
    driver_->advance(0.6f + Frame);
    EXPECT_EQ(praises() - before, 2);
    // The paint sound: at most one every 1.67 s.
    EXPECT_EQ(played("color paint.mp3"), 1);
    driver_->advance(1.1f);
    strokeAcross(250.0f, 290.0f, StrokeY, 10.0f);
    EXPECT_EQ(played("color paint.mp3"), 2);
}

struct DoneCase {
    std::optional<int> levelNoSeq;
    std::optional<int> photoMain;
    int levelNoSeqAfter;
    const char* flagFile;
};

class TentDoneTest : public TentPainterTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(TentDoneTest, DoneWithNothingPaintedWritesBothPicturesAndRaisesLevelNoSeqTo2) {
    const DoneCase& c = GetParam();
    store::UserDefault* settings = store::UserDefault::getInstance();
    if (c.levelNoSeq) settings->setIntegerForKey("levelNoSeq", *c.levelNoSeq);
    if (c.photoMain) settings->setIntegerForKey("Photo_main", *c.photoMain);
    tapDone();
    EXPECT_TRUE(saved("Image_Save1.png").has_value());
    EXPECT_TRUE(saved(c.flagFile).has_value());
    // Flushed: a fresh read of the store finds it.
    store::UserDefault::destroyInstance();
    EXPECT_EQ(store::UserDefault::getInstance()->getIntegerForKey("levelNoSeq"), c.levelNoSeqAfter);
    driver_->advance(3.0f + Frame);
    EXPECT_NE(tent->getChildByTag(ExitPopupTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(StoredKeys, TentDoneTest,
                         ::testing::Values(DoneCase{std::nullopt, std::nullopt, 2,
                                                    "Photo_click_0.png"},
                                           DoneCase{1, 3, 2, "Photo_click_3.png"},
                                           DoneCase{5, 0, 5, "Photo_click_0.png"}));

// Both pictures fail to save (their names are taken by folders): the log says so and not that
// the capture succeeded, the flag on the tent is cut from the capture all the same, and the
// level ends as usual.
TEST_F(TentPainterTest, FailedSavesAreLoggedAndTheFlagAndTheLevelEndStillCome) {
    for (const char* file : {"Image_Save1.png", "Photo_click_0.png"}) {
        std::filesystem::create_directory(driver_->writablePath() / file);
    }
    tapColor(1005);
    strokeAcross(250.0f, 350.0f, StrokeY, 10.0f);
    engine::clearLog();
    tapDone();
    EXPECT_FALSE(logged("Image Captured Successfully"));
    EXPECT_TRUE(logged("could not be saved as Image_Save1.png"));
    EXPECT_TRUE(logged("could not be saved as Photo_click_0.png"));
    const auto written = driver_->filesWritten();
    EXPECT_TRUE(std::none_of(written.begin(), written.end(), [](const std::string& path) {
        return path.find(".png") != std::string::npos;
    }));
    ASSERT_NE(tent->maskedFlag, nullptr);
    const render::Image& cut = tent->maskedFlag->getTexture()->getImage();
    // The texture holds its picture bottom row first.
    EXPECT_EQ(cut.at(300 - 40, 512 - 370), Green);
    driver_->advance(0.5f + Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    driver_->advance(2.5f);
    EXPECT_NE(tent->getChildByTag(ExitPopupTag), nullptr);
}

// A finger still down from the Done tap and moved once touch is back paints nothing.
TEST_F(TentPainterTest, PaintingStopsAtDone) {
    const int paintSounds = played("color paint.mp3");
    driver_->touchBegin(0, donePoint());
    driver_->advance(3.0f + 2 * Frame);
    ASSERT_NE(tent->getChildByTag(ExitPopupTag), nullptr);
    for (float x = 250.0f; x <= 350.0f; x += 20.0f) {
        driver_->touchMove(0, {x, StrokeY});
        driver_->frames(1);
    }
    driver_->touchEnd(0, {350.0f, StrokeY});
    driver_->frames(1);
    EXPECT_EQ(played("color paint.mp3"), paintSounds);
    EXPECT_EQ(canvasAt({300.0f, StrokeY}).a, 0);
}

}  // namespace
}  // namespace outdoortest
