// Level 15's flag painter on art of the flag's own sizes: one touch move that stamps the brush
// into the paint canvas, and Done, which captures the scene, saves it, cuts the flag out of the
// capture and saves that too (both saves synchronous), measured as the touch handler runs them;
// and, apart, the capture's drawing and the cut-out with its own save, as Done makes them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/run_temp_folder.h"
#include "levels/outdoor/phase1_make_tent_view_play.h"
#include "platform/engine/engine.h"

namespace {

void writeFlagArt(quilltest::Fixtures& fixtures) {
    fixtures.png("p1_on_panel_flag.png", 450, 284);
    fixtures.png("p1_fire1.png", 64, 64);
    fixtures.png("p1_panel.png", 600, 700, 0x808080ffu);
    fixtures.png("p1_i_pad.png", 256, 1024, 0x000080ffu);
    fixtures.png("p1_brush.png", 60, 60);
    fixtures.png("Bonefire_View_BG_3.png", 768, 1024, 0x102040ffu);
}

// A launched app with the tent's painter open.
struct OpenPainter {
    explicit OpenPainter(const std::filesystem::path& assets) {
        quilltest::LaunchOptions options;
        options.assets = assets;
        driver = std::make_unique<quilltest::Driver>(options);
        play.driver = driver.get();
        play.openTent();
        play.skipStory();
        play.unroll();
        play.buildOnBoard();
        play.raiseTent();
        play.bedTent();
        play.openPainter();
    }
    std::unique_ptr<quilltest::Driver> driver;
    outdoortest::TentPlay play;
};

// Each move runs 40 units across the flag: 20 stamps.
void BM_FlagStroke(benchmark::State& state) {
    bench::RunTempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeFlagArt(fixtures);
    OpenPainter painter(assets.path());
    const float y = 512.0f;
    float x = 250.0f;
    float step = 40.0f;
    painter.driver->touchBegin(0, {x, y});
    for (auto _ : state) {
        if (x + step > 450.0f || x + step < 250.0f) step = -step;
        x += step;
        painter.driver->touchMove(0, {x, y});
    }
    painter.driver->touchEnd(0, {x, y});
    state.counters["stamps_per_move"] = 20;
}

void BM_FlagDone(benchmark::State& state) {
    bench::RunTempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeFlagArt(fixtures);
    for (auto _ : state) {
        state.PauseTiming();
        auto painter = std::make_unique<OpenPainter>(assets.path());
        painter->play.strokeAcross(250.0f, 450.0f, 512.0f, 20.0f);
        const engine::Rect box = painter->play.tent->doneButton->getBoundingBox();
        const engine::Vec2 done = painter->play.tentToWorld(
            {box.origin.x + box.size.width - 20.0f, box.origin.y + box.size.height / 2.0f});
        state.ResumeTiming();
        painter->driver->touchBegin(0, done);
        state.PauseTiming();
        if (painter->play.tent->maskedFlag == nullptr) {
            state.SkipWithError("Done made no flag");
        }
        painter.reset();
        state.ResumeTiming();
    }
}

// The scene with the painter open drawn into a window-sized texture, as Done captures it.
void BM_FlagCaptureDrawing(benchmark::State& state) {
    bench::RunTempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeFlagArt(fixtures);
    OpenPainter painter(assets.path());
    painter.play.strokeAcross(250.0f, 450.0f, 512.0f, 20.0f);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (auto _ : state) {
        engine::RenderTexture* capture = engine::RenderTexture::create(
            static_cast<int>(window.width), static_cast<int>(window.height));
        capture->begin();
        capture->visitNode(painter.play.tent);
        capture->end();
        benchmark::DoNotOptimize(capture->newImage(false));
        // A frame lets the texture go.
        state.PauseTiming();
        painter.driver->frames(1);
        state.ResumeTiming();
    }
}

// The flag cut out of a capture and saved (450 x 284).
void BM_FlagCutOut(benchmark::State& state) {
    bench::RunTempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeFlagArt(fixtures);
    OpenPainter painter(assets.path());
    Phase1_makeTentView* tent = painter.play.tent;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* capture = engine::RenderTexture::create(static_cast<int>(window.width),
                                                                   static_cast<int>(window.height));
    capture->retain();
    capture->begin();
    capture->visitNode(tent);
    capture->end();
    engine::Sprite* captured = engine::Sprite::createWithTexture(
        engine::Texture::createWithImage(capture->newImage(false), "capture"));
    captured->retain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tent->maskedSpriteWithSprite(captured, tent->flagMaskSprite, 0, 0));
    }
    captured->release();
    capture->release();
}

}  // namespace

BENCHMARK(BM_FlagCaptureDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagCutOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagDone)->Unit(benchmark::kMillisecond)->Iterations(10);
