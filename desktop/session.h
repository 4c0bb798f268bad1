#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/runner_options.h"
#include "desktop/script_player.h"
#include "desktop/trace.h"

namespace engine {
class Application;
class GLView;
}  // namespace engine

namespace desktop {

// One run of the game: the engine set up from the options, the app launched, game time kept,
// and script input delivered in design units. Shared by the window and the headless loop.
class Session final : public InputSink {
  public:
    using MakeApplication = std::function<std::unique_ptr<engine::Application>()>;

    // The frame the game sees (the device's screen): portrait design size.
    static constexpr float kFrameWidth = 768;
    static constexpr float kFrameHeight = 1024;

    // A trace to "-" goes to traceOut; trouble with a script's screenshot to err.
    Session(const RunnerOptions& options, std::ostream& traceOut, std::ostream& err);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Fails (with a message) when the writable folder cannot be made or written into, or the
    // trace file cannot be made.
    bool prepare(std::string& error);
    void launch(const MakeApplication& makeApplication);

    void stepFrame();
    double now() const { return now_; }
    engine::GLView* view() const { return view_; }
    const std::string& viewTitle() const;
    // The game asked for the host's exit dialog: the run is over.
    bool quitRequested() const { return quitRequested_; }

    void touches(ScriptCommand::Kind kind, const std::vector<Finger>& fingers) override;
    void backKey() override;
    void background() override;
    void foreground() override;
    void screenshot(const std::string& file) override;
    // The current frame as a PNG; false when it cannot be written.
    bool saveScreenshot(const std::string& file);

  private:
    RunnerOptions options_;
    std::ostream& traceOut_;
    std::ostream& err_;
    engine::GLView* view_ = nullptr;
    std::unique_ptr<engine::Application> application_;
    std::ofstream traceFile_;
    std::unique_ptr<Trace> trace_;
    double now_ = 0;
    bool inBackground_ = false;
    bool quitRequested_ = false;
};

}  // namespace desktop
