// Writing and reading 768 x 1024 pictures as PNG, ours beside libpng's own simplified API on the
// same pixels: a captured frame (smooth), a noisy photo and game art with soft alpha edges.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/run_temp_folder.h"
#include "bench_pictures.h"
#include "platform/render/png.h"

namespace {

render::Image frame() {
    render::Image image(bench::kWidth, bench::kHeight);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The sine term stays within 127 ± 120, so the value runs from 7 to 247 and fits a
            // byte without wrapping.
            auto wave = static_cast<uint8_t>(127 + 120 * std::sin(x * 0.02 + y * 0.013));
            // The divisors fit a 768 x 1024 picture: y / 4 ends at 1023 / 4 = 255 and x / 3 at 767
            // / 3 = 255. A larger picture would wrap round in the cast.
            image.at(x, y) = {wave, static_cast<uint8_t>(y / 4), static_cast<uint8_t>(x / 3), 255};
        }
    }
    return image;
}

// Any kind other than 0 or 1 gives the art layer. The numbering must stay in step with kindName
// and the DenseRange at the registrations.
render::Image pictureOf(int kind) {
    if (kind == 0) return frame();
    if (kind == 1) return bench::photo();
    return bench::layer(2);
}

const char* kindName(int kind) {
    return kind == 0 ? "frame" : kind == 1 ? "photo" : "art";
}

// A file in a folder of this run alone.
struct TempFile {
    bench::RunTempFolder folder;
    // Initialized from folder, so it must stay declared after it.
    std::string path = (folder.path() / "picture.png").string();
};

void BM_SavePng(benchmark::State& state) {
    render::Image image = pictureOf(static_cast<int>(state.range(0)));
    const TempFile file;
    const std::string& path = file.path;
    for (auto _ : state) benchmark::DoNotOptimize(render::savePng(path, image));
    // Read while `file` still lives, because its destructor removes the folder. Each iteration
    // overwrites the same path, so this is the size of one picture, not a sum.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

// libpng's simplified writer at its defaults, straight from the (opaque or straight) pixels.
void BM_SavePngLibpng(benchmark::State& state) {
    render::Image image = pictureOf(static_cast<int>(state.range(0)));
    const TempFile file;
    const std::string& path = file.path;
    for (auto _ : state) {
        // A zeroed descriptor for each write, since libpng keeps its own state and error fields in
        // it.
        png_image desc{};
        desc.version = PNG_IMAGE_VERSION;
        desc.width = static_cast<png_uint_32>(image.width());
        desc.height = static_cast<png_uint_32>(image.height());
        desc.format = PNG_FORMAT_RGBA;
        // libpng counts the row stride in components, not pixels, hence the stride times 4 for
        // RGBA. The 0 asks for no conversion to 8 bits, and the null colormap fits a format
        // without a palette.
        benchmark::DoNotOptimize(png_image_write_to_file(&desc, path.c_str(), 0, image.row(0),
                                                         image.stride() * 4, nullptr));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

void BM_LoadPng(benchmark::State& state) {
    const TempFile file;
    const std::string& path = file.path;
    // Written once, before the timed loop. BM_LoadPngLibpng also reads a file made by
    // render::savePng, so both readers decode the same kind of input.
    render::savePng(path, pictureOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(render::loadPng(path));
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

void BM_LoadPngLibpng(benchmark::State& state) {
    const TempFile file;
    const std::string& path = file.path;
    render::savePng(path, pictureOf(static_cast<int>(state.range(0))));
    // 768 * 1024 * 4 = 3,145,728 bytes, allocated once and reused, so the loop does not time this
    // allocation.
    std::vector<uint8_t> pixels(static_cast<size_t>(bench::kWidth) * bench::kHeight * 4);
    for (auto _ : state) {
        png_image desc{};
        desc.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_file(&desc, path.c_str());
        // Must follow the begin call, which fills in the format found in the file; setting it here
        // asks for conversion to RGBA.
        desc.format = PNG_FORMAT_RGBA;
        // A stride of 0 means tightly packed rows, which is what the size of `pixels` assumes.
        // Finishing the read also frees what the begin call allocated.
        benchmark::DoNotOptimize(png_image_finish_read(&desc, nullptr, pixels.data(), 0, nullptr));
    }
    state.SetLabel(kindName(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_SavePng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePngLibpng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPngLibpng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
