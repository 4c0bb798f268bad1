/*
 * Checks when the spoken reminder for an inactive player is heard. Once armed it waits about 20.5
 * s and then repeats every 20 s; a touch stops it, and the end of the touch, or a move in one
 * mode, starts the count again. The tests step the clock to either side of each due time and count
 * the voices played.
 */
#include "state/globals.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class IdleReminderTest : public ToolkitTest {
  protected:
    // The options are set before the level is opened because they shape it while it is built. With
    // the story off, arm() starts the count right away.
    TestLevel* start(IdleReminder::ArmOn armOn = IdleReminder::ArmOn::TouchEnded) {
        testLevelOptions().withStory = false;
        testLevelOptions().profile.reminder = armOn;
        TestLevel* level = openTestLevel();
        level->reminder.arm();
        return level;
    }
    // Adds up the plays of all the listed voices, so the tests hold whichever one is picked.
    int reminders() const {
        int count = 0;
        for (const char* voice : IdleReminder::Voices) {
            count += played(voice);
        }
        return count;
    }
};

// The checks fall at 20.4, 20.6, 40.4 and 40.7 s, around due times of about 20.5 and 40.5 s.
TEST_F(IdleReminderTest, FirstReminderAfterAbout20_5SecondsThenEvery20) {
    start();
    driver_->advance(20.4f);
    EXPECT_EQ(reminders(), 0);
    driver_->advance(0.2f);
    EXPECT_EQ(reminders(), 1);
    driver_->advance(19.8f);
    EXPECT_EQ(reminders(), 1);
    driver_->advance(0.3f);
    EXPECT_EQ(reminders(), 2);
}

TEST_F(IdleReminderTest, HeldFingerKeepsItSilentUntilTheTouchEnds) {
    TestLevel* level = start();
    driver_->advance(5.0f);
    const engine::Vec2 point = level->convertToWorldSpace({400.0f, 600.0f});
    driver_->touchBegin(1, point);
    // Without the touch at 5 s, reminders would have come due several times in this minute. The
    // count after release starts from zero, so a full 20.5 s must pass again.
    driver_->advance(60.0f);
    EXPECT_EQ(reminders(), 0);
    driver_->touchEnd(1, point);
    driver_->advance(20.6f);
    EXPECT_EQ(reminders(), 1);
}

TEST_F(IdleReminderTest, Level13CountsAgainFromAMoveWithTheFingerStillDown) {
    TestLevel* level = start(IdleReminder::ArmOn::TouchMoved);
    driver_->touchBegin(1, level->convertToWorldSpace({400.0f, 600.0f}));
    driver_->touchMove(1, level->convertToWorldSpace({410.0f, 600.0f}));
    // No touch end is sent, so only the move can have armed the count.
    driver_->advance(20.6f);
    EXPECT_EQ(reminders(), 1);
}

TEST_F(IdleReminderTest, StaysSilentUnderTheWellDonePopupButKeepsItsSchedule) {
    TestLevel* level = start();
    IsWellDonePopup = true;
    // Covers two due times, at about 20.5 and 40.5 s. The flag mutes the voice without cancelling
    // the timer.
    driver_->advance(45.0f);
    EXPECT_EQ(reminders(), 0);
    EXPECT_TRUE(level->isScheduled("Idle_Vocal"));
}

TEST_F(IdleReminderTest, TouchBeginStopsTheVoiceAndBothTimers) {
    TestLevel* level = start();
    driver_->advance(20.6f);
    ASSERT_EQ(reminders(), 1);
    // The id is copied before the touch, so the last check asks about the voice that was playing,
    // whatever the touch does to the field.
    const unsigned voice = level->reminder.voiceId;
    driver_->touchBegin(1, level->convertToWorldSpace({400.0f, 600.0f}));
    EXPECT_FALSE(level->isScheduled("Idle_Vocal"));
    EXPECT_FALSE(level->isScheduled("Timer"));
    EXPECT_FLOAT_EQ(level->reminder.frameCounter, 0.0f);
    EXPECT_FALSE(audio::AudioEngine::getInstance()->isEffectPlaying(voice));
}

}  // namespace
}  // namespace toolkittest
