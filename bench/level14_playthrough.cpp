// Level 14 on the headless driver over the night-out fixture art. The "game_seconds" rate of the
// whole play is game time per real second: how many times faster than real time it runs. The
// picnic frame is one step of the director and one drawing of the scene, once the spot is swept
// and the radio's notes, the kiss's hearts and the shooting stars with their streaks are about.
#include <benchmark/benchmark.h>

#include <memory>

#include "levels/outdoor/level14_scripts.h"
#include "levels/outdoor/outingview.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace {

void BM_Level14Headless(benchmark::State& state) {
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    level14script::writeNightOutFixtures(fixtures);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        // The launch (and its settings store written to disk) is not part of the level.
        state.PauseTiming();
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        auto driver = std::make_unique<quilltest::Driver>(options);
        state.ResumeTiming();
        const float start = driver->elapsed();
        if (level14script::playLevel14(*driver) == nullptr) {
            state.SkipWithError("level 14 did not reach its well-done popup");
            break;
        }
        gameSeconds += static_cast<double>(driver->elapsed() - start);
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
    // Game time per second of wall-clock time.
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_Level14PicnicFrameDrawn(benchmark::State& state) {
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    level14script::writeNightOutFixtures(fixtures);
    quilltest::LaunchOptions options;
    options.assets = assets.path();
    quilltest::Driver driver(options);
    OutingView* picnic = level14script::openPicnic(driver);
    if (picnic == nullptr || !level14script::sweepClean(driver, picnic)) {
        state.SkipWithError("the picnic was not swept");
        return;
    }
    level14script::placeItem(driver, picnic, OutingView::Radio);
    level14script::pickAndDrop(driver, picnic, OutingView::Kiss);
    level14script::release(driver, picnic);
    driver.advance(0.6f);

    const engine::Size design = engine::Director::getInstance()->getWinSize();
    render::Image frame(static_cast<int>(design.width), static_cast<int>(design.height));
    render::Canvas canvas(frame);
    auto* director = engine::Director::getInstance();
    size_t streakPoints = 0;
    for (auto _ : state) {
        driver.frames(1);
        director->drawScene(canvas);
        streakPoints += picnic->starStreak->getPoints().size();
    }
    state.counters["streak_points"] =
        benchmark::Counter(static_cast<double>(streakPoints), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_Level14Headless)->Unit(benchmark::kMillisecond)->UseRealTime();
// Ten seconds of frames: every frame between two shooting stars.
BENCHMARK(BM_Level14PicnicFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(600);
