#include "desktop/session.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/audio/audio_engine.h"
#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/log.h"
#include "platform/render/png.h"
#include "platform/store/user_default.h"
#include "shell/process_reset.h"

namespace desktop {

namespace {

std::string defaultWritablePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::string(data) + "/quillmoor";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quillmoor";
    return "quillmoor-data";
}

void deliver(engine::TouchPhase phase, float x, float y) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view) view->handleTouchesInDesignUnits(phase, {engine::TouchPoint{1, engine::Vec2{x, y}}});
}

}  // namespace

Session::Session(const RunnerOptions& options, std::ostream& traceOut)
    : options_(options), traceOut_(traceOut) {}

Session::~Session() {
    trace_.reset();
    resetProcess(0);
    application_.reset();
    if (view_) view_->release();
}

bool Session::prepare(std::string& error) {
    resetProcess(options_.seedGiven ? options_.seed : 0);
    auto* files = engine::FileUtils::getInstance();
    if (!options_.assetRoots.empty()) files->setSearchPaths(options_.assetRoots);

    const std::string writable =
        options_.writablePath.empty() ? defaultWritablePath() : options_.writablePath;
    std::error_code ec;
    std::filesystem::create_directories(writable, ec);
    if (ec || !std::filesystem::is_directory(writable)) {
        error = "cannot use '" + writable + "' as the writable folder";
        return false;
    }
    files->setWritablePath(writable);
    store::UserDefault::setFolder(writable);
    audio::AudioEngine::getInstance()->setPathResolver([](const std::string& file) {
        return engine::FileUtils::getInstance()->fullPathForFilename(file);
    });

    if (!options_.tracePath.empty()) {
        std::ostream* out = &traceOut_;
        if (options_.tracePath != "-") {
            traceFile_.open(options_.tracePath, std::ios::out | std::ios::trunc);
            if (!traceFile_) {
                error = "cannot write the trace to '" + options_.tracePath + "'";
                return false;
            }
            out = &traceFile_;
        }
        trace_ = std::make_unique<Trace>(*out, [this] { return now_; });
        trace_->attach();
    }

    view_ = engine::GLView::createWithFrameSize("", engine::Size{kFrameWidth, kFrameHeight});
    view_->retain();
    engine::Director::getInstance()->setOpenGLView(view_);
    return true;
}

void Session::launch(const MakeApplication& makeApplication) {
    application_ = makeApplication();
    application_->initGLContextAttrs();
    application_->applicationDidFinishLaunching();
    if (trace_) trace_->poll();
}

const std::string& Session::viewTitle() const {
    return view_->getViewName();
}

void Session::stepFrame() {
    // What happens during the frame is stamped with the time the frame reaches.
    auto* director = engine::Director::getInstance();
    now_ += director->getAnimationInterval();
    director->stepFrame();
    if (trace_) trace_->poll();
}

void Session::touchDown(float x, float y) {
    deliver(engine::TouchPhase::Began, x, y);
}
void Session::touchMove(float x, float y) {
    deliver(engine::TouchPhase::Moved, x, y);
}
void Session::touchUp(float x, float y) {
    deliver(engine::TouchPhase::Ended, x, y);
}

void Session::backKey() {
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

void Session::background() {
    if (inBackground_ || !application_) return;
    inBackground_ = true;
    view_->cancelAllTouches();
    application_->applicationDidEnterBackground();
}

void Session::foreground() {
    if (!inBackground_ || !application_) return;
    inBackground_ = false;
    application_->applicationWillEnterForeground();
}

void Session::screenshot(const std::string& file) {
    if (!saveScreenshot(file))
        engine::log("runner: cannot write the screenshot '%s'", file.c_str());
}

bool Session::saveScreenshot(const std::string& file) {
    return render::savePng(file, engine::Director::getInstance()->renderFrame());
}

}  // namespace desktop
