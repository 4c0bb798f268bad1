/*
 * Tests the spoken part of level 1 and the girls' idle movements. Most dialogue tests jump
 * straight to a line with openAtLine, then follow the bubble, the typed text, the voice and the
 * mouth as time passes or the next button is tapped. The mouth plays on skeleton track 1 and the
 * body on track 0, so lips and glances are read separately. Timed checks leave a few frames on
 * either side of the moment they test.
 */
#include "level_fixture.h"
#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/scripts.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

namespace leveltest {
namespace {

class PajamaPartyDialogueTest : public LevelTest {
  protected:
    // Level 1 after its story, with the line of `step` just started (the snack game skipped).
    Bffpartynight* openAtLine(int step) {
        level = open<Bffpartynight>(1);
        levelscript::skipStory(*driver_, level);
        level->ViewStep = step;
        levelscript::dialogueOf(level).stepByStep();
        return level;
    }
    // Speakers and girls are numbered from 1 in these helpers, while the arrays behind them start
    // at 0.
    std::string text(int speaker) const {
        return levelscript::dialogueOf(level)
            .bubbles[static_cast<size_t>(speaker - 1)]
            .label->getString();
    }
    std::string mouth(int girl) const {
        skeleton::TrackEntry* entry = level->girls[static_cast<size_t>(girl - 1)]->getCurrent(1);
        return entry == nullptr ? "" : entry->getAnimationName();
    }
    // What a girl's body does once the moves before it are over: the last entry queued.
    std::string lastQueued(int girl) const {
        skeleton::TrackEntry* entry = level->girls[static_cast<size_t>(girl - 1)]->getCurrent(0);
        while (entry != nullptr && entry->hasNext()) entry = entry->getNext();
        return entry == nullptr ? "" : entry->getAnimationName();
    }
    // Counts the logged requests to stop all effects. Tests compare the count before and after an
    // action, since opening the level may have logged some already.
    int stopAlls() const {
        int count = 0;
        for (const auto& sound : driver_->sounds()) count += sound.kind == "stopAllEffects";
        return count;
    }

    Bffpartynight* level = nullptr;
};

TEST_F(PajamaPartyDialogueTest, ALineMovesOnlyTheSpeakersMouthForItsLipSyncTime) {
    openAtLine(7);  // Rade: "Okay then start.", 1.38 s
    EXPECT_TRUE(levelscript::dialogueOf(level).bubbles[2].bubble->isVisible());
    EXPECT_FALSE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible());
    EXPECT_EQ(mouth(3), "Lipsing_1");
    EXPECT_EQ(mouth(1), "Idle");
    EXPECT_EQ(mouth(2), "Idle");
    EXPECT_TRUE(level->girls[2]->getCurrent(1)->getLoop());
    EXPECT_FALSE(level->girls[2]->getCurrent(1)->hasNext());
    // Two frames past the 1.38 s, the idle must be queued behind the lip animation. Before that
    // nothing is queued, which is what keeps the loop talking.
    driver_->advance(1.38f + 2 * Frame);
    ASSERT_TRUE(level->girls[2]->getCurrent(1)->hasNext());
    EXPECT_EQ(level->girls[2]->getCurrent(1)->getNext()->getAnimationName(), "Idle");
    EXPECT_EQ(level->ViewStep, 8);
}

TEST_F(PajamaPartyDialogueTest, NextWhileTypingCutsTheVoiceAndTheTextAndStartsTheNextLine) {
    const auto lines = pajamaPartyLines();
    openAtLine(10);
    driver_->advance(0.5f);
    const std::string cut = text(1);
    ASSERT_FALSE(cut.empty());
    // Steps 5 and 6 have no line, so from step 7 on the index is the step less 2: step 10 is
    // lines[8], and the taps below lead to lines[9] and lines[10]. The text must still be
    // incomplete here, or the tap would not be cutting anything.
    ASSERT_LT(cut.size(), lines[8].text.size());
    const int stops = stopAlls();
    tapNode(level->nextButton);
    EXPECT_EQ(stopAlls(), stops + 1);
    EXPECT_EQ(played(lines[9].voice), 1);
    EXPECT_TRUE(levelscript::dialogueOf(level).bubbles[2].bubble->isVisible());
    EXPECT_FALSE(levelscript::dialogueOf(level).bubbles[0].bubble->isVisible());
    EXPECT_EQ(mouth(3), "Lipsing_1");
    // One letter is typed every 0.05 s, so the new bubble shows its first letter. The old bubble
    // is hidden by now but keeps its text, which shows whether its typing really stopped.
    driver_->advance(0.05f + Frame);
    EXPECT_EQ(text(1), cut) << "the cut line stops where it was";
    EXPECT_EQ(text(3), "I");

    tapNode(level->nextButton);
    EXPECT_EQ(played(lines[10].voice), 0) << "the next half second ignores taps";
    driver_->advance(0.5f);
    tapNode(level->nextButton);
    EXPECT_EQ(played(lines[10].voice), 1);
}

// The tap that opens the panel cuts Zavuzi's greeting short; her lips stop with her voice
// instead of talking on silently through the snack game.
TEST_F(PajamaPartyDialogueTest, TheTapThatOpensThePanelClosesZavuzisLips) {
    level = open<Bffpartynight>(1);
    levelscript::skipStory(*driver_, level);
    driver_->advance(5.0f);  // typed after 4.6 s; her 8 s of lips are not over
    ASSERT_EQ(mouth(1), "Lipsing_1");
    tapNode(level->nextButton);
    ASSERT_TRUE(level->panel->isVisible());
    // Runs well past the 8 s of lip movement, so lips that were left going or started again later
    // would be caught as well.
    driver_->advance(10.0f);
    for (int girl = 1; girl <= 3; ++girl) EXPECT_EQ(mouth(girl), "Idle") << girl;
}

TEST_F(PajamaPartyDialogueTest, TheLastLineParksTheButtonAndEndsTheLevelOnItsOwn) {
    openAtLine(13);
    EXPECT_EQ(level->nextButton->getPosition(), ParkedPosition);
    EXPECT_EQ(level->ViewStep, 13) << "level 1 stays on its last step";
    const int taps = played("Tap Button.mp3");
    // Taps the place where the button stood before it was parked. No tap sound may follow, since
    // the level now ends by its own timer.
    tapIn(level, {705.47f, 315.0f});
    EXPECT_EQ(played("Tap Button.mp3"), taps);
    // Stops three frames before the 4.1 s mark, where the particles must still be silent. The six
    // frames further down then cross it.
    driver_->advance(4.0f + 0.1f - 3 * Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    ASSERT_NE(level->particleLayer, nullptr);
    EXPECT_EQ(level->particleLayer->getLocalZOrder(), 1000);
    driver_->advance(6 * Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    driver_->advance(1.9f);
    engine::Node* popup = level->getChildByTag(ExitPopupTag);
    ASSERT_NE(popup, nullptr);
    // The popup has the same order as the particle layer, above siblings with a lower one.
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
}

TEST_F(PajamaPartyDialogueTest, TheGirlsGlanceAroundFromTheFirstFrame) {
    level = open<Bffpartynight>(1);
    for (skeleton::SkeletonAnimation* girl : level->girls) {
        skeleton::TrackEntry* body = girl->getCurrent(0);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->hasNext()) << "a glance is queued behind the idle";
    }
}

TEST_F(PajamaPartyDialogueTest, TheGlancesOfEachDrawAndTheIdlesTakeTurnsEveryOnePointThreeSeconds) {
    level = open<Bffpartynight>(1);
    // Both names serve as schedule keys. Each callback schedules the other, so seeing one key
    // scheduled tells which of the two has just run.
    constexpr const char* Glances = "Idle_eyeblink_animation";
    constexpr const char* Idles = "Idle_animation";
    // Catch the moment the idles are queued; glances come 1.3 s later, idles 1.3 s after that.
    ASSERT_TRUE(driver_->runUntil([this] { return level->isScheduled(Idles); }, 2.0f));
    ASSERT_TRUE(driver_->runUntil([this] { return level->isScheduled(Glances); }, 2.0f));
    EXPECT_EQ(lastQueued(1), "Idle");
    EXPECT_EQ(lastQueued(2), "Idle_EB");
    EXPECT_EQ(lastQueued(3), "Idle");
    driver_->advance(1.3f - 3 * Frame);
    EXPECT_EQ(lastQueued(1), "Idle");
    driver_->advance(4 * Frame);
    EXPECT_TRUE(lastQueued(1) == "Left" || lastQueued(1) == "Right") << lastQueued(1);
    // Girl 2 can draw a plain idle here, so the check is just that her blinking idle is no longer
    // last. Girl 3 can draw that blinking idle herself and is left out.
    EXPECT_NE(lastQueued(2), "Idle_EB");
    driver_->advance(1.3f);
    EXPECT_EQ(lastQueued(2), "Idle_EB");

    // One row per draw from 0 to 3, one column per girl. The method is called directly below, so
    // each row is tested without waiting for chance.
    const std::vector<std::vector<std::string>> rows{{"Left", "Left", "Right"},
                                                     {"Right", "Idle", "Left"},
                                                     {"Right", "Idle", "Idle_EB"},
                                                     {"Left", "Left", "Right"}};
    for (long r = 0; r < 4; ++r) {
        SCOPED_TRACE("draw " + std::to_string(r));
        std::uint64_t seed = 1;
        // Looks for a seed whose first random number has r in its lowest two bits. That try uses
        // the number up, so the same seed is set again and the call below draws it afresh. For r =
        // 2, a first number ending in binary 10 ends the search.
        for (;; ++seed) {
            engine::setRandomSeed(seed);
            if ((engine::random() & 3) == r) break;
        }
        engine::setRandomSeed(seed);
        level->Idle_eyeblink_animation();
        for (int girl = 1; girl <= 3; ++girl) {
            EXPECT_EQ(lastQueued(girl), rows[static_cast<size_t>(r)][girl - 1]) << girl;
        }
    }
}

}  // namespace
}  // namespace leveltest
