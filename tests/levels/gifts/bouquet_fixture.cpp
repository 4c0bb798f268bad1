/*
 * Plays the bouquet level by touch on behalf of the tests. SetUp writes the art and launches a
 * driver on it, openBouquet brings the level to a hub that takes touches, and the open and finish
 * helpers go from there into a task and back. They tap where a node stands at that moment and then
 * advance the driver's clock past what follows, so the hub must be idle when they start.
 */
#include "bouquet_fixture.h"

#include "levels/level_scripts.h"
#include "platform/engine/picture_saves.h"
#include "platform/render/png.h"

namespace bouquettest {

void BouquetTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    writeBouquetFixtures(*fixtures_);
    levelscript::writeConversationFixtures(*fixtures_);
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

// The driver goes while the fixtures and their folder still exist.
void BouquetTest::TearDown() {
    driver_.reset();
}

// Returns nullptr if the level does not open or its layer is of another class, so callers check
// the result first.
FlowerBouquet* BouquetTest::openBouquet() {
    if (!driver_->openLevel(7)) return nullptr;
    auto* hub = driver_->layerAs<FlowerBouquet>();
    if (hub == nullptr) return nullptr;
    tapNode(hub->story.skipButton);
    driver_->advance(1.05f);
    return hub;
}

engine::Vec2 BouquetTest::screenOf(engine::Node* space, engine::Vec2 point) const {
    return space->convertToWorldSpace(point);
}

void BouquetTest::tapIn(engine::Node* space, engine::Vec2 point) {
    driver_->tap(screenOf(space, point));
}

void BouquetTest::dragIn(engine::Node* space, engine::Vec2 from, engine::Vec2 to, int steps) {
    driver_->drag(screenOf(space, from), screenOf(space, to), steps);
}

// Unlike dragIn, this sends no move between touch and lift, so the view has only the two end
// points to go by.
void BouquetTest::swipeIn(engine::Node* space, engine::Vec2 from, engine::Vec2 to) {
    driver_->touchBegin(0, screenOf(space, from));
    driver_->touchEnd(0, screenOf(space, to));
}

void BouquetTest::tapNode(engine::Node* node) {
    driver_->tap(driver_->worldCentre(node));
}

FlowerBouquet_PaintView* BouquetTest::openPaintView(FlowerBouquet* hub) {
    return openTaskView<FlowerBouquet_PaintView>(hub, 0, FlowerBouquet::PaintViewTag);
}

void BouquetTest::finishPaintTask(FlowerBouquet* hub) {
    FlowerBouquet_PaintView* paint = openPaintView(hub);
    // ASSERT_NE returns from this helper only; the calling test runs on with the failure recorded.
    ASSERT_NE(paint, nullptr);
    tapNode(paint->doneButton);
    // The hub hears taps again 0.5 s after the paint view's done.
    driver_->advance(0.55f);
}

// The panel is part of the hub, and each wait outlasts one slide. No sticker is chosen, yet the
// task counts as done.
void BouquetTest::finishStickerTask(FlowerBouquet* hub) {
    tapNode(hub->taskButtons[1]);
    driver_->advance(2.05f);
    tapNode(hub->stickerCloseButton);
    driver_->advance(2.05f);
}

FlowerBouquet_FlowerDecoration* BouquetTest::openFlowerView(FlowerBouquet* hub) {
    return openTaskView<FlowerBouquet_FlowerDecoration>(hub, 2, FlowerBouquet::FlowerViewTag);
}

void BouquetTest::finishFlowerTask(FlowerBouquet* hub) {
    tapDoneAndWaitForTheClose(openFlowerView(hub));
}

FlowerBouquet_BugView* BouquetTest::openGermView(FlowerBouquet* hub) {
    return openTaskView<FlowerBouquet_BugView>(hub, 3, FlowerBouquet::GermViewTag);
}

void BouquetTest::finishGermTask(FlowerBouquet* hub) {
    tapDoneAndWaitForTheClose(openGermView(hub));
}

// Styles count from 1 and the buttons from 0: style 3 taps styleButtons[2].
FlowerBouquet_BowPopup* BouquetTest::openBowView(FlowerBouquet* hub, int style) {
    auto* bow = openTaskView<FlowerBouquet_BowPopup>(hub, 4, FlowerBouquet::BowViewTag);
    if (bow == nullptr) return nullptr;
    tapNode(bow->styleButtons[static_cast<size_t>(style - 1)]);
    driver_->advance(0.55f);
    return bow;
}

// In order: up, down, down, right to left, up, with no time advanced between them.
void BouquetTest::tieBow(FlowerBouquet_BowPopup* bow) {
    const engine::Vec2 low{380, 320};
    const engine::Vec2 high{380, 520};
    swipeIn(bow, low, high);
    swipeIn(bow, high, low);
    swipeIn(bow, high, low);
    swipeIn(bow, {480, 400}, {280, 400});
    swipeIn(bow, low, high);
}

void BouquetTest::finishBowTask(FlowerBouquet* hub, int style) {
    FlowerBouquet_BowPopup* bow = openBowView(hub, style);
    ASSERT_NE(bow, nullptr);
    tieBow(bow);
    driver_->advance(0.55f);
    tapNode(bow->doneButton);
    driver_->advance(0.35f);
}

// Const, yet it runs the game on by those frames, so anything timed moves with it. A file that
// does not load gives an empty image.
render::Image BouquetTest::savedPicture() const {
    // A save is written beside the frame and in by the frames it takes.
    driver_->frames(static_cast<int>(engine::PictureSaves::kFramesToFinish));
    const auto path = driver_->writablePath() / FlowerBouquet_PaintView::SavedPicture;
    return render::loadPng(path.string()).value_or(render::Image());
}

bool BouquetTest::logHas(const std::string& text) const {
    for (const std::string& line : engine::getLogLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace bouquettest
