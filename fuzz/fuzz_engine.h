#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"

namespace fuzz {

// A folder of this process's own for the inputs written as files; the engine's asset root and
// writable folder.
inline const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("quill-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}

inline std::string writeInput(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::filesystem::path path = folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

// The engine as a test sets it up, once per process: a view, a running scene, quiet logs.
inline engine::Scene* runningScene() {
    static engine::Scene* scene = [] {
        engine::resetEngine(1);
        engine::setLogEcho(false);
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(folder().string());
        files->setWritablePath(folder().string());
        auto* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::create("fuzz"));
        engine::Scene* made = engine::Scene::create();
        director->runWithScene(made);
        director->stepFrame();
        return made;
    }();
    return scene;
}

// Steps frames and draws the running scene into a small canvas.
inline void playAndDraw(int frames, float dt) {
    auto* director = engine::Director::getInstance();
    render::Image image(64, 64);
    render::Canvas canvas(image);
    for (int i = 0; i < frames; ++i) {
        director->stepFrame(dt);
        runningScene()->visit(canvas, engine::AffineTransform::IDENTITY);
    }
}

// Records that grow with every input are dropped between inputs.
inline void forgetRecords() {
    engine::clearLog();
    engine::clearReportedAssets();
}

}  // namespace fuzz
