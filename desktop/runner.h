#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/runner_options.h"

namespace engine {
class Application;
}

namespace desktop {

// Seams for tests: which app to launch, and a look at every window frame.
struct RunnerHooks {
    // The game's AppDelegate when empty.
    std::function<std::unique_ptr<engine::Application>()> makeApplication;
    // Called after each frame shown in the window, counting from 1.
    std::function<void(int frame)> onWindowFrame;
};

// Runs the game as the options say, until the window closes, the game asks for the host's exit
// dialog, or a headless run has played its script and seconds; returns the exit status (0 fine,
// 1 no display or an unusable file or folder, 2 a bad script). A trace to "-" goes to out, and
// nothing else does.
int run(const RunnerOptions& options, std::ostream& out, std::ostream& err,
        const RunnerHooks& hooks = {});

// The whole program: reads the command line, prints help or mistakes, runs.
int runnerMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace desktop
