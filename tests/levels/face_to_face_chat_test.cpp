/*
 * Runs the same checks on levels 5 and 6, whose talks are both reached through
 * levelscript::dialogueOf. Tables hold what differs between them: track, lip animation, line time,
 * lock and last step. Timed checks look shortly before and shortly after a limit, so an effect
 * that ends too early fails as well as one that ends too late.
 */
#include "level_fixture.h"
#include "levels/conversation/outside_theater_talk.h"
#include "levels/conversation/scripts.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace leveltest {
namespace {

class FaceToFaceChatTest : public LevelTest {
  protected:
    LevelView* openAfterSkip(int number) {
        driver_->openLevel(number);
        auto* level = dynamic_cast<LevelView*>(driver_->runningLayer());
        levelscript::skipStory(*driver_, level);
        return level;
    }
    // An empty track gives an empty name, so a comparison fails with a readable message instead of
    // reading through null.
    static std::string current(skeleton::SkeletonAnimation* skeleton, int track) {
        skeleton::TrackEntry* entry = skeleton->getCurrent(track);
        return entry == nullptr ? "" : entry->getAnimationName();
    }
};

TEST_F(FaceToFaceChatTest, LipsRunOnTheLevelsTrackForTheLinesTimeThenTheIdleReturns) {
    struct Case {
        int level;
        int track;
        std::string lips;
        float seconds;
    };
    for (const Case& c : {Case{5, 0, "Lipsing_G", 3.5f}, Case{6, 1, "Chat_boy", 1.0f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelView* level = openAfterSkip(c.level);
        skeleton::SkeletonAnimation* talker = levelscript::dialogueOf(level).skeletons[0];
        EXPECT_EQ(current(talker, c.track), c.lips);
        // Three frames short of the line's time the lips must still run; the four frames below end
        // one frame past it, 3.5 s plus a frame on level 5.
        driver_->advance(c.seconds - 3 * Frame);
        EXPECT_EQ(current(talker, c.track), c.lips);
        driver_->advance(4 * Frame);
        // Level 5's skip cancels its per-frame refill; the end of the lips refills once itself.
        EXPECT_EQ(current(talker, c.track), "Idle");
        ASSERT_TRUE(talker->getCurrent(c.track)->hasNext());
    }
}

TEST_F(FaceToFaceChatTest, TheNextButtonIsDeafForTheLevelsLockAfterATap) {
    struct Case {
        int level;
        float lock;
    };
    for (const Case& c : {Case{5, 1.0f}, Case{6, 0.5f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelView* level = openAfterSkip(c.level);
        const int firstStep = level->ViewStep;
        tapNode(levelscript::dialogueOf(level).nextButton);
        const int afterOne = level->ViewStep;
        EXPECT_NE(afterOne, firstStep);
        driver_->advance(c.lock - 3 * Frame);
        tapNode(levelscript::dialogueOf(level).nextButton);
        EXPECT_EQ(level->ViewStep, afterOne);
        // This tap counts although the ignored one was just four frames ago, so an ignored tap
        // must not start the lock again.
        driver_->advance(4 * Frame);
        tapNode(levelscript::dialogueOf(level).nextButton);
        EXPECT_NE(level->ViewStep, afterOne);
    }
}

TEST_F(FaceToFaceChatTest, NextDuringALongLineShowsTheFollowingLineFromItsFirstCharacter) {
    const auto lines = outsideTheaterLines();
    auto* level = dynamic_cast<OutsideTheaterTalk*>(openAfterSkip(5));
    // Setting the step and running it by hand jumps straight to a long line, without playing the
    // ten or so before it.
    level->ViewStep = 11;
    levelscript::dialogueOf(level).stepByStep();
    driver_->advance(2.0f);
    tapNode(level->nextButton);
    EXPECT_EQ(played(lines[9].voice), 1);
    driver_->advance(0.05f + Frame);
    // One character after one typing interval: a leftover of the interrupted line would show here
    // as extra or different text.
    EXPECT_EQ(levelscript::dialogueOf(level).bubbles[1].label->getString(), "W");
    EXPECT_EQ(current(level->chat, 0), "Lipsing_B");
}

TEST_F(FaceToFaceChatTest, NoTapStartsAStepAfterTheLastLine) {
    struct Case {
        int level;
        int lastStep;
    };
    for (const Case& c : {Case{5, 15}, Case{6, 16}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelView* level = openAfterSkip(c.level);
        level->ViewStep = c.lastStep;
        levelscript::dialogueOf(level).stepByStep();
        EXPECT_EQ(level->ViewStep, WaitStep);
        // The sound count runs from the start of the level, so the silent tap is proved by
        // comparing before and after.
        const int taps = played("Tap Button.mp3");
        tapIn(level, {719.0f, 751.0f});
        EXPECT_EQ(played("Tap Button.mp3"), taps);
    }
}

}  // namespace
}  // namespace leveltest
