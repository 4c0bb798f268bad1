#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

// A level played headless by `play` on a fresh driver over the fixture art `writeFixtures`
// writes, once per iteration. The "game_seconds" rate is game time per real second: how many
// times faster than real time the run goes, without drawing or with a frame drawn every step.
inline void measurePlaythrough(benchmark::State& state, bool drawEveryFrame,
                               const std::function<void(quilltest::Fixtures&)>& writeFixtures,
                               const std::function<bool(quilltest::Driver&)>& play) {
    // Any address serves as the scheduler target of the drawing routine.
    static const int drawTarget = 0;
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeFixtures(fixtures);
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
}
