/*
 * Prepares a level test and checks how a level ends. Setup writes the conversation art into the
 * temporary folder before the driver launches the app on it, and teardown ends the app while that
 * folder still exists. The ending checks find the popup by its tag on the level's layer.
 */
#include "level_fixture.h"

#include "state/globals.h"

namespace leveltest {

void LevelTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    levelscript::writeConversationFixtures(*fixtures_);
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

void LevelTest::TearDown() {
    driver_.reset();
}

std::string LevelTest::lastEffect() const {
    const auto effects = driver_->effectsPlayed();
    return effects.empty() ? "" : effects.back();
}

void LevelTest::expectWellDone(engine::Node* level, const std::string& closingVoice) {
    engine::Node* popup = level->getChildByTag(ExitPopupTag);
    // A failed ASSERT leaves this helper only; the calling test runs on unless it checks for the
    // failure.
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(dynamic_cast<ExitPopup*>(popup), nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    EXPECT_TRUE(IsWellDonePopup);
    EXPECT_EQ(played(closingVoice), 1);
}

void LevelTest::backToLevels(engine::Node* level) {
    auto* popup = dynamic_cast<ExitPopup*>(level->getChildByTag(ExitPopupTag));
    ASSERT_NE(popup, nullptr);
    tapNode(popup->levelsButton);
    EXPECT_TRUE(driver_->runUntil([this] { return driver_->layerClass() == "LevelScreen"; }, 3.0f));
    EXPECT_FALSE(IsWellDonePopup);
}

}  // namespace leveltest
