// Saving one 768 x 1024 frame as PNG, as the game does for its captured pictures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/run_temp_folder.h"
#include "platform/render/png.h"

namespace {

render::Image frame() {
    render::Image image(768, 1024);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            auto wave = static_cast<uint8_t>(127 + 120 * std::sin(x * 0.02 + y * 0.013));
            image.at(x, y) = {wave, static_cast<uint8_t>(y / 4), static_cast<uint8_t>(x / 3), 255};
        }
    }
    return image;
}

void BM_SavePng(benchmark::State& state) {
    render::Image image = frame();
    const bench::RunTempFolder folder;
    const std::string path = (folder.path() / "frame.png").string();
    for (auto _ : state) benchmark::DoNotOptimize(render::savePng(path, image));
}

BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

}  // namespace
