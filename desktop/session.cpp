/*
 * Sets the engine up for one run, launches the game and passes script or window input on to it.
 * prepare has to succeed before launch, and launch comes before the frames are stepped. Game time
 * moves only in stepFrame, and the trace reads its stamps from that same clock. Calls from the
 * game to the host arrive through a listener that feeds the trace and notes a request to quit.
 */
#include "desktop/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "desktop/host_stand_in.h"
#include "platform/audio/audio_engine.h"
#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/log.h"
#include "platform/host/host_call.h"
#include "platform/render/png.h"
#include "platform/store/user_default.h"
#include "shell/process_reset.h"

namespace desktop {

namespace {

// An empty variable counts as unset. With neither variable set, the folder is relative to the
// current directory.
std::string defaultWritablePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::string(data) + "/quillmoor";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quillmoor";
    return "quillmoor-data";
}

// Only finger kinds are meant to come here; Up falls to the default and becomes Ended.
engine::TouchPhase phaseOf(ScriptCommand::Kind kind) {
    switch (kind) {
        case ScriptCommand::Kind::Down:
            return engine::TouchPhase::Began;
        case ScriptCommand::Kind::Move:
            return engine::TouchPhase::Moved;
        default:
            return engine::TouchPhase::Ended;
    }
}

// A folder that exists may still refuse files (permissions, a read-only mount): try one.
bool canWriteInto(const std::filesystem::path& folder, std::string& why) {
    const std::filesystem::path probe = folder / ".quillmoor-write-test";
    // Cleared first, so that the reason reported below comes from this fopen and not from an
    // earlier call.
    errno = 0;
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    // A failed removal does not matter, as the question was only whether a file can be made; the
    // error code keeps remove from throwing.
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

}  // namespace

Session::Session(const RunnerOptions& options, std::ostream& traceOut, std::ostream& err)
    : options_(options), traceOut_(traceOut), err_(err) {}

Session::~Session() {
    // The listener captures this session, so it goes before anything it uses is torn down.
    if (auto recorder = host::recordingBackend()) recorder->setListener(nullptr);
    engine::setLogEcho(true);
    // Ending the trace takes its own listeners off the audio engine and the store, while
    // traceFile_, which it may write to, is still open.
    trace_.reset();
    resetProcess(0);
    application_.reset();
    // Gives back the reference retained in prepare. The view is null when prepare failed before
    // making it.
    if (view_) view_->release();
}

bool Session::prepare(std::string& error) {
    // Comes before the settings below, so that they are made on the process state as the reset
    // leaves it.
    resetProcess(options_.seedGiven ? options_.seed : 0);
    auto* files = engine::FileUtils::getInstance();
    if (!options_.assetRoots.empty()) files->setSearchPaths(options_.assetRoots);

    const std::string writable =
        options_.writablePath.empty() ? defaultWritablePath() : options_.writablePath;
    std::error_code ec;
    std::filesystem::create_directories(writable, ec);
    // A folder that already exists is no error to create_directories; the second test makes sure
    // that the path really is a folder.
    if (ec || !std::filesystem::is_directory(writable, ec)) {
        error = "cannot use '" + writable + "' as the writable folder";
        return false;
    }
    if (std::string why; !canWriteInto(writable, why)) {
        error = "cannot write into the writable folder '" + writable + "': " + why;
        return false;
    }
    // The log (asset reports above all) is for --verbose; the runner sums the reports up.
    engine::setLogEcho(options_.verbose);
    // Reached only once the folder has taken a test file, so the engine and the store are not
    // pointed at one that refused it.
    files->setWritablePath(writable);
    store::UserDefault::setFolder(writable);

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
        // The clock reads now_ at each call, not once here. Attaching before launch lets the trace
        // catch what the game does while starting.
        trace_ = std::make_unique<Trace>(*out, [this] { return now_; });
        trace_->attach();
    }
    if (auto recorder = host::recordingBackend()) {
        // Set even without a trace, because the quit request has to be noticed either way.
        recorder->setListener([this](const host::HostCall& call) {
            if (trace_) trace_->hostCall(call);
            if (isExitDialogRequest(call)) quitRequested_ = true;
        });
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
    // Reports what start-up has already done, before the first frame and with the time still at 0.
    if (trace_) trace_->poll();
}

const std::string& Session::viewTitle() const {
    return view_->getViewName();
}

void Session::stepFrame() {
    // What happens during the frame is stamped with the time the frame reaches.
    auto* director = engine::Director::getInstance();
    // The interval is read before the frame runs, so a change the game makes during it counts from
    // the next frame. At 1/60 of a second the first frame is stamped 0.017.
    now_ += director->getAnimationInterval();
    director->stepFrame();
    if (trace_) trace_->poll();
}

void Session::touches(ScriptCommand::Kind kind, const std::vector<Finger>& fingers) {
    std::vector<engine::TouchPoint> points;
    for (const Finger& finger : fingers) {
        points.push_back(engine::TouchPoint{finger.id, engine::Vec2{finger.x, finger.y}});
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view) view->handleTouchesInDesignUnits(phaseOf(kind), points);
}

void Session::backKey() {
    // A press and its release go out together, so the key is not left held between frames.
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

void Session::background() {
    // A repeated request, or one before launch, does nothing, so the app gets its background and
    // foreground calls in matching pairs.
    if (inBackground_ || !application_) return;
    inBackground_ = true;
    // Touches are cancelled before the app is told, so that no finger stays down across the pause.
    view_->cancelAllTouches();
    application_->applicationDidEnterBackground();
}

void Session::foreground() {
    if (!inBackground_ || !application_) return;
    inBackground_ = false;
    application_->applicationWillEnterForeground();
}

void Session::screenshot(const std::string& file) {
    // A failure is reported but does not stop the run.
    if (!saveScreenshot(file)) err_ << "quillmoor: cannot write the screenshot '" << file << "'\n";
}

bool Session::saveScreenshot(const std::string& file) {
    return render::savePng(file, engine::Director::getInstance()->renderFrame());
}

}  // namespace desktop
