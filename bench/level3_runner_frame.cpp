// Level 3's ride at its busiest: two coins every tick of the spawner, none collected (the rider
// stays in the centre), so that six coins roll at once beside the clouds. Timed: the level's
// per-frame contact tests, the drawing of that frame, and whole frames (engine step and drawing)
// of the steady ride around it.
#include <benchmark/benchmark.h>

#include <memory>

#include "levels/cinema/cinema_scripts.h"
#include "levels/cinema/jogging_view.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace {

constexpr int BusiestCoins = 6;

// A ride brought to a frame where the most coins are in play.
struct BusyRide {
    quilltest::TempFolder assets;
    std::unique_ptr<quilltest::Driver> driver;
    JoggingView* level = nullptr;
    render::Image frame{768, 1024};

    BusyRide() {
        quilltest::Fixtures fixtures(assets.path());
        cinemascript::writeCinemaFixtures(fixtures);
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        driver = std::make_unique<quilltest::Driver>(options);
        level = cinemascript::openRunner(*driver);
        cinemascript::startRiding(*driver, level);
        cinemascript::seedEachFrame(cinemascript::spawnSeed(cinemascript::Spawn::TwoCoins));
        driver->advance(8.0f);
        while (liveCoins() < BusiestCoins) driver->frames(1);
    }
    int liveCoins() const {
        int count = 0;
        for (int tag = level->coins.first; tag < level->coins.next; ++tag) {
            count += level->getChildByTag(tag) != nullptr;
        }
        return count;
    }
};

void BM_RunnerContactTests(benchmark::State& state) {
    BusyRide ride;
    for (auto _ : state) ride.level->update(1.0f / 60.0f);
    state.counters["coins"] = ride.liveCoins();
}

void BM_RunnerDrawFrame(benchmark::State& state) {
    BusyRide ride;
    render::Canvas canvas(ride.frame);
    for (auto _ : state) engine::Director::getInstance()->drawScene(canvas);
    state.counters["coins"] = ride.liveCoins();
}

void BM_RunnerWholeFrame(benchmark::State& state) {
    BusyRide ride;
    render::Canvas canvas(ride.frame);
    for (auto _ : state) {
        engine::Director::getInstance()->stepFrame();
        engine::Director::getInstance()->drawScene(canvas);
    }
}

}  // namespace

BENCHMARK(BM_RunnerContactTests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerDrawFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerWholeFrame)->Unit(benchmark::kMicrosecond);
