#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

// How a measured playthrough draws: not at all, or every frame, each frame drawn `drawsPerFrame`
// times with the quickest kept as that frame's time (the machine's other work only ever adds to
// a draw's time).
struct PlaythroughDrawing {
    int drawsPerFrame = 0;
};
inline constexpr PlaythroughDrawing NoDrawing{0};
inline constexpr PlaythroughDrawing DrawEveryFrame{1};

// A level played headless by `play` on a fresh driver over the fixture art `writeFixtures`
// writes, once per iteration. The "game_seconds" rate is game time per real second: how many
// times faster than real time the run goes. A drawn run also reports its slowest frame in
// "busiest_frame_ms".
inline void measurePlaythrough(benchmark::State& state, PlaythroughDrawing drawing,
                               const std::function<void(quilltest::Fixtures&)>& writeFixtures,
                               const std::function<bool(quilltest::Driver&)>& play) {
    // Any address serves as the scheduler target of the drawing routine.
    static const int drawTarget = 0;
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeFixtures(fixtures);
    double gameSeconds = 0.0;
    double busiest = 0.0;
    for (auto _ : state) {
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        quilltest::Driver driver(options);
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        render::Image frame(static_cast<int>(design.width), static_cast<int>(design.height));
        render::Canvas canvas(frame);
        if (drawing.drawsPerFrame > 0) {
            // Drawn from the frame's own timer step: the same work as a draw at the frame's end.
            engine::Director::getInstance()->getScheduler()->schedule(
                [&canvas, &busiest, draws = drawing.drawsPerFrame](float) {
                    double quickest = 1e9;
                    for (int k = 0; k < draws; ++k) {
                        const auto start = std::chrono::steady_clock::now();
                        engine::Director::getInstance()->drawScene(canvas);
                        const std::chrono::duration<double, std::milli> took =
                            std::chrono::steady_clock::now() - start;
                        quickest = std::min(quickest, took.count());
                    }
                    busiest = std::max(busiest, quickest);
                },
                &drawTarget, 0.0f, false, "draw");
        }
        const float start = driver.elapsed();
        if (!play(driver)) {
            state.SkipWithError("the level did not reach its well-done popup");
            break;
        }
        gameSeconds += static_cast<double>(driver.elapsed() - start);
    }
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    if (drawing.drawsPerFrame > 0) {
        state.counters["busiest_frame_ms"] = busiest;
    }
}
