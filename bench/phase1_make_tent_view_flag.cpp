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

// A launched app over the flag's art with the tent's painter open.
struct OpenPainter {
    OpenPainter() {
        quilltest::Fixtures fixtures(assets.path());
        writeFlagArt(fixtures);
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        driver = std::make_unique<quilltest::Driver>(options);
        play.driver = driver.get();
        play.openTent();
        play.playToPainter();
    }
    // The scene with the painter open drawn into a window-sized texture, as Done captures it.
    engine::RenderTexture* capture() const {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        engine::RenderTexture* texture = engine::RenderTexture::create(
            static_cast<int>(window.width), static_cast<int>(window.height));
        texture->begin();
        texture->visitNode(play.tent);
        texture->end();
        return texture;
    }
    // A frame lets the autoreleased pictures go.
    void frameBetween(benchmark::State& state) const {
        state.PauseTiming();
        driver->frames(1);
        state.ResumeTiming();
    }

    bench::RunTempFolder assets;
    std::unique_ptr<quilltest::Driver> driver;
    outdoortest::TentPlay play;
};

// Each move runs 40 units across the flag: 20 stamps.
void BM_FlagStroke(benchmark::State& state) {
    OpenPainter painter;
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

// The whole of Done as its touch runs it: capture, both synchronous saves, the cut-out.
void BM_FlagDone(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto painter = std::make_unique<OpenPainter>();
        painter->play.strokeAcross(250.0f, 450.0f, 512.0f, 20.0f);
        const engine::Vec2 done = painter->play.donePoint();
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

void BM_FlagCaptureDrawing(benchmark::State& state) {
    OpenPainter painter;
    painter.play.strokeAcross(250.0f, 450.0f, 512.0f, 20.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(painter.capture()->newImage(false));
        painter.frameBetween(state);
    }
}

// The flag cut out of a capture and saved (450 x 284).
void BM_FlagCutOut(benchmark::State& state) {
    OpenPainter painter;
    Phase1_makeTentView* tent = painter.play.tent;
    engine::Sprite* captured = engine::Sprite::createWithTexture(
        engine::Texture::createWithImage(painter.capture()->newImage(false), "capture"));
    captured->retain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tent->maskedSpriteWithSprite(captured, tent->flagMaskSprite, 0, 0));
        painter.frameBetween(state);
    }
    captured->release();
}

}  // namespace

BENCHMARK(BM_FlagCaptureDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagCutOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlagDone)->Unit(benchmark::kMillisecond)->Iterations(10);
