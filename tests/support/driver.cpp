/*
 * Runs the app inside the test process. A launch resets process state, points files and settings
 * at a temporary folder, creates the window and starts the app delegate. After that, frames() is
 * what steps the director and adds to elapsed_, the simulated time that timeouts are measured
 * against. Input goes through the GL view, node lookups share one tree walk, and sound and host
 * queries copy from logs kept by the audio engine and the recording backend. The fixture writer
 * produces small PNG, skeleton and atlas files, which should be in place before a driver that
 * loads them is launched.
 */
#include "driver.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/audio/audio_engine.h"
#include "platform/host/engine_queue.h"
#include "platform/host/host_call.h"
#include "platform/render/png.h"
#include "platform/store/user_default.h"
#include "shell/level_table.h"
#include "shell/process_reset.h"
#include "state/globals.h"

namespace quilltest {

namespace {

// create_directory returns false when the folder already exists, so a name clash just draws two
// new random numbers and tries again. A real failure, such as a read-only temp location, throws
// instead of looping.
std::filesystem::path makeTempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device device;
    for (;;) {
        const std::filesystem::path candidate =
            base / ("quill-test-" + std::to_string(device()) + std::to_string(device()));
        if (std::filesystem::create_directory(candidate)) return candidate;
    }
}

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added later. The return after it is reached only by a value that matches no case. Tests compare
// these strings, so renaming one means changing the tests too.
std::string soundKind(audio::AudioEventKind kind) {
    switch (kind) {
        case audio::AudioEventKind::MusicPlay:
            return "music";
        case audio::AudioEventKind::MusicStop:
            return "stopMusic";
        case audio::AudioEventKind::MusicPause:
            return "pauseMusic";
        case audio::AudioEventKind::MusicResume:
            return "resumeMusic";
        case audio::AudioEventKind::MusicVolume:
            return "musicVolume";
        case audio::AudioEventKind::EffectPlay:
            return "effect";
        case audio::AudioEventKind::EffectStop:
            return "stopEffect";
        case audio::AudioEventKind::EffectEnded:
            return "effectEnded";
        case audio::AudioEventKind::EffectStopAll:
            return "stopAllEffects";
        case audio::AudioEventKind::EffectPauseAll:
            return "pauseAllEffects";
        case audio::AudioEventKind::EffectResumeAll:
            return "resumeAllEffects";
        case audio::AudioEventKind::EffectsVolume:
            return "effectsVolume";
    }
    return "";
}

}  // namespace

TempFolder::TempFolder() : path_(makeTempFolder()) {}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed delete from throwing out of a destructor, which would
    // end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Driver::Driver(LaunchOptions options) : options_(std::move(options)) {
    // Must come before launch(), which hands this path to both the file utilities and the settings
    // store.
    writable_ = makeTempFolder();
    launch();
}

// The process is reset while the delegate still exists, and the folder is deleted last so that
// neither earlier step finds its writable path gone.
Driver::~Driver() {
    resetProcess(options_.seed);
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
}

void Driver::launch() {
    // The reset comes first because the engine and shell state is global: the clock, paths and
    // store set below must belong to this run, not to a previous driver in the same process.
    resetProcess(options_.seed);
    engine::setLogEcho(false);
    // Sound events are stamped with the director's time instead of wall time, so the gap between
    // two events can be compared with an action's duration however fast the test runs.
    audio::AudioEngine::getInstance()->setClock(
        [] { return engine::Director::getInstance()->getTotalTime(); });

    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable_.string());
    if (!options_.assets.empty()) files->setDefaultResourceRootPath(options_.assets.string());
    store::UserDefault::setFolder(writable_.string());
    // Dropping the instance after the folder change makes the next use build a store for this
    // run's folder rather than keep one opened earlier.
    store::UserDefault::destroyInstance();
    // The callback may prepare files and settings, but app_ is still empty here, so it must not
    // use app() or send input.
    if (options_.beforeLaunch) options_.beforeLaunch();

    auto* view = engine::GLView::createWithFrameSize("", options_.frameSize);
    // The view is in place before the delegate starts, so launch code that asks the director for
    // one gets the frame size from the options.
    engine::Director::getInstance()->setOpenGLView(view);
    app_ = std::make_unique<AppDelegate>();
    app_->initGLContextAttrs();
    app_->applicationDidFinishLaunching();
}

engine::GLView* Driver::view() const {
    return engine::Director::getInstance()->getOpenGLView();
}

void Driver::frames(int count) {
    auto* director = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) {
        director->stepFrame();
        // The interval is read again after each step, so a frame rate changed by the app while
        // running is counted at its new value.
        elapsed_ += static_cast<float>(director->getAnimationInterval());
    }
}

void Driver::advance(float seconds) {
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    // The small subtraction absorbs float noise before rounding up. With an interval of 1/60,
    // 0.05f divides to about 3.00000004, which would become 4 frames without it and is 3 with it;
    // 0.051f gives 3.06 and still rounds up to 4.
    frames(static_cast<int>(std::ceil(static_cast<double>(seconds) / interval - 1e-6)));
}

// The condition is tested before the first frame and again after the last one, so a condition that
// already holds costs no frames and one that comes true on the final frame still counts. The wait
// can pass the timeout by part of a frame.
bool Driver::runUntil(const std::function<bool()>& cond, float timeoutSeconds) {
    const float end = elapsed_ + timeoutSeconds;
    while (!cond()) {
        if (elapsed_ >= end) return false;
        frames(1);
    }
    return true;
}

// Sends the whole list in one call, so several fingers reach the view as a single event. No frame
// is stepped here: handlers may react at once, but scheduled work needs frames() afterwards.
void Driver::touches(engine::TouchPhase phase,
                     const std::vector<std::pair<int, engine::Vec2>>& list) {
    std::vector<engine::TouchPoint> points;
    for (const auto& [id, point] : list) points.push_back(engine::TouchPoint{id, point});
    view()->handleTouchesInDesignUnits(phase, points);
}

void Driver::touchBegin(int id, engine::Vec2 point) {
    touches(engine::TouchPhase::Began, {{id, point}});
}
void Driver::touchMove(int id, engine::Vec2 point) {
    touches(engine::TouchPhase::Moved, {{id, point}});
}
void Driver::touchEnd(int id, engine::Vec2 point) {
    touches(engine::TouchPhase::Ended, {{id, point}});
}
void Driver::touchesBegin(const std::vector<std::pair<int, engine::Vec2>>& list) {
    touches(engine::TouchPhase::Began, list);
}
void Driver::touchesMove(const std::vector<std::pair<int, engine::Vec2>>& list) {
    touches(engine::TouchPhase::Moved, list);
}
void Driver::touchesEnd(const std::vector<std::pair<int, engine::Vec2>>& list) {
    touches(engine::TouchPhase::Ended, list);
}

// Press and release happen without a frame between them. Both use finger 0, so a test holding that
// finger down should not call this.
void Driver::tap(engine::Vec2 point) {
    touchBegin(0, point);
    touchEnd(0, point);
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    touchBegin(0, from);
    for (int i = 1; i <= steps; ++i) {
        // The fraction runs from 1/steps to exactly 1. From x 0 to 100 in 4 steps the moves land
        // on 25, 50, 75 and 100, one frame each. With 0 steps the loop is skipped and the finger
        // goes down at the start and up at the end.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(0, engine::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frames(1);
    }
    touchEnd(0, to);
}

void Driver::backKey() {
    view()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    view()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

void Driver::background() {
    // As the phone does: fingers down when the app leaves the screen are cancelled.
    view()->cancelAllTouches();
    app_->applicationDidEnterBackground();
}
void Driver::foreground() {
    app_->applicationWillEnterForeground();
}

engine::Scene* Driver::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

bool Driver::inTransition() const {
    return engine::Director::getInstance()->isInTransition();
}

engine::Node* Driver::runningLayer() const {
    engine::Scene* scene = runningScene();
    // A transition is a scene too, so its children are not mistaken for a screen; callers get null
    // until it is over.
    if (scene == nullptr || inTransition() || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

std::string Driver::layerClass() const {
    engine::Node* layer = runningLayer();
    if (layer == nullptr) return "";
    // Dereferencing the pointer makes typeid report the object's real class instead of
    // engine::Node.
    const char* mangled = typeid(*layer).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free below, which also accepts
    // null. If demangling fails the mangled name is returned. Namespaces are part of the name, as
    // in "quilltest::FakeLevel".
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return name;
}

bool Driver::enterScene(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
    // The pointer is checked as well as the flag because the old scene may still be running, with
    // no transition under way, right after replaceScene; the flag alone could end the wait too
    // early.
    return runUntil([this, scene] { return runningScene() == scene && !inTransition(); }, 5.0f);
}

bool Driver::openLevel(int level) {
    replace_scene_value = level;
    // The leading :: picks the shell's free function; without it the name would resolve to this
    // member.
    if (!::openLevel(level, LevelColumn::Loading)) return false;
    // runUntil tests its condition before stepping, and inTransition() may still be false just
    // after the request, so one frame is stepped to let the switch begin.
    frames(1);
    return runUntil([this] { return !inTransition(); }, 5.0f);
}

// Visits a node before its children, depth first. A null root means the running scene, and nothing
// is visited if there is none.
void Driver::walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) const {
    if (root == nullptr) root = runningScene();
    if (root == nullptr) return;
    visit(root);
    for (engine::Node* child : root->getChildren()) walk(child, visit);
    // The two scenes of a transition are reached through its getters, incoming first, so a lookup
    // made during the change prefers the new scene's node.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(root)) {
        if (transition->getInScene() != nullptr) walk(transition->getInScene(), visit);
        if (transition->getOutScene() != nullptr) walk(transition->getOutScene(), visit);
    }
}

engine::Node* Driver::findByTag(int tag, engine::Node* root) const {
    engine::Node* found = nullptr;
    // The walk cannot be stopped early, so the null check is what keeps the first match in
    // visiting order when several nodes share a tag.
    walk(root, [&found, tag](engine::Node* node) {
        if (found == nullptr && node->getTag() == tag) found = node;
    });
    return found;
}

engine::Node* Driver::findByName(const std::string& name, engine::Node* root) const {
    engine::Node* found = nullptr;
    walk(root, [&found, &name](engine::Node* node) {
        if (found == nullptr && node->getName() == name) found = node;
    });
    return found;
}

std::vector<engine::Sprite*> Driver::spritesWithFile(const std::string& file,
                                                     engine::Node* root) const {
    std::vector<engine::Sprite*> found;
    walk(root, [&found, &file](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite != nullptr && sprite->getFileName() == file) found.push_back(sprite);
    });
    return found;
}

engine::Vec2 Driver::worldCentre(engine::Node* node) const {
    // The centre is taken in the node's own space, (50, 20) for a 100 by 40 node, and then
    // converted, so the scale and position of the node and its parents are included. The result
    // can be passed to tap().
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
}

std::vector<SoundEvent> Driver::sounds() const {
    std::vector<SoundEvent> out;
    for (const audio::AudioEvent& event : audio::AudioEngine::getInstance()->events()) {
        out.push_back(
            SoundEvent{soundKind(event.kind), event.file, event.id, event.loop, event.volume});
    }
    return out;
}

std::vector<std::string> Driver::effectsPlayed() const {
    std::vector<std::string> out;
    for (const audio::AudioEvent& event : audio::AudioEngine::getInstance()->events()) {
        if (event.kind == audio::AudioEventKind::EffectPlay) out.push_back(event.file);
    }
    return out;
}

// Counts starts since the log was last cleared, not sounds still playing: two plays and one stop
// give 2.
int Driver::effectCount(const std::string& file) const {
    int count = 0;
    for (const std::string& played : effectsPlayed()) count += played == file ? 1 : 0;
    return count;
}

std::vector<std::string> Driver::musicPlayed() const {
    std::vector<std::string> out;
    for (const audio::AudioEvent& event : audio::AudioEngine::getInstance()->events()) {
        if (event.kind == audio::AudioEventKind::MusicPlay) out.push_back(event.file);
    }
    return out;
}

float Driver::musicVolume() const {
    return audio::AudioEngine::getInstance()->getBackgroundMusicVolume();
}

float Driver::effectsVolume() const {
    return audio::AudioEngine::getInstance()->getEffectsVolume();
}

void Driver::clearSounds() {
    audio::AudioEngine::getInstance()->clearEvents();
}

std::vector<HostCall> Driver::hostCalls() const {
    std::vector<HostCall> out;
    // Without a recording backend the result is empty, so a count of 0 alone does not prove that
    // recording was on. A missing argument becomes "" and then looks the same as an empty one.
    if (auto recording = host::recordingBackend()) {
        for (const host::HostCall& call : recording->calls()) {
            out.push_back(
                HostCall{call.className, call.method, call.signature, call.argument.value_or("")});
        }
    }
    return out;
}

int Driver::hostCallCount(const std::string& method) const {
    int count = 0;
    for (const HostCall& call : hostCalls()) count += call.method == method ? 1 : 0;
    return count;
}

void Driver::clearHostCalls() {
    if (auto recording = host::recordingBackend()) recording->clear();
}

std::vector<std::string> Driver::webPagesOpened() const {
    return engine::Application::getOpenedURLs();
}

std::vector<std::string> Driver::filesWritten() const {
    return engine::FileUtils::getInstance()->getWrittenFiles();
}

Fixtures::Fixtures(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

// The colour is read as red, green, blue, alpha from the highest byte down: 0xff800040 gives 255,
// 128, 0 and alpha 64. The three colours are scaled by alpha through mul255 before they reach the
// image, while alpha itself is kept as given.
void Fixtures::png(const std::string& name, int width, int height, uint32_t rgba) {
    const auto channel = [rgba](int shift) {
        return static_cast<uint8_t>((rgba >> shift) & 0xffu);
    };
    const uint8_t alpha = channel(0);
    const render::Color color{render::mul255(channel(24), alpha),
                              render::mul255(channel(16), alpha), render::mul255(channel(8), alpha),
                              alpha};
    const std::filesystem::path path = folder_ / name;
    // The name may contain subfolders, so the parents are created first.
    std::filesystem::create_directories(path.parent_path());
    render::savePng(path.string(), render::Image(width, height, color));
}

void Fixtures::file(const std::string& name, const std::string& content) {
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings as given. The temporary stream closes at the end of the
    // statement, so the file can be read as soon as this returns.
    std::ofstream(path, std::ios::binary) << content;
}

// Names go into the JSON and atlas unescaped, so they must not contain quotes, backslashes or line
// breaks. Every slot hangs on the single root bone and uses its own name for its attachment and
// atlas region. Empty lists still give valid JSON.
void Fixtures::skeleton(const std::string& name, const std::map<std::string, float>& animations,
                        const std::vector<std::string>& slots) {
    std::string json =
        R"({"skeleton": {"width": 100, "height": 200}, "bones": [{"name": "root"}],)";
    json += R"( "slots": [)";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i != 0) json += ", ";
        json += R"({"name": ")" + slots[i] + R"(", "bone": "root", "attachment": ")" + slots[i] +
                R"("})";
    }
    json += R"(], "skins": {"default": {)";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i != 0) json += ", ";
        json += "\"" + slots[i] + "\": {\"" + slots[i] +
                R"(": {"x": 0, "y": 100, "width": 100, "height": 200}})";
    }
    json += R"(}}, "animations": {)";
    bool first = true;
    for (const auto& [animation, seconds] : animations) {
        if (!first) json += ", ";
        first = false;
        // Both keys hold angle 0, so nothing moves; the time of the second key is what gives the
        // animation its length.
        json += "\"" + animation +
                R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, )" + R"({"time": )" +
                std::to_string(seconds) + R"(, "angle": 0}]}}})";
    }
    json += "}}";
    file(name + ".json", json);

    std::string atlas = "\n" + name +
                        ".png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                        "repeat: none\n";
    // All regions cover the same 64 by 64 area, so one plain PNG serves any number of slots.
    for (const std::string& slot : slots) {
        atlas += slot +
                 "\n  rotate: false\n  xy: 0, 0\n  size: 64, 64\n  orig: 64, 64\n"
                 "  offset: 0, 0\n  index: -1\n";
    }
    file(name + ".atlas", atlas);
    png(name + ".png", 64, 64);
}

}  // namespace quilltest
