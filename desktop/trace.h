#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>

namespace engine {
class Scene;
}
namespace host {
struct HostCall;
}

namespace desktop {

// Writes one line per event the player would notice, each starting with the game time in
// seconds (three decimals). Sound, host calls (handed in by the session, which answers them)
// and store writes arrive as they happen; scene changes, opened pages, written pictures and
// asset reports (missing or malformed files, in the words of the log) are picked up by poll()
// after every frame.
class Trace {
  public:
    using Clock = std::function<double()>;

    Trace(std::ostream& out, Clock clock);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Hooks into the audio engine and the settings store.
    void attach();
    void detach();
    void poll();
    void hostCall(const host::HostCall& call);

    void write(const std::string& text);

  private:
    void pollScene();

    std::ostream& out_;
    Clock clock_;
    std::mutex mutex_;
    // Never dereferenced: it may be gone.
    const engine::Scene* lastScene_ = nullptr;
    std::size_t urlsSeen_ = 0;
    std::size_t filesSeen_ = 0;
    std::size_t reportsSeen_ = 0;
    bool attached_ = false;
};

// The class name of a scene's main layer (its first child) as the code spells it; the scene's
// own class when it has no children.
std::string sceneName(engine::Scene* scene);

}  // namespace desktop
