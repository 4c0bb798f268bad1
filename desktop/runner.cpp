/*
 * Runs the game from a command line, in a window or headless. runnerMain parses the arguments, run
 * reads the script before anything is opened, and runSession prepares the session, opens window
 * and sound, launches the application and enters one of two loops. Both loops let the script act
 * at the session's time, then step one frame; the windowed one also pumps events, draws and keeps
 * real time, while the headless one never waits. The status is 2 for an unusable script and 1 for
 * a failed start or screenshot.
 */
#include "desktop/runner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "desktop/mixer_backend.h"
#include "desktop/script.h"
#include "desktop/script_player.h"
#include "desktop/session.h"
#include "desktop/window.h"
#include "platform/audio/audio_engine.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "shell/app_delegate.h"

namespace desktop {

namespace {

std::optional<std::vector<ScriptCommand>> readScript(const std::string& path, std::ostream& err) {
    // No path is a valid case and gives an empty script, unlike nullopt, which means an error was
    // already written to err.
    if (path.empty()) return std::vector<ScriptCommand>{};
    std::error_code ec;
    // Tested apart because on some systems opening a folder as an ifstream succeeds, and it would
    // pass for a readable file.
    if (std::filesystem::is_directory(path, ec)) {
        err << "quillmoor: the script '" << path << "' is a folder, not a file\n";
        return std::nullopt;
    }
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
    // The millionth of a second absorbs rounding in the clock: 1.9999999 counts as 2 seconds
    // reached. Both halves must hold, so a long script outlasts a short time.
    return player.finished(session.now()) && session.now() + 1e-6 >= seconds;
}

void runHeadless(Session& session, ScriptPlayer& player, double seconds) {
    while (!session.quitRequested()) {
        player.advance(session.now());
        // Quit is tested again because the script may have just asked for it, and no further frame
        // should then run. With seconds at 0 the run ends as soon as the script has finished.
        if (session.quitRequested() || runIsOver(player, session, seconds)) return;
        session.stepFrame();
    }
}

void runWindowed(Session& session, ScriptPlayer& player, Window& window,
                 const RunnerOptions& options, const RunnerHooks& hooks) {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    // Without a positive time, a finished script does not end a windowed run; it goes on until a
    // quit or until pumpEvents returns false.
    const bool timed = options.seconds > 0;
    for (int frame = 1; !session.quitRequested(); ++frame) {
        if (!window.pumpEvents(session) || session.quitRequested()) return;
        player.advance(session.now());
        if (session.quitRequested() || (timed && runIsOver(player, session, options.seconds))) {
            return;
        }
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
            // After a late frame the schedule restarts from now; keeping the old one would make
            // the following frames rush to catch up. At 60 frames a second, a 100 ms frame would
            // leave about five frames to run without a sleep.
            nextFrame = now;
        }
    }
}

// One line for every file reported missing or malformed; --verbose has listed them already.
void summariseAssetReports(std::ostream& err) {
    int missing = 0;
    int malformed = 0;
    for (const engine::AssetReport& report : engine::getAssetReports()) {
        // A problem other than Missing counts as malformed.
        ++(report.problem == engine::AssetReport::Problem::Missing ? missing : malformed);
    }
    if (missing + malformed == 0) return;
    std::string counts;
    if (missing > 0) counts = std::to_string(missing) + " missing";
    if (missing > 0 && malformed > 0) counts += " and ";
    if (malformed > 0) counts += std::to_string(malformed) + " malformed";
    err << "quillmoor: placeholders stood in for " << counts
        << " asset files (--verbose lists them)\n";
}

int runSession(const RunnerOptions& options, std::vector<ScriptCommand> script, std::ostream& out,
               std::ostream& err, const RunnerHooks& hooks) {
    // Declared before the window and the player, so it is destroyed after both.
    Session session(options, out, err);
    std::string error;
    if (!session.prepare(error)) {
        err << "quillmoor: " << error << "\n";
        return 1;
    }
    std::unique_ptr<Window> window;
    if (!options.headless) {
        // Before the game starts, so that a run without a display ends at once.
        window = std::make_unique<Window>();
        const int width = static_cast<int>(std::lround(Session::kFrameWidth * options.scale));
        const int height = static_cast<int>(std::lround(Session::kFrameHeight * options.scale));
        if (!window->open(width, height, !options.scaleGiven, error)) {
            err << "quillmoor: " << error << "\n";
            return 1;
        }
        // Set before launch, so that sounds from the game's start reach the device. A missing
        // device is not fatal, and a headless run does not try to open one.
        if (auto backend = MixerBackend::open(error)) {
            audio::AudioEngine::getInstance()->setBackend(std::move(backend));
        } else {
            err << "quillmoor: " << error << "; the game stays silent\n";
        }
    }
    session.launch(hooks.makeApplication ? hooks.makeApplication : [] {
        return std::unique_ptr<engine::Application>(new AppDelegate());
    });
    ScriptPlayer player(std::move(script), session);
    if (window) {
        window->setTitle(session.viewTitle());
        runWindowed(session, player, *window, options, hooks);
    } else {
        runHeadless(session, player, options.seconds);
    }
    if (!options.verbose) summariseAssetReports(err);
    // Saved after the loop, so it is asked for once the run has ended.
    if (!options.screenshotPath.empty() && !session.saveScreenshot(options.screenshotPath)) {
        err << "quillmoor: cannot write the screenshot '" << options.screenshotPath << "'\n";
        return 1;
    }
    return 0;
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
    // No options means the run ends here: status 0 sends the message to out, any other status to
    // err.
    if (!commandLine.options) {
        (commandLine.exitStatus == 0 ? out : err) << commandLine.message;
        return commandLine.exitStatus;
    }
    return run(*commandLine.options, out, err);
}

}  // namespace desktop
