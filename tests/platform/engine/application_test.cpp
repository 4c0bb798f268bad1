/*
 * Checks that message boxes, opened pages and log lines are kept as records a test can read back,
 * and that resetEngine clears them all. The log is also bounded, dropping its oldest lines first.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace engine_test {
namespace {

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, MessageBoxesPagesAndLogLinesAreRecordedFromAnyThread) {
    std::thread host([] { engine::MessageBox("AdColony ad Available", "AdColony ad Available"); });
    // Joining first makes sure the box has been recorded before the check below reads the list.
    host.join();
    engine::Application::getInstance()->openURL("https://example.org/privacy");
    // The percent signs arrive as an argument, not as the format, so they must come out unchanged.
    const std::string hostText = "100% %s %d";
    engine::log("MoreAppBTNImgPath : %s", hostText.c_str());
    engine::log("%s,%f", "Idle", 1.5);

    ASSERT_EQ(engine::getMessageBoxes().size(), 1u);
    EXPECT_EQ(engine::getMessageBoxes()[0].title, "AdColony ad Available");
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              std::vector<std::string>{"https://example.org/privacy"});
    std::vector<std::string> lines = engine::getLogLines();
    // Only the last two lines are compared, so lines logged earlier do not matter.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "MoreAppBTNImgPath : 100% %s %d");
    EXPECT_EQ(lines.back(), "Idle,1.500000");

    engine::resetEngine();
    EXPECT_TRUE(engine::getMessageBoxes().empty());
    EXPECT_TRUE(engine::Application::getOpenedURLs().empty());
    EXPECT_TRUE(engine::getLogLines().empty());
}

TEST_F(ApplicationTest, TheLogKeepsItsLatestLinesWithinItsBound) {
    for (size_t i = 0; i < engine::kKeptLogLines * 3; ++i) engine::log("line %zu", i);
    const std::vector<std::string> lines = engine::getLogLines();
    EXPECT_EQ(lines.size(), engine::kKeptLogLines);
    EXPECT_EQ(lines.front(), "line " + std::to_string(engine::kKeptLogLines * 2));
    EXPECT_EQ(lines.back(), "line " + std::to_string(engine::kKeptLogLines * 3 - 1));
}

}  // namespace
}  // namespace engine_test
