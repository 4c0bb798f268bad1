// Saving a 768 x 1024 render texture as the game saves its pictures: what the frame that saves
// pays (a copy of the pixels handed to the writing thread), and the whole save until its file
// is written and taken in. A painting with soft alpha and a noisy photo.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/run_temp_folder.h"
#include "bench_pictures.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/picture_saves.h"

namespace {

// A render texture holding the picture, in a writable folder of this run's own.
struct Saving {
    bench::RunTempFolder folder;
    engine::RenderTexture* target = nullptr;

    explicit Saving(bool painting) {
        engine::resetEngine(1);
        engine::setLogEcho(false);
        engine::FileUtils::getInstance()->setWritablePath(folder.path().string());
        target = engine::RenderTexture::create(bench::kWidth, bench::kHeight);
        target->retain();
        target->getTexture()->setImage(painting ? bench::layer(4) : bench::photo());
    }
    ~Saving() {
        target->release();
        engine::resetEngine();
    }
};

void BM_SaveToFileFrameCost(benchmark::State& state) {
    Saving saving(state.range(0) == 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(saving.target->saveToFile("picture.png"));
        state.PauseTiming();
        engine::PictureSaves::instance().finishAll();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "painting" : "photo");
}
BENCHMARK(BM_SaveToFileFrameCost)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_SaveToFileUntilWritten(benchmark::State& state) {
    Saving saving(state.range(0) == 0);
    for (auto _ : state) {
        saving.target->saveToFile("picture.png");
        engine::PictureSaves::instance().finishAll();
    }
    state.SetLabel(state.range(0) == 0 ? "painting" : "photo");
}
BENCHMARK(BM_SaveToFileUntilWritten)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
