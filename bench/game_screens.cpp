// The game's own screens drawn with full-size synthetic art: the busiest screen (the title: a
// full-screen background, particles, two skeletons, turning rays, buttons) drawn frame after
// frame, and a churn through real screens (title, level select, review page, level 1) with
// their textures, labels and sound, every frame stepped and drawn and timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "bench/resident_memory.h"
#include "levels/review/write_a_review.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/mainscreen.h"
#include "state/globals.h"
#include "support/driver.h"
#include "synthetic_art.h"

namespace {

// Art for everything the title screen, the level screen, the review page and level 1 look for.
struct Art {
    quilltest::TempFolder folder;
    Art() {
        std::vector<std::string> missing;
        {
            quilltest::Driver driver;
            driver.advance(3);
            driver.enterScene(LevelScreen::createScene());
            driver.enterScene(WriteAReview::createScene());
            driver.openLevel(1);
            driver.advance(2);
            missing = engine::getReportedAssets();
        }
        bench::writeSyntheticArt(missing, folder.path());
    }
};

Art& art() {
    static Art a;
    return a;
}

// Frame times of a run in which every frame is stepped and drawn. A set-up frame is one that
// makes a screen (the work handed to step) or in which the running scene changes.
struct FrameTimes {
    std::vector<double> setup;
    std::vector<double> other;

    void step(render::Canvas& canvas, const std::function<void()>& before = nullptr) {
        auto* director = engine::Director::getInstance();
        const engine::Scene* running = director->getRunningScene();
        const auto start = std::chrono::steady_clock::now();
        if (before) before();
        director->stepFrame();
        director->drawScene(canvas);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        (before || director->getRunningScene() != running ? setup : other).push_back(ms);
    }

    static double worst(const std::vector<double>& ms) {
        return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    }

    void report(benchmark::State& state) const {
        std::vector<double> sorted = other;
        std::sort(sorted.begin(), sorted.end());
        state.counters["frames"] = static_cast<double>(setup.size() + other.size());
        state.counters["setup_worst_ms"] = worst(setup);
        state.counters["other_worst_ms"] = worst(other);
        state.counters["other_median_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        state.counters["other_over_8ms"] = static_cast<double>(
            std::count_if(other.begin(), other.end(), [](double t) { return t > 8.0; }));
        state.counters["any_over_16.7ms"] = static_cast<double>(
            std::count_if(setup.begin(), setup.end(), [](double t) { return t > 1000.0 / 60; }) +
            std::count_if(other.begin(), other.end(), [](double t) { return t > 1000.0 / 60; }));
    }
};

quilltest::LaunchOptions withArt() {
    quilltest::LaunchOptions options;
    options.assets = art().folder.path();
    return options;
}

render::Image screen() {
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    return render::Image(static_cast<int>(design.width), static_cast<int>(design.height));
}

void BM_DrawBusiestScreen(benchmark::State& state) {
    quilltest::Driver driver(withArt());
    driver.advance(3);
    render::Image frame = screen();
    render::Canvas canvas(frame);
    for (auto _ : state) engine::Director::getInstance()->drawScene(canvas);
}
BENCHMARK(BM_DrawBusiestScreen)->Unit(benchmark::kMillisecond);

// From launch to the title screen standing still, its set-up frame included.
void BM_EnterBusiestScreen(benchmark::State& state) {
    FrameTimes times;
    for (auto _ : state) {
        quilltest::Driver driver(withArt());
        render::Image frame = screen();
        render::Canvas canvas(frame);
        for (int i = 0; i < 180; ++i) times.step(canvas);
    }
    times.report(state);
}
BENCHMARK(BM_EnterBusiestScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Round after round of title, level select, review page and level 1, through the game's own
// scene changes; resident memory is read after the first round and after the last.
void BM_SceneChurnRealScreens(benchmark::State& state) {
    FrameTimes times;
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        quilltest::Driver driver(withArt());
        render::Image frame = screen();
        render::Canvas canvas(frame);
        auto* director = engine::Director::getInstance();
        const std::function<engine::Scene*()> screens[] = {
            [] { return Mainscreen::createScene(); }, [] { return LevelScreen::createScene(); },
            [] { return WriteAReview::createScene(); }};
        for (int round = 0; round < 20; ++round) {
            for (const auto& make : screens) {
                times.step(canvas, [&] { director->replaceScene(make()); });
                for (int i = 0; i < 40; ++i) times.step(canvas);
            }
            times.step(canvas, [] {
                replace_scene_value = 1;
                openLevel(1, LevelColumn::Loading);
            });
            for (int i = 0; i < 40; ++i) times.step(canvas);
            if (round == 0) before = bench::residentKilobytes();
        }
        after = bench::residentKilobytes();
    }
    times.report(state);
    state.counters["rss_growth_kb"] = static_cast<double>(after - before);
}
BENCHMARK(BM_SceneChurnRealScreens)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
