// Level 4, the whole cinema chain, played headless from the level table to the movie hall's
// well-done popup by the script of its end-to-end test. The "game_seconds" rate is game time per
// real second: how many times faster than real time the run goes, without drawing and with a
// frame drawn every step.
#include <benchmark/benchmark.h>

#include "levels/cinema/cinema_scripts.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace {

// Any address serves as the scheduler target of the drawing routine.
const int DrawTarget = 0;

void playLevel4(benchmark::State& state, bool drawEveryFrame) {
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    cinemascript::writeCinemaFixtures(fixtures);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        quilltest::Driver driver(options);
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        render::Image frame(static_cast<int>(design.width), static_cast<int>(design.height));
        render::Canvas canvas(frame);
        if (drawEveryFrame) {
            // Drawn from the frame's own timer step: the same work as a draw at the frame's end.
            engine::Director::getInstance()->getScheduler()->schedule(
                [&canvas](float) { engine::Director::getInstance()->drawScene(canvas); },
                &DrawTarget, 0.0f, false, "draw");
        }
        const float start = driver.elapsed();
        if (cinemascript::playCinemaOuting(driver, cinemascript::OutingScript{}) == nullptr) {
            state.SkipWithError("level 4 did not reach its well-done popup");
            break;
        }
        gameSeconds += static_cast<double>(driver.elapsed() - start);
    }
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_Level4Headless(benchmark::State& state) {
    playLevel4(state, false);
}

void BM_Level4DrawingEveryFrame(benchmark::State& state) {
    playLevel4(state, true);
}

}  // namespace

BENCHMARK(BM_Level4Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level4DrawingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
