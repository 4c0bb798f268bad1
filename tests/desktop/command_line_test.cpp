/*
 * Checks the runner's command line at two levels: parseCommandLine for the values it stores, and
 * runnerMain for what a user reads, with string streams standing in for standard output and
 * standard error. Help belongs on the first stream with status 0. A mistake belongs on the second
 * with status 2 and must leave the first empty, so the two can be told apart by a calling script.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/runner.h"
#include "desktop/runner_options.h"

namespace {

using desktop::parseCommandLine;

TEST(CommandLine, ReadsEveryOptionInOrder) {
    // The first element is the program's name, as in argv. --assets comes twice because the roots
    // add up in the order given: a second one does not replace the first.
    const auto line =
        parseCommandLine({"quillmoor",  "--assets",   "a",         "--assets",     "b",
                          "--writable", "w",          "--seed",    "42",           "--scale",
                          "0.5",        "--headless", "--seconds", "2.5",          "--script",
                          "s.txt",      "--trace",    "-",         "--screenshot", "shot.png"});
    // Stops here on a failed parse, since the next line dereferences the options.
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

TEST(CommandLine, HelpListsTheKeysAndTheScriptsFrameAndFingers) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(desktop::runnerMain({"quillmoor", "--help"}, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // Each phrase is looked for on its own, so the help may be reworded or reordered around them.
    for (const char* mentions :
         {"usage: quillmoor", "--headless", "--verbose", "Escape", "quits", "768 x 1024",
          "y upwards", "down X Y [F]", ".local/share/quillmoor"}) {
        EXPECT_NE(out.str().find(mentions), std::string::npos) << mentions;
    }
}

TEST(CommandLine, AMistakeIsOneLineAndAPointerToHelp) {
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // In the third case -3 has to be taken as the seed's value and refused as a number, not read
    // as another option.
    const Case cases[] = {
        {{"quillmoor", "--bogus"}, "unknown option '--bogus'"},
        {{"quillmoor", "--seed"}, "--seed needs a value"},
        {{"quillmoor", "--seed", "-3"}, "whole number"},
        {{"quillmoor", "--scale", "0"}, "--scale"},
        // Would round to a window of no pixels.
        {{"quillmoor", "--scale", "1e-300"}, "--scale needs a number from 0.01 to 8"},
        {{"quillmoor", "--scale", "9"}, "--scale"},
        {{"quillmoor", "--seconds", "soon"}, "--seconds"},
        // Would stop before the first frame.
        {{"quillmoor", "--headless"}, "--headless needs --script FILE or --seconds S"},
        {{"quillmoor", "--headless", "--seconds", "0"}, "--headless needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(desktop::runnerMain(c.arguments, out, err), 2);
        EXPECT_EQ(out.str(), "");
        const std::string text = err.str();
        const std::size_t firstEnd = text.find('\n');
        // Without a newline firstEnd would be npos, and firstEnd + 1 would wrap to 0 below.
        ASSERT_NE(firstEnd, std::string::npos) << text;
        EXPECT_NE(text.substr(0, firstEnd).find(c.mentions), std::string::npos) << text;
        // Equality, not a search: nothing may follow the pointer to help.
        EXPECT_EQ(text.substr(firstEnd + 1), "quillmoor: --help lists the options\n");
    }
}

}  // namespace
