/*
 * Opens level 17 through the Driver and checks the review page by what can be observed: node
 * positions, sounds, opened web pages and the running layer. SetUp notes the game clock before it
 * opens the level, and sound times are measured against that reading through effectTime. The tests
 * then move the clock by hand with advance or runUntil, so each expectation holds for one moment
 * of the page.
 */
#include <gtest/gtest.h>

#include "levels/review/write_a_review.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "support/driver.h"
#include "support/fake_level.h"
#include "toolkit/setting_panel.h"

namespace {

using quilltest::Driver;

class ReviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start = engine::Director::getInstance()->getTotalTime();
        ASSERT_TRUE(driver.openLevel(17));
        page = driver.layerAs<WriteAReview>();
        ASSERT_NE(page, nullptr);
    }
    // Takes the first start of the file in the engine's log. If it never played, -1 comes back,
    // which lies outside the ranges the tests accept.
    double effectTime(const std::string& file) const {
        for (const auto& event : audio::AudioEngine::getInstance()->events()) {
            if (event.kind == audio::AudioEventKind::EffectPlay && event.file == file) {
                return event.time;
            }
        }
        return -1;
    }

    Driver driver;
    WriteAReview* page = nullptr;
    double start = 0;  // the page is built when the iris into it starts
};

TEST_F(ReviewTest, IsLevelSeventeenWithItsNextButtonParked) {
    EXPECT_EQ(replace_scene_value, 17);
    EXPECT_EQ(page->settingPanel->getLocalZOrder(), 101);
    EXPECT_EQ(page->settingPanel->nextButton->getPosition(), ParkedPosition);
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    EXPECT_EQ(page->text->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    driver.advance(2.0f);
    driver.backKey();
    driver.advance(1.5f);
    EXPECT_EQ(driver.layerAs<WriteAReview>(), page);
}

TEST_F(ReviewTest, ReviewButtonCutsTheVoiceOpensTheStoreAndTheSecondPartStillComesOnTime) {
    driver.advance(0.5f);
    EXPECT_NEAR(effectTime("popup_1.mp3") - start, 0.2, 0.034);
    driver.clearSounds();
    driver.tap(driver.worldCentre(page->reviewButton));
    ASSERT_FALSE(driver.sounds().empty());
    EXPECT_EQ(driver.sounds().front().kind, "stopAllEffects");
    EXPECT_EQ(driver.webPagesOpened(), std::vector<std::string>{WriteAReview::StorePageUrl});
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 0);
    driver.advance(0.07f);
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 1);
    // The steps add up to 0.5 + 0.07 + 4.2 = 4.77 s; the rest of the 5.13 passes inside openLevel,
    // after start was read.
    driver.advance(4.2f);
    EXPECT_NEAR(effectTime("popup_2.mp3") - start, 5.13, 0.034);
}

TEST_F(ReviewTest, PreviousLeadsToLevelSixteen) {
    // Must come before the tap, so that the way back ends in a FakeLevel the test can recognise.
    quilltest::registerFakeLevels({16});
    driver.tap(driver.worldCentre(page->settingPanel->previousButton));
    EXPECT_TRUE(driver.runUntil(
        [this] { return driver.layerAs<quilltest::FakeLevel>() != nullptr; }, 2.0f));
    EXPECT_EQ(driver.layerAs<quilltest::FakeLevel>()->level, 16);
}

}  // namespace
