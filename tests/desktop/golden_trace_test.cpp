/*
 * Plays each script in the playthrough folder through the real runner program and compares its
 * trace, byte for byte, with the .trace file beside the script. Each script is played twice in
 * separate processes: comparing the two runs shows up chance in the game, and comparing the first
 * with the committed trace shows up changed behaviour.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/runner.h"
#include "desktop_test_support.h"

namespace {

using desktop_test::TempFolder;

std::string readWhole(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so a run that left no trace fails in
    // the comparison.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where the two traces part, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string left;
    std::string right;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(a, left));
        const bool moreRight = static_cast<bool>(std::getline(b, right));
        if (!moreLeft && !moreRight) return "no difference";
        if (!moreLeft || !moreRight || left != right) {
            return "line " + std::to_string(line) + ":\n  golden: " + (moreLeft ? left : "(end)") +
                   "\n  played: " + (moreRight ? right : "(end)");
        }
    }
}

std::vector<std::filesystem::path> playthroughScripts() {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(QUILL_PLAYTHROUGH_DIR)) {
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting makes the tests run and fail in the
    // same one everywhere.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// What scripts/record-playthroughs does, for one script.
std::string playAtSeedZero(const std::filesystem::path& script, const TempFolder& folder,
                           const std::string& run) {
    const std::string trace = folder.file(run + ".trace");
    // Each run has its own writable folder, so nothing saved by the first can alter the second.
    const std::string command = std::string("'") + QUILL_RUNNER_PROGRAM +
                                "' --headless --seed 0 --writable '" + folder.file(run) +
                                "' --script '" + script.string() + "' --trace '" + trace +
                                "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // a string.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    return readWhole(trace);
}

// Every playthrough at seed 0 notices exactly what its committed trace says, run after run.
// After a change meant to alter one: scripts/record-playthroughs.
TEST(GoldenTrace, EveryPlaythroughMatchesItsCommittedTraceAndRepeatsExactly) {
    const auto scripts = playthroughScripts();
    // With no scripts the loop would check nothing and the test would pass.
    ASSERT_FALSE(scripts.empty());
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        std::filesystem::path golden = script;
        golden.replace_extension(".trace");
        ASSERT_TRUE(std::filesystem::exists(golden))
            << golden << " is missing: record it with scripts/record-playthroughs";
        TempFolder folder("quill-golden");
        const std::string first = playAtSeedZero(script, folder, "first");
        const std::string second = playAtSeedZero(script, folder, "second");
        EXPECT_EQ(first, second) << firstDifference(first, second);
        const std::string expected = readWhole(golden);
        EXPECT_EQ(expected, first)
            << firstDifference(expected, first) << "\n(meant? scripts/record-playthroughs)";
    }
}

}  // namespace
