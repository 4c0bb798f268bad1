#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/engine.h"
#include "shell/app_delegate.h"

namespace quilltest {

// Where and how the app is launched.
struct LaunchOptions {
    engine::Size frameSize{768, 1024};  // the window at launch
    std::filesystem::path assets;       // fixture asset folder searched first (optional)
    unsigned int seed = 1;              // the platform's random generator
    // Runs on the fresh store (and engine) before the launch sequence reads them.
    std::function<void()> beforeLaunch;
};

// One call into the host, as the recording backend saw it.
struct HostCall {
    std::string className;
    std::string method;
    std::string signature;
    std::string argument;  // empty for "()V"
};

// One sound event, flattened from the audio engine's log.
struct SoundEvent {
    std::string kind;  // "music", "stopMusic", "effect", "stopEffect", "stopAllEffects", ...
    std::string file;
    unsigned int id = 0;
    bool loop = false;
    float volume = 0.0f;
};

// Drives the whole game headless, frame by frame, the way a player would, and answers what a
// player would see and hear. One driver per test; it resets the engine and every shell global,
// and gives the run a fresh temporary writable folder that it deletes at the end.
class Driver {
  public:
    explicit Driver(LaunchOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Time. advance rounds up to whole frames of the director's interval.
    void frames(int count);
    void advance(float seconds);
    // Steps frames until cond holds or timeout passes; returns whether it held.
    bool runUntil(const std::function<bool()>& cond, float timeoutSeconds);
    float elapsed() const { return elapsed_; }

    // Input at design coordinates (the engine's window coordinates, y up).
    void tap(engine::Vec2 point);
    void tap(float x, float y) { tap(engine::Vec2{x, y}); }
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8);
    void touchBegin(int id, engine::Vec2 point);
    void touchMove(int id, engine::Vec2 point);
    void touchEnd(int id, engine::Vec2 point);
    void touchesBegin(const std::vector<std::pair<int, engine::Vec2>>& touches);
    void touchesMove(const std::vector<std::pair<int, engine::Vec2>>& touches);
    void touchesEnd(const std::vector<std::pair<int, engine::Vec2>>& touches);
    void backKey();

    // App lifecycle.
    void background();
    void foreground();

    // Scenes. enterScene replaces the running scene and steps until it runs (transition over);
    // openLevel does what the loading screen does with `level` and steps until it runs.
    bool enterScene(engine::Scene* scene);
    bool openLevel(int level);
    engine::Scene* runningScene() const;
    // The first child of the running scene (the screen or level layer), nullptr when none.
    engine::Node* runningLayer() const;
    // The demangled class name of runningLayer(), "" when none (e.g. while a transition runs).
    std::string layerClass() const;
    bool inTransition() const;
    template <class T>
    T* layerAs() const {
        return dynamic_cast<T*>(runningLayer());
    }

    // Nodes of the running scene (a transition's own children included).
    engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
    engine::Node* findByName(const std::string& name, engine::Node* root = nullptr) const;
    template <class T>
    std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> found;
        walk(root, [&found](engine::Node* node) {
            if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }
    template <class T>
    T* findFirst(engine::Node* root = nullptr) const {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // Sprites whose texture was made from a file of that name (the name as the game gave it).
    std::vector<engine::Sprite*> spritesWithFile(const std::string& file,
                                                 engine::Node* root = nullptr) const;
    void walk(engine::Node* root, const std::function<void(engine::Node*)>& visit) const;
    // Centre of a node's bounding box in window coordinates.
    engine::Vec2 worldCentre(engine::Node* node) const;

    // Sound.
    std::vector<SoundEvent> sounds() const;
    // Files of the effects played so far, in order.
    std::vector<std::string> effectsPlayed() const;
    int effectCount(const std::string& file) const;
    std::vector<std::string> musicPlayed() const;
    float musicVolume() const;
    float effectsVolume() const;
    void clearSounds();

    // Host.
    std::vector<HostCall> hostCalls() const;
    int hostCallCount(const std::string& method) const;
    void clearHostCalls();
    std::vector<std::string> webPagesOpened() const;

    // Files.
    const std::filesystem::path& writablePath() const { return writable_; }
    std::vector<std::string> filesWritten() const;

    AppDelegate& app() { return *app_; }
    engine::GLView* view() const;

  private:
    void launch();
    void touches(engine::TouchPhase phase, const std::vector<std::pair<int, engine::Vec2>>& list);

    LaunchOptions options_;
    std::unique_ptr<AppDelegate> app_;
    std::filesystem::path writable_;
    float elapsed_ = 0.0f;
};

// Writes tiny asset files into a fixture folder.
class Fixtures {
  public:
    explicit Fixtures(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }
    // A PNG of the given size in a flat colour.
    void png(const std::string& name, int width, int height, uint32_t rgba = 0xffffffffu);
    // "name.json" plus a one-page "name.atlas": bones, the given slots and animations of the
    // given durations in seconds.
    void skeleton(const std::string& name, const std::map<std::string, float>& animations,
                  const std::vector<std::string>& slots = {"body"});
    void file(const std::string& name, const std::string& content);

  private:
    std::filesystem::path folder_;
};

// A fresh temporary folder, removed when the object dies.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace quilltest
