/*
 * Turns the command line into either a set of options to run with or a text to print and an exit
 * status. The parser walks the arguments once from left to right and stops at the first help
 * request or mistake. Numbers pass through strict readers that accept nothing but the number
 * itself. The one check that spans several options waits until the walk is over.
 */
#include "desktop/runner_options.h"

#include <charconv>
#include <cmath>

namespace desktop {

namespace {

// Smallest and largest window scale: a window of a few pixels up to a wall.
constexpr double kMinScale = 0.01;
constexpr double kMaxScale = 8;

// Leaving the options empty is what tells the caller not to run; the text ends in a newline, ready
// to print as it is.
CommandLine mistake(const std::string& text) {
    return CommandLine{std::nullopt,
                       "quillmoor: " + text + "\nquillmoor: --help lists the options\n", 2};
}

// The whole text has to be the number: "1.5" and "1e3" pass, "1.5s" leaves ptr short of end, and
// an empty text fails in ec. from_chars also reads "inf" and "nan"; isfinite turns them away, as
// NaN would slip through range checks that compare with < and >.
bool parseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// An unsigned from_chars takes no sign, so "-1" fails instead of wrapping round to a huge seed. A
// value beyond 64 bits fails in ec.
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
           "  --writable DIR       folder for saved progress and pictures (default\n"
           "                       $XDG_DATA_HOME/quillmoor or ~/.local/share/quillmoor;\n"
           "                       remove it to start afresh)\n"
           "  --seed N             seed of the game's random source (default 0)\n"
           "  --scale F            window size as a multiple of 768 x 1024, 0.01 to 8 (default:\n"
           "                       fit the screen)\n"
           "  --headless           run without a window or sound, as fast as possible, to the\n"
           "                       script's end and --seconds (one of the two is needed)\n"
           "  --seconds S          stop after S seconds of game time (and the script's end)\n"
           "  --script FILE        play the input lines of FILE\n"
           "  --trace FILE         write what the player would notice to FILE (- for stdout)\n"
           "  --screenshot FILE    write the last frame as a PNG\n"
           "  --verbose            print the engine's log, every missing file named\n"
           "in the window: the mouse is a finger; Escape or Backspace is the back key (on the\n"
           "  title screen it quits, as the phone's exit dialog would); leaving the window sends\n"
           "  the game to the background; closing it quits\n"
           "script lines (design units: 768 x 1024, origin bottom-left, y upwards; seconds of\n"
           "game time):\n"
           "  wait S | tap X Y | drag X1 Y1 X2 Y2 S      (finger 1)\n"
           "  down X Y [F] | move X Y [F] | up X Y [F]  (finger F, 1 to 10, default 1; such\n"
           "      lines of one kind in a row, no wait between, are one event of several fingers)\n"
           "  back | background | foreground | screenshot FILE | # comment\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    RunnerOptions options;
    // Index 0 holds the program's own name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") return CommandLine{std::nullopt, usageText(), 0};
        if (flag == "--headless" || flag == "--verbose") {
            (flag == "--headless" ? options.headless : options.verbose) = true;
            continue;
        }
        const bool takesValue = flag == "--assets" || flag == "--writable" || flag == "--seed" ||
                                flag == "--scale" || flag == "--seconds" || flag == "--script" ||
                                flag == "--trace" || flag == "--screenshot";
        if (!takesValue) return mistake("unknown option '" + flag + "'");
        if (i + 1 >= arguments.size()) return mistake(flag + " needs a value");
        // The next argument is taken whatever it looks like, so "--script --trace" names a script
        // called "--trace". Stepping i here keeps the value from being read as an option in its
        // turn.
        const std::string& value = arguments[++i];
        if (flag == "--assets") {
            // Repeats add up in the order given, while repeating any other value option replaces
            // the earlier value.
            options.assetRoots.push_back(value);
        } else if (flag == "--writable") {
            options.writablePath = value;
        } else if (flag == "--seed") {
            if (!parseUnsigned(value, options.seed)) return mistake("--seed needs a whole number");
            // Tells an explicit "--seed 0" from no seed at all, since the number is 0 in both
            // cases.
            options.seedGiven = true;
        } else if (flag == "--scale") {
            double scale = 0;
            if (!parseNumber(value, scale) || scale < kMinScale || scale > kMaxScale) {
                return mistake("--scale needs a number from 0.01 to 8");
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
    // Checked after the loop because the options may come in any order. Zero seconds count as
    // none: "--headless --seconds 0" is refused, but passes once a script is given.
    if (options.headless && options.scriptPath.empty() && options.seconds <= 0) {
        return mistake("--headless needs --script FILE or --seconds S, or it stops at once");
    }
    return CommandLine{options, "", 0};
}

}  // namespace desktop
