#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/run_temp_folder.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/log.h"
#include "platform/store/user_default.h"
#include "shell/app_delegate.h"
#include "shell/process_reset.h"

namespace {

// Drawing one frame of the title screen, the busiest menu screen (placeholder art, particles,
// two skeletons, rotating rays).
void BM_DrawTitleScreen(benchmark::State& state) {
    resetProcess(1);
    engine::setLogEcho(false);
    // Keep the launch's stored keys out of the working folder.
    const bench::RunTempFolder folder;
    const std::filesystem::path& writable = folder.path();
    engine::FileUtils::getInstance()->setWritablePath(writable.string());
    store::UserDefault::setFolder(writable.string());
    store::UserDefault::destroyInstance();
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize("bench", {768, 1024}));
    AppDelegate app;
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    for (int frame = 0; frame < 180; ++frame) director->stepFrame();

    for (auto _ : state) benchmark::DoNotOptimize(director->renderFrame());
    resetProcess(0);
}
BENCHMARK(BM_DrawTitleScreen)->Unit(benchmark::kMillisecond);

}  // namespace
