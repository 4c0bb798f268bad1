#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/runner.h"
#include "desktop_test_support.h"

namespace {

using desktop_test::readLines;
using desktop_test::runProgram;
using desktop_test::TempFolder;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> sceneNames(const std::vector<std::string>& trace) {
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
    const std::regex summary(
        R"(quillmoor: placeholders stood in for \d+ missing asset files \(--verbose lists them\))");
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
        for (const std::string& line : log) {
            EXPECT_EQ(line.find("AppActivity"), std::string::npos) << line;
        }
        if (verbose) {
            EXPECT_TRUE(contains(log, "missing Splash.png"));
            EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
                return line.rfind("placeholder skeleton ", 0) == 0;
            }));
        } else {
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
    const std::regex traceLine(
        R"(\d+\.\d{3} (scene|music|effect|host|url|store|file|missing|malformed) \S.*)");
    for (const std::string& line : trace) EXPECT_TRUE(std::regex_match(line, traceLine)) << line;

    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"SplashScreen", "Mainscreen"}));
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
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(
        trace.front().rfind("0.000 host AppActivity.call_multilang (Ljava/lang/String;)V ", 0), 0u);
}

struct Playthrough {
    const char* script;
    const char* levelClass;
    const char* closingVoice;
};

// Each script plays from the title to the level's well-done popup on placeholder art.
TEST(RunnerProgram, ScriptsPlayLevelsFromTheTitleToTheirWellDonePopup) {
    const Playthrough playthroughs[] = {
        {"level1.txt", "Bffpartynight",
         "Great!! Zavuzi told her crush to her best friends and they adviced to get in touch with "
         "Zadovo.mp3"},
        {"level2.txt", "Mobileconversation",
         "Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.mp3"},
        {"level5.txt", "OutsideTheaterTalk",
         "Oh No!! Zavuzi proposed Zadovo but Zadovo refused the proposal.mp3"},
        {"level6.txt", "chatting_view",
         "Wow!! Zadovo finds a way to convience Zavuzi for the dinner.mp3"},
    };
    for (const Playthrough& play : playthroughs) {
        SCOPED_TRACE(play.script);
        TempFolder folder("quill-playthrough");
        std::ostringstream out;
        std::ostringstream err;
        const int status = desktop::runnerMain(
            {"quillmoor", "--headless", "--writable", folder.file("w"), "--script",
             std::string(QUILL_PLAYTHROUGH_DIR) + "/" + play.script, "--trace", "-"},
            out, err);
        ASSERT_EQ(status, 0) << err.str();
        const auto trace = splitLines(out.str());
        EXPECT_EQ(sceneNames(trace),
                  (std::vector<std::string>{"SplashScreen", "Mainscreen", "LevelScreen",
                                            "LoadingScene", play.levelClass}));
        const std::string voice = " effect play \"" + std::string(play.closingVoice) + "\" id=";
        const auto closing = std::find_if(trace.begin(), trace.end(), [&](const std::string& l) {
            return l.find(voice) != std::string::npos;
        });
        ASSERT_NE(closing, trace.end()) << out.str();
        // The popup comes after the level's closing burst.
        EXPECT_TRUE(std::any_of(trace.begin(), closing, [](const std::string& line) {
            return line.find(" effect play \"PARTICLE.mp3\"") != std::string::npos;
        }));
    }
}

}  // namespace
