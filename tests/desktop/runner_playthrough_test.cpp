/*
 * Checks the runner from the outside, by its exit status and by what it prints. Two tests start
 * the built program through a shell command that sends stderr to a log in a temporary folder, and
 * the third calls desktop::runnerMain in this process with string streams in place of the real
 * ones. Trace text is split into lines, and a regex picks the scene names out of them, so the
 * assertions compare whole lines, prefixes or the order of scenes. Every run is given a writable
 * path inside a TempFolder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/runner.h"
#include "desktop_test_support.h"
#include "shell/level_table.h"

namespace {

using desktop_test::readLines;
using desktop_test::runProgram;
using desktop_test::TempFolder;

// A newline at the end of the text adds no empty last entry, and empty text gives an empty vector.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole line has to be equal, so in a trace the time in front counts as well.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> sceneNames(const std::vector<std::string>& trace) {
    // regex_match has to cover the entire line, so "1.000 scene Mainscreen" yields "Mainscreen"
    // while effect, music and host lines are passed over. Names keep the order of the trace, and a
    // scene that is entered twice appears twice.
    const std::regex scene(R"(\d+\.\d{3} scene (\S+))");
    std::vector<std::string> names;
    std::smatch match;
    for (const std::string& line : trace) {
        if (std::regex_match(line, match, scene)) names.push_back(match[1]);
    }
    return names;
}

// Without --verbose the engine's log stays in the program: the missing files are summed up in
// one line; with it every report and skeleton note is printed.
TEST(RunnerProgram, PrintsOneLineOfMissingFilesUnlessVerboseAndNoHostCalls) {
    TempFolder folder("quill-program-quiet");
    // The number of files is left open, so adding or removing an asset does not break the test.
    const std::regex summary(
        R"(quillmoor: placeholders stood in for \d+ missing asset files \(--verbose lists them\))");
    // Both passes share one folder. The shell's "2>" empties log.txt at the start of each run, so
    // the verbose pass does not read the quiet pass's line.
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        int status = 0;
        const std::string stdoutText =
            runProgram(std::string("'") + QUILL_RUNNER_PROGRAM + "' --headless --seconds 3" +
                           (verbose ? " --verbose" : "") + " --writable '" + folder.file("w") +
                           "' 2> '" + folder.file("log.txt") + "'",
                       status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(stdoutText, "");
        const auto log = readLines(folder.file("log.txt"));
        // Host calls must stay out of the log in both modes, which is why this loop stands before
        // the branch.
        for (const std::string& line : log) {
            EXPECT_EQ(line.find("AppActivity"), std::string::npos) << line;
        }
        if (verbose) {
            EXPECT_TRUE(contains(log, "missing Splash.png"));
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
                return line.rfind("placeholder skeleton ", 0) == 0;
            }));
        } else {
            // An assertion that ends the test, because log[0] is read on the next line.
            ASSERT_EQ(log.size(), 1u);
            EXPECT_TRUE(std::regex_match(log[0], summary)) << log[0];
        }
    }
}

// The real program, as `scripts/play --headless --seconds 5 --trace -` starts it.
TEST(RunnerProgram, TracingToStdoutPrintsOnlyTheTraceOfTheSplashTheTitleAndItsHostCalls) {
    TempFolder folder("quill-program");
    int status = 0;
    const std::string stdoutText =
        runProgram(std::string("'") + QUILL_RUNNER_PROGRAM +
                       "' --headless --seconds 5 --trace - --writable '" + folder.file("w") +
                       "' 2> '" + folder.file("log.txt") + "'",
                   status);
    EXPECT_EQ(status, 0);
    const auto trace = splitLines(stdoutText);
    // Every line on stdout has to fit this pattern: seconds with three decimals, one of the listed
    // kinds, then some text. A stray print from anywhere in the program therefore fails the test.
    const std::regex traceLine(
        R"(\d+\.\d{3} (scene|music|effect|host|url|store|file|missing|malformed) \S.*)");
    for (const std::string& line : trace) EXPECT_TRUE(std::regex_match(line, traceLine)) << line;

    // Equality, not a search: in five seconds exactly these two scenes start, in this order.
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"SplashScreen", "Mainscreen"}));
    // Each line is looked up on its own, so the order of lines that share a time is not checked
    // here.
    for (const char* expected : {
             "0.000 scene SplashScreen",
             "0.000 host AppActivity.hideMore ()V",
             "1.000 scene Mainscreen",
             "1.000 host AppActivity.mainScreenFalse ()V",
             "2.000 effect play \"Quillmoor.mp3\" id=1 loop=0",
             "2.000 music play \"main screen.mp3\" loop=1",
             "2.500 host AppActivity.mainScreenTrue ()V",
             "2.500 host AppActivity.showMore ()V",
         }) {
        EXPECT_TRUE(contains(trace, expected)) << expected << "\n" << stdoutText;
    }
    // front() on an empty vector is undefined, so an empty trace has to stop the test first.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(
        trace.front().rfind("0.000 host AppActivity.call_multilang (Ljava/lang/String;)V ", 0), 0u);
}

// The level a playthrough script plays, from its name: "level7.txt" plays level 7.
int levelOfScript(const std::filesystem::path& script) {
    const std::string stem = script.stem().string();
    // The digits start after the five letters of "level", and atoi stops at the first character
    // that is not a digit: "level12" gives 12. A stem with another beginning, or with no digits,
    // gives 0.
    return stem.rfind("level", 0) == 0 ? std::atoi(stem.c_str() + 5) : 0;
}

// Each script plays from the title through the level screen and the loading screen into its
// level and on to the level's well-done popup (on placeholder art), which says the closing
// sentence of the level's row after the level's completion burst has sounded.
TEST(RunnerProgram, ScriptsPlayLevelsFromTheTitleToTheirWellDonePopup) {
    // The directory iterator promises no order, so the scripts may run in any sequence and none
    // may depend on another having run before it.
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(QUILL_PLAYTHROUGH_DIR)) {
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_FALSE(scripts.empty());
    for (const std::filesystem::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const LevelRow* row = levelRow(levelOfScript(script));
        // Has to come before the row is dereferenced below. A script whose name leads to no row,
        // or to a row without a closing sentence, ends the test here.
        ASSERT_TRUE(row != nullptr && row->closing.has_value());
        // Copied: a run puts the process back, the level table's rows included.
        const std::string closingVoice = row->closing->voice;
        TempFolder folder("quill-playthrough");
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            desktop::runnerMain({"quillmoor", "--headless", "--writable", folder.file("w"),
                                 "--script", script.string(), "--trace", "-"},
                                out, err);
        ASSERT_EQ(status, 0) << err.str();
        const auto trace = splitLines(out.str());
        const std::vector<std::string> scenes = sceneNames(trace);
        const std::vector<std::string> menus{"SplashScreen", "Mainscreen", "LevelScreen",
                                             "LoadingScene"};
        // More than four scenes means that something started after the loading screen; it also
        // guarantees that begin() + 4 below stays inside the vector.
        ASSERT_GT(scenes.size(), menus.size()) << out.str();
        EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 4), menus);
        // The quotes on both sides make the file name match in full, while the time in front and
        // the id behind it are left open.
        const std::string voice = " effect play \"" + closingVoice + "\" id=";
        const auto closing = std::find_if(trace.begin(), trace.end(), [&](const std::string& l) {
            return l.find(voice) != std::string::npos;
        });
        ASSERT_NE(closing, trace.end()) << out.str();
        EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
            return line.find(" effect play \"PARTICLE.mp3\"") != std::string::npos;
        }));
    }
}

}  // namespace
