#include "desktop/runner_options.h"

#include <charconv>
#include <cmath>

namespace desktop {

namespace {

CommandLine mistake(const std::string& text) {
    return CommandLine{std::nullopt, "quillmoor: " + text + "\n" + usageText(), 2};
}

bool parseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool parseUnsigned(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string usageText() {
    return "usage: quillmoor [options]\n"
           "  --help               show this text\n"
           "  --assets DIR         an asset folder, searched in the order given (repeatable)\n"
           "  --writable DIR       folder for the settings store and saved pictures\n"
           "  --seed N             seed of the game's random source (default 0)\n"
           "  --scale F            window size as a multiple of the design size (default: fit the "
           "screen)\n"
           "  --headless           run without a window or sound, as fast as possible\n"
           "  --seconds S          stop after S seconds of game time (and the script's end)\n"
           "  --script FILE        play the input lines of FILE\n"
           "  --trace FILE         write what the player would notice to FILE (- for stdout)\n"
           "  --screenshot FILE    write the last frame as a PNG\n"
           "script lines (design coordinates, seconds of game time):\n"
           "  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S\n"
           "  back | background | foreground | screenshot FILE | # comment\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    RunnerOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") return CommandLine{std::nullopt, usageText(), 0};
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        const bool takesValue = flag == "--assets" || flag == "--writable" || flag == "--seed" ||
                                flag == "--scale" || flag == "--seconds" || flag == "--script" ||
                                flag == "--trace" || flag == "--screenshot";
        if (!takesValue) return mistake("unknown option '" + flag + "'");
        if (i + 1 >= arguments.size()) return mistake(flag + " needs a value");
        const std::string& value = arguments[++i];
        if (flag == "--assets") {
            options.assetRoots.push_back(value);
        } else if (flag == "--writable") {
            options.writablePath = value;
        } else if (flag == "--seed") {
            if (!parseUnsigned(value, options.seed)) return mistake("--seed needs a whole number");
            options.seedGiven = true;
        } else if (flag == "--scale") {
            double scale = 0;
            if (!parseNumber(value, scale) || scale <= 0 || scale > 8) {
                return mistake("--scale needs a number above 0 and at most 8");
            }
            options.scale = static_cast<float>(scale);
            options.scaleGiven = true;
        } else if (flag == "--seconds") {
            if (!parseNumber(value, options.seconds) || options.seconds < 0) {
                return mistake("--seconds needs a number of seconds");
            }
        } else if (flag == "--script") {
            options.scriptPath = value;
        } else if (flag == "--trace") {
            options.tracePath = value;
        } else {
            options.screenshotPath = value;
        }
    }
    return CommandLine{options, "", 0};
}

}  // namespace desktop
