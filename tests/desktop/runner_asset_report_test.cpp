/*
 * Runs the real program on a folder of damaged, sound and absent assets and checks how it reports
 * them. One run with --verbose yields both a trace and a log, whose reports must agree; a second
 * run without it must condense them to a single line of totals. The totals expected of the second
 * run are counted from the first run's trace, so the order of the two matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "desktop_test_support.h"
#include "platform/render/png.h"

namespace {

using desktop_test::readLines;
using desktop_test::runProgram;
using desktop_test::TempFolder;

// Two silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz: 417 bytes each).
std::string mp3Frames() {
    // 144 * 128000 / 44100 is 417.9, cut to 417. Only the first three header bytes are set; the
    // rest of the frame stays zero.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    return frame + frame;
}

// Files the title screen asks for in its first seconds, each broken in its own way (or fine).
void writeTitleAssets(const TempFolder& assets) {
    assets.write("Splash.png", "a text file, whatever its name says");
    const std::string whole = assets.file("whole.png");
    // On failure ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(render::savePng(whole, render::Image(64, 64)));
    // Half the file keeps the PNG header but loses pixel data, so this picture fails later than
    // Splash.png and with a different cause.
    std::filesystem::resize_file(whole, std::filesystem::file_size(whole) / 2);
    std::filesystem::rename(whole, assets.file("Mainscreen_bg.png"));
    assets.write("main screen.mp3", "no sound in here");
    assets.write("Quillmoor.mp3", mp3Frames());
    assets.write("girl.json", "{\"skeleton\": ");
    assets.write("Z_fallingLeavesMap.plist", "<plist><dict><key>maxParticles</key>");
}

std::vector<std::string> reportsIn(const std::vector<std::string>& lines, bool stamped) {
    // The whole line has to match, and the first group leaves out the time: "0.500 missing
    // hart.json" becomes "missing hart.json". Trace and log can then be compared directly.
    const std::regex report(stamped ? R"(\d+\.\d{3} ((missing|malformed) .*))"
                                    : R"(((missing|malformed) .*))");
    std::vector<std::string> reports;
    std::smatch match;
    for (const std::string& line : lines) {
        if (std::regex_match(line, match, report)) reports.push_back(match[1]);
    }
    return reports;
}

// Each file is reported once, with its cause, in the same words in the trace and in the log:
// pictures (also damaged ones that are never drawn), sounds (with no sound device), skeletons
// and particle files alike.
TEST(RunnerProgram, EachBadOrMissingFileIsReportedOnceAndAlikeInTraceAndLog) {
    TempFolder folder("quill-program-reports");
    TempFolder assets("quill-program-report-assets");
    writeTitleAssets(assets);
    const std::string command = std::string("'") + QUILL_RUNNER_PROGRAM +
                                "' --headless --seconds 3 --assets '" + assets.file("") +
                                "' --writable '" + folder.file("w") + "' --trace '" +
                                folder.file("trace.txt") + "'";
    int status = 0;
    runProgram(command + " --verbose 2> '" + folder.file("log.txt") + "'", status);
    ASSERT_EQ(status, 0);
    const auto traced = reportsIn(readLines(folder.file("trace.txt")), true);
    const auto logged = reportsIn(readLines(folder.file("log.txt")), false);
    // Compares order and repeats as well as wording.
    EXPECT_EQ(traced, logged);

    // Cuts off the first word only, so names with spaces such as "main screen.mp3" stay whole.
    // What remains must be the bare name or the name followed by " (", which keeps a longer name
    // with the same beginning from matching.
    auto reportOf = [&traced](const std::string& file) {
        std::vector<std::string> found;
        for (const std::string& line : traced) {
            const std::size_t space = line.find(' ');
            const std::string rest = line.substr(space + 1);
            if (rest == file || rest.rfind(file + " (", 0) == 0) found.push_back(line);
        }
        return found;
    };
    const std::pair<const char*, const char*> expected[] = {
        {"Splash.png", "malformed Splash.png (not a readable PNG image)"},
        {"Mainscreen_bg.png", "malformed Mainscreen_bg.png (PNG pixels could not be decoded)"},
        {"main screen.mp3", "malformed main screen.mp3 (not a WAV, MP3, Ogg or FLAC sound)"},
        {"Mainscreen_playbtn.png", "missing Mainscreen_playbtn.png"},
        {"hart.json", "missing hart.json"},
    };
    for (const auto& [file, line] : expected) {
        // Comparing with a list of one checks the wording and that there was no second report.
        EXPECT_EQ(reportOf(file), std::vector<std::string>{line}) << file;
    }
    // The one well-formed file, which must not be reported at all.
    EXPECT_TRUE(reportOf("Quillmoor.mp3").empty());
    for (const char* file : {"girl.json", "Z_fallingLeavesMap.plist"}) {
        const auto found = reportOf(file);
        // Guards found[0] below. The cause in brackets is left open for these two; only its
        // presence is checked.
        ASSERT_EQ(found.size(), 1u) << file;
        EXPECT_EQ(found[0].rfind(std::string("malformed ") + file + " (", 0), 0u) << found[0];
    }

    // Quiet, the same run sums the reports up in one line.
    runProgram(command + " 2> '" + folder.file("quiet.txt") + "'", status);
    ASSERT_EQ(status, 0);
    // Every report begins with "missing" or "malformed", so what is not counted here is malformed.
    const long missing = std::count_if(traced.begin(), traced.end(), [](const std::string& line) {
        return line.rfind("missing ", 0) == 0;
    });
    EXPECT_EQ(
        readLines(folder.file("quiet.txt")),
        std::vector<std::string>{"quillmoor: placeholders stood in for " + std::to_string(missing) +
                                 " missing and " + std::to_string(traced.size() - missing) +
                                 " malformed asset files (--verbose lists them)"});
}

}  // namespace
