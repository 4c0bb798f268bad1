/*
 * Writes a timed line for each thing a player would notice. Sound and store changes arrive through
 * listeners as they happen, and the session passes host calls in. Scenes, opened addresses, saved
 * pictures and asset reports are instead found by polling, with counters marking how far each list
 * has been read. Both routes meet in one locked write, so within a frame the polled lines come
 * after those the frame's listeners wrote.
 */
#include "desktop/trace.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/audio/audio_engine.h"
#include "platform/engine/application.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/scene.h"
#include "platform/engine/transition.h"
#include "platform/host/host_call.h"
#include "platform/store/user_default.h"

namespace desktop {

namespace {

// __cxa_demangle returns memory from malloc, hence free as the deleter. When it fails, the mangled
// name is used as it is.
std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// %g drops trailing zeros and keeps six significant digits: 1.0 gives "1" and 0.25 gives "0.25".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string flag(bool value) {
    return value ? "1" : "0";
}

// Only what a player would notice; pauses and natural ends are not listed.
std::string describe(const audio::AudioEvent& event) {
    using audio::AudioEventKind;
    switch (event.kind) {
        case AudioEventKind::MusicPlay:
            return "music play \"" + event.file + "\" loop=" + flag(event.loop);
        case AudioEventKind::MusicStop:
            return "music stop";
        case AudioEventKind::MusicVolume:
            return "music volume " + number(event.volume);
        case AudioEventKind::EffectPlay:
            return "effect play \"" + event.file + "\" id=" + std::to_string(event.id) +
                   " loop=" + flag(event.loop);
        case AudioEventKind::EffectStop:
            return "effect stop id=" + std::to_string(event.id);
        case AudioEventKind::EffectStopAll:
            return "effect stop-all";
        case AudioEventKind::EffectsVolume:
            return "effect volume " + number(event.volume);
        // An empty text marks an event to leave out; the listener set in attach tests for it.
        default:
            return "";
    }
}

// The trace reports pictures; the store's own file and other writes are not news to a player.
bool isPicture(const std::string& path) {
    std::string lower = path;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        const std::string ext = extension;
        // The size test keeps the subtraction from wrapping below zero for paths shorter than the
        // extension.
        if (lower.size() >= ext.size() &&
            lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) {
            return true;
        }
    }
    return false;
}

// With the folder "/data/", "/data/a/shot.png" becomes "a/shot.png". The slashes are stripped as
// well, so a folder given without its last slash yields the same. Paths outside the folder stay
// whole.
std::string relativeToWritable(const std::string& path) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    if (!writable.empty() && path.rfind(writable, 0) == 0) {
        std::string rest = path.substr(writable.size());
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return rest;
    }
    return path;
}

// The host's classes share one package, a build setting; the trace names them as the game's
// tables do, so that a trace reads the same whatever the package.
std::string hostClassName(const std::string& jniPath) {
    const auto slash = jniPath.rfind('/');
    return slash == std::string::npos ? jniPath : jniPath.substr(slash + 1);
}

}  // namespace

// Names the scene by the type of its first child that is not null, and falls back to the scene's
// own type when there is none. A null scene gives an empty name.
std::string sceneName(engine::Scene* scene) {
    if (!scene) return "";
    const auto& children = scene->getChildren();
    for (engine::Node* child : children) {
        if (child) return demangle(typeid(*child).name());
    }
    return demangle(typeid(*scene).name());
}

// The stream is held by reference, so it has to outlive the trace.
Trace::Trace(std::ostream& out, Clock clock) : out_(out), clock_(std::move(clock)) {}

Trace::~Trace() {
    detach();
}

void Trace::attach() {
    attached_ = true;
    audio::AudioEngine::getInstance()->setListener([this](const audio::AudioEvent& event) {
        const std::string text = describe(event);
        if (!text.empty()) write(text);
    });
    store::UserDefault::getInstance()->setObserver(
        [this](const std::string& key, const std::string& value) {
            write("store " + key + "=" + value);
        });
    // Whatever happened before attaching is not news.
    urlsSeen_ = engine::Application::getOpenedURLs().size();
    // Taking the present sizes as starting points makes the first poll begin with the entries that
    // come later.
    filesSeen_ = engine::FileUtils::getInstance()->getWrittenFiles().size();
    reportsSeen_ = engine::getReportedAssets().size();
}

void Trace::detach() {
    // Makes a second call harmless, such as the destructor's after an explicit detach, and keeps a
    // trace that was not attached from removing listeners it did not set.
    if (!attached_) return;
    attached_ = false;
    audio::AudioEngine::getInstance()->setListener(nullptr);
    store::UserDefault::getInstance()->setObserver(nullptr);
}

void Trace::write(const std::string& text) {
    // The lock covers the clock as well as the output, so lines written from several threads stay
    // whole. The clock must not call write itself, as this mutex cannot be locked twice by one
    // thread.
    std::lock_guard<std::mutex> lock(mutex_);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", clock_());
    out_ << stamp << text << '\n';
    // Flushing each line hands it on at once, so the trace is up to date even if the run ends
    // abruptly.
    out_.flush();
}

void Trace::poll() {
    pollScene();
    const auto urls = engine::Application::getOpenedURLs();
    for (; urlsSeen_ < urls.size(); ++urlsSeen_) write("url " + urls[urlsSeen_]);
    const auto files = engine::FileUtils::getInstance()->getWrittenFiles();
    // The counter also moves past files that are not pictures, so each one is looked at once.
    for (; filesSeen_ < files.size(); ++filesSeen_) {
        if (isPicture(files[filesSeen_])) write("file " + relativeToWritable(files[filesSeen_]));
    }
    for (const engine::AssetReport& report : engine::getAssetReports(reportsSeen_)) {
        write(engine::describe(report));
        ++reportsSeen_;
    }
}

void Trace::hostCall(const host::HostCall& call) {
    std::string text =
        "host " + hostClassName(call.className) + "." + call.method + " " + call.signature;
    // The argument is optional; without one the line ends at the signature.
    if (call.argument) text += " " + *call.argument;
    write(text);
}

void Trace::pollScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A transition is passed over without being remembered, so going from A through a transition
    // to B writes A and then B, with B's line coming once it is the running scene.
    if (scene == lastScene_ || dynamic_cast<engine::TransitionScene*>(scene)) return;
    // Compared by address only: a new scene is always made while the one it replaces still
    // lives, so the two never share an address. Holding the old one would delay its end.
    lastScene_ = scene;
    // Having no scene writes nothing but is remembered, so a scene that runs again afterwards gets
    // a new line.
    if (scene) write("scene " + sceneName(scene));
}

}  // namespace desktop
