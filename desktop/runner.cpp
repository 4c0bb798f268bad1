#include "desktop/runner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <thread>

#include "desktop/mixer_backend.h"
#include "desktop/script.h"
#include "desktop/script_player.h"
#include "desktop/session.h"
#include "desktop/window.h"
#include "platform/audio/audio_engine.h"
#include "platform/engine/director.h"
#include "shell/app_delegate.h"

namespace desktop {

namespace {

std::optional<std::vector<ScriptCommand>> readScript(const std::string& path, std::ostream& err) {
    if (path.empty()) return std::vector<ScriptCommand>{};
    std::ifstream in(path);
    if (!in) {
        err << "quillmoor: cannot read the script '" << path << "'\n";
        return std::nullopt;
    }
    ParsedScript parsed = parseScript(in);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        err << "quillmoor: " << path << ": " << describe(*error) << "\n";
        return std::nullopt;
    }
    return std::get<std::vector<ScriptCommand>>(std::move(parsed));
}

// Done once the script has played out and the asked seconds have passed.
bool runIsOver(const ScriptPlayer& player, const Session& session, double seconds) {
    return player.finished(session.now()) && session.now() + 1e-6 >= seconds;
}

int runHeadless(Session& session, ScriptPlayer& player, double seconds) {
    while (true) {
        player.advance(session.now());
        if (runIsOver(player, session, seconds)) return 0;
        session.stepFrame();
    }
}

int runWindowed(Session& session, ScriptPlayer& player, const RunnerOptions& options,
                const RunnerHooks& hooks, std::ostream& err) {
    Window window;
    std::string error;
    const int width = static_cast<int>(std::lround(Session::kFrameWidth * options.scale));
    const int height = static_cast<int>(std::lround(Session::kFrameHeight * options.scale));
    if (!window.open(session.viewTitle(), width, height, !options.scaleGiven, error)) {
        err << "quillmoor: " << error << "\n";
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    const bool timed = options.seconds > 0;
    for (int frame = 1;; ++frame) {
        if (!window.pumpEvents(session)) return 0;
        player.advance(session.now());
        if (timed && runIsOver(player, session, options.seconds)) return 0;
        session.stepFrame();
        window.present(engine::Director::getInstance()->renderFrame());
        if (hooks.onWindowFrame) hooks.onWindowFrame(frame);
        // Real time in the window: one frame per frame interval.
        nextFrame += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(engine::Director::getInstance()->getAnimationInterval()));
        const auto now = Clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now;
        }
    }
}

int runSession(const RunnerOptions& options, std::vector<ScriptCommand> script, std::ostream& out,
               std::ostream& err, const RunnerHooks& hooks) {
    Session session(options, out);
    std::string error;
    if (!session.prepare(error)) {
        err << "quillmoor: " << error << "\n";
        return 1;
    }
    if (!options.headless) {
        if (auto backend = MixerBackend::open()) {
            audio::AudioEngine::getInstance()->setBackend(std::move(backend));
        }
    }
    session.launch(hooks.makeApplication ? hooks.makeApplication : [] {
        return std::unique_ptr<engine::Application>(new AppDelegate());
    });
    ScriptPlayer player(std::move(script), session);
    const int status = options.headless ? runHeadless(session, player, options.seconds)
                                        : runWindowed(session, player, options, hooks, err);
    if (status == 0 && !options.screenshotPath.empty() &&
        !session.saveScreenshot(options.screenshotPath)) {
        err << "quillmoor: cannot write the screenshot '" << options.screenshotPath << "'\n";
        return 1;
    }
    return status;
}

}  // namespace

int run(const RunnerOptions& options, std::ostream& out, std::ostream& err,
        const RunnerHooks& hooks) {
    std::optional<std::vector<ScriptCommand>> script = readScript(options.scriptPath, err);
    if (!script) return 2;
    const int status = runSession(options, std::move(*script), out, err, hooks);
    // The session has closed the window and the audio device by now.
    SDL_Quit();
    return status;
}

int runnerMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const CommandLine commandLine = parseCommandLine(arguments);
    if (!commandLine.options) {
        (commandLine.exitStatus == 0 ? out : err) << commandLine.message;
        return commandLine.exitStatus;
    }
    return run(*commandLine.options, out, err);
}

}  // namespace desktop
