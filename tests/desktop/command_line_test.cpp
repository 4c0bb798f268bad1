#include <gtest/gtest.h>

#include <sstream>

#include "desktop/runner.h"
#include "desktop/runner_options.h"

namespace {

using desktop::parseCommandLine;

TEST(CommandLine, ReadsEveryOptionInOrder) {
    const auto line =
        parseCommandLine({"quillmoor",  "--assets",   "a",         "--assets",     "b",
                          "--writable", "w",          "--seed",    "42",           "--scale",
                          "0.5",        "--headless", "--seconds", "2.5",          "--script",
                          "s.txt",      "--trace",    "-",         "--screenshot", "shot.png"});
    ASSERT_TRUE(line.options);
    const auto& o = *line.options;
    EXPECT_EQ(o.assetRoots, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.writablePath, "w");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.scale, 0.5f);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.tracePath, "-");
    EXPECT_EQ(o.screenshotPath, "shot.png");
}

TEST(CommandLine, HelpAndMistakesSayWhatToDoWithTheRightStatus) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* mentions;
    };
    const Case cases[] = {
        {{"quillmoor", "--help"}, 0, "--headless"},
        {{"quillmoor", "--bogus"}, 2, "unknown option '--bogus'"},
        {{"quillmoor", "--seed"}, 2, "--seed needs a value"},
        {{"quillmoor", "--seed", "-3"}, 2, "whole number"},
        {{"quillmoor", "--scale", "0"}, 2, "--scale"},
        {{"quillmoor", "--seconds", "soon"}, 2, "--seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(desktop::runnerMain(c.arguments, out, err), c.status);
        const std::string printed = c.status == 0 ? out.str() : err.str();
        EXPECT_NE(printed.find(c.mentions), std::string::npos) << printed;
        EXPECT_NE(printed.find("usage: quillmoor"), std::string::npos);
    }
}

}  // namespace
