// Level 10 played headless from its card through the dinner, the proposal and the kiss to its
// well-done popup, by the script of its end-to-end test. "game_seconds" is game time per real
// second (how many times faster than real time the run goes, without drawing); the drawn run
// reports its slowest frame in "busiest_frame_ms" (its game_seconds counts each frame drawn
// three times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "levels/dinner/dinner_script.h"
#include "levels/level_scripts.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace {

// Any address serves as the scheduler target of the drawing routine.
const int DrawTarget = 0;
constexpr int DrawsPerFrame = 3;

void playLevel10(benchmark::State& state, bool drawEveryFrame) {
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    levelscript::writeConversationFixtures(fixtures);
    double gameSeconds = 0.0;
    double busiest = 0.0;
    for (auto _ : state) {
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        quilltest::Driver driver(options);
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        render::Image frame(static_cast<int>(design.width), static_cast<int>(design.height));
        render::Canvas canvas(frame);
        if (drawEveryFrame) {
            engine::Director::getInstance()->getScheduler()->schedule(
                [&canvas, &busiest](float) {
                    // The quickest of a few draws of the same frame: the machine's other work
                    // only ever adds to a draw's time.
                    double quickest = 1e9;
                    for (int k = 0; k < DrawsPerFrame; ++k) {
                        const auto start = std::chrono::steady_clock::now();
                        engine::Director::getInstance()->drawScene(canvas);
                        const std::chrono::duration<double, std::milli> took =
                            std::chrono::steady_clock::now() - start;
                        quickest = std::min(quickest, took.count());
                    }
                    busiest = std::max(busiest, quickest);
                },
                &DrawTarget, 0.0f, false, "draw");
        }
        const float start = driver.elapsed();
        if (!dinnerscript::playLevel10(driver)) {
            state.SkipWithError("level 10 did not reach its well-done popup");
            break;
        }
        gameSeconds += static_cast<double>(driver.elapsed() - start);
    }
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    if (drawEveryFrame) {
        state.counters["busiest_frame_ms"] = busiest;
    }
}

void BM_Level10Headless(benchmark::State& state) {
    playLevel10(state, false);
}

void BM_Level10DrawingEveryFrame(benchmark::State& state) {
    playLevel10(state, true);
}

}  // namespace

BENCHMARK(BM_Level10Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level10DrawingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
