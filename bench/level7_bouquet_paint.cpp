// The bouquet's paint view at the sizes of a phone's art: one stroke of 200 stamps into the
// window-sized canvas (one moved event), saving the painted paper (the done tap: the capture and
// the PNG), and one frame of the hub with the paint view open drawn.
#include <benchmark/benchmark.h>

#include "levels/gifts/bouquet_art.h"
#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_paint_view.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace {

// Full-screen pictures and a soft-edged brush as large as the game's, over the tests' layout art.
void writeArt(quilltest::Fixtures& fixtures) {
    bouquettest::writeBouquetFixtures(fixtures);
    for (const char* screen : {"Flower_Bg_Ipad.png", "Complete_PopupBg.png", "PopUp_Bg.png"}) {
        fixtures.png(screen, 768, 1024, 0xf0e0d0ffu);
    }
    fixtures.png("PainyPopup_PopupBack.png", 700, 900, 0xc0a080ffu);
    fixtures.png("Flower_MainBQ_Panel.png", 200, 800, 0x8080c0ffu);
    for (const char* part : {"Flower_Main_BQ_4.png", "Flower_Main_BQ_2.png", "ClipPart.png"}) {
        fixtures.png(part, 400, 500, 0x60a060c0u);
    }
    fixtures.png("drawingBrush.png", 64, 64, 0xffffffc0u);
}

// Level 7 with its story skipped and the paint view open, a stroke and a sticker on its paper.
class PaintScene {
  public:
    PaintScene() : fixtures_(assets_.path()) {
        writeArt(fixtures_);
        quilltest::LaunchOptions options;
        options.assets = assets_.path();
        driver_ = std::make_unique<quilltest::Driver>(options);
        driver_->openLevel(7);
        hub_ = driver_->layerAs<FlowerBouquet>();
        if (hub_ == nullptr) return;
        driver_->tap(driver_->worldCentre(hub_->story.skipButton));
        driver_->advance(1.05f);
        driver_->tap(driver_->worldCentre(hub_->taskButtons[0]));
        driver_->frames(1);
        paint_ = dynamic_cast<FlowerBouquet_PaintView*>(
            hub_->getChildByTag(FlowerBouquet::PaintViewTag));
        if (paint_ == nullptr) return;
        paint_->AddSticker("PaintPopup_SIdePanel_3_1.png");
        driver_->drag(at({300, 450}), at({620, 760}), 8);
        driver_->advance(1.0f);
    }

    bool ready() const { return paint_ != nullptr; }
    // A point of the paint view on the screen.
    engine::Vec2 at(engine::Vec2 viewPoint) const { return paint_->convertToWorldSpace(viewPoint); }

    quilltest::Driver& driver() { return *driver_; }
    FlowerBouquet_PaintView* paint() const { return paint_; }

  private:
    quilltest::TempFolder assets_;
    quilltest::Fixtures fixtures_;
    std::unique_ptr<quilltest::Driver> driver_;
    FlowerBouquet* hub_ = nullptr;
    FlowerBouquet_PaintView* paint_ = nullptr;
};

void BM_PaintStrokeOf200Stamps(benchmark::State& state) {
    PaintScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the paint view did not open");
        return;
    }
    // 199.5 view units apart: floor(d) + 1 = 200 stamps per moved event.
    const engine::Vec2 from = scene.at({320, 500});
    const engine::Vec2 to = scene.at({320 + 199.5f * 0.6f, 500 + 199.5f * 0.8f});
    scene.driver().touchBegin(0, from);
    bool forth = true;
    for (auto _ : state) {
        scene.driver().touchMove(0, forth ? to : from);
        forth = !forth;
    }
    scene.driver().touchEnd(0, from);
    state.counters["stamps"] = benchmark::Counter(200.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_SavingThePaintedPaper(benchmark::State& state) {
    PaintScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the paint view did not open");
        return;
    }
    engine::Node* done = scene.paint()->doneButton;
    for (auto _ : state) {
        scene.driver().tap(scene.driver().worldCentre(done));
        state.PauseTiming();
        scene.paint()->OpenView();
        scene.paint()->setScale(0.9f);
        state.ResumeTiming();
    }
}

void BM_HubWithThePaintViewOpenDrawn(benchmark::State& state) {
    PaintScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the paint view did not open");
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    render::Image frame(static_cast<int>(window.width), static_cast<int>(window.height));
    render::Canvas canvas(frame);
    for (auto _ : state) {
        engine::Director::getInstance()->drawScene(canvas);
    }
}

}  // namespace

BENCHMARK(BM_PaintStrokeOf200Stamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavingThePaintedPaper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubWithThePaintViewOpenDrawn)->Unit(benchmark::kMillisecond);
