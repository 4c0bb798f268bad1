#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the command line asked for.
struct RunnerOptions {
    std::vector<std::string> assetRoots;
    std::string writablePath;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    float scale = 1.0f;
    bool scaleGiven = false;
    bool headless = false;
    double seconds = 0.0;
    std::string scriptPath;
    // "-" means standard output.
    std::string tracePath;
    std::string screenshotPath;
    // Echo the engine's log (every missing or malformed file among it) to standard error.
    bool verbose = false;
};

// The outcome of reading the command line: options to run with, or a text to print and the
// exit status to leave with (help: 0, a mistake, told in one line and a pointer to --help: 2).
struct CommandLine {
    std::optional<RunnerOptions> options;
    std::string message;
    int exitStatus = 0;
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace desktop
