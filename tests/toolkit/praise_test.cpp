/*
 * Checks how Appreciation() draws a voice from a table and how a guard limits how often it speaks.
 * start() must come first in a test, since it hands the table to the fixture's Praise and puts its
 * guard node on a stage. Where the outcome of a draw matters, the test finds a fitting seed with
 * seedDrawing() and sets it right before the call, because the random generator is shared.
 */
#include "toolkit/praise.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

PraiseTable table(std::vector<std::string> voices, float guardSeconds) {
    PraiseTable praise;
    praise.voices = std::move(voices);
    praise.guardSeconds = guardSeconds;
    return praise;
}

const std::vector<std::string> TenVoices = {
    "amazing.mp3", "awesome.mp3", "beautiful.mp3",  "fantatic.mp3",       "good one.mp3",
    "lovely.mp3",  "unique.mp3",  "super cool.mp3", "that's perfect.mp3", "stylish.mp3"};

class PraiseTest : public ToolkitTest {
  protected:
    Praise& start(PraiseTable praiseTable) {
        engine::Layer* stage = openStage();
        praise_.table = std::move(praiseTable);
        praise_.guard = engine::Node::create();
        stage->addChild(praise_.guard);
        return praise_;
    }
    // Counts the effects started in the whole event log, so tests compare it with a value taken
    // before the first call.
    int praised() const {
        int count = 0;
        for (const audio::AudioEvent& event : audioEvents()) {
            count += event.kind == audio::AudioEventKind::EffectPlay ? 1 : 0;
        }
        return count;
    }
    // A seed whose first draw, modulo n, gives `value`.
    static std::uint64_t seedDrawing(long n, long value) {
        // Tries seeds from 1 upwards without a limit, so value must lie in 0 to n - 1 or the loop
        // does not end. The search itself uses up a draw, which is why callers seed again with the
        // result.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::setRandomSeed(seed);
            if (engine::random() % n == value) {
                return seed;
            }
        }
    }
    Praise praise_;
};

TEST_F(PraiseTest, GuardDropsASecondMoveWithinItsTime) {
    Praise& praise = start(table(TenVoices, 5.0f));
    const int before = praised();
    praise.Appreciation();
    driver_->advance(1.0f);
    praise.Appreciation();
    EXPECT_EQ(praised(), before + 1);
    // This call comes 5.1 s after the first. Had the dropped call at 1.0 s restarted the guard, it
    // would last until 6.0 s and the count would stay at one.
    driver_->advance(4.1f);
    praise.Appreciation();
    EXPECT_EQ(praised(), before + 2);
}

TEST_F(PraiseTest, SilentDrawStillArmsTheGuard) {
    // Only index 0 gets a voice, so a draw of 9 lands on an entry that plays nothing.
    std::vector<std::string> voices(15);
    voices[0] = "Boy_Awesome job.mp3";
    Praise& praise = start(table(voices, 3.0f));
    const int before = praised();
    engine::setRandomSeed(seedDrawing(15, 9));
    praise.Appreciation();
    EXPECT_EQ(praised(), before);
    driver_->advance(1.0f);
    // This draw would say "Boy_Awesome job.mp3", but the guard is still armed.
    engine::setRandomSeed(seedDrawing(15, 0));
    praise.Appreciation();
    EXPECT_EQ(praised(), before);
    // 1.0 + 2.1 = 3.1 s have now passed since the silent draw, just over the 3 s guard it armed.
    driver_->advance(2.1f);
    engine::setRandomSeed(seedDrawing(15, 0));
    praise.Appreciation();
    EXPECT_EQ(played("Boy_Awesome job.mp3"), 1);
}

TEST_F(PraiseTest, ChanceTestLetsOnlyOddDrawsThrough) {
    PraiseTable odd = table({"great job.mp3", "brilliant.mp3"}, 3.0f);
    odd.oddChanceOnly = true;
    Praise& praise = start(odd);
    const int before = praised();
    engine::setRandomSeed(seedDrawing(2, 0));
    praise.Appreciation();
    EXPECT_EQ(praised(), before);
    // Unlike a silent draw, a failed chance leaves the guard unarmed, so the next call may speak
    // without any wait.
    EXPECT_EQ(praise.guard->getNumberOfRunningActions(), 0u);
    engine::setRandomSeed(seedDrawing(2, 1));
    praise.Appreciation();
    EXPECT_EQ(praised(), before + 1);
}

// The flag guard: a call finding the flag clear only arms it after the wait; the next call after
// the wait praises and clears it again, so at most every second call praises.
TEST_F(PraiseTest, ReadyFlagGuardPraisesOnlyACallAfterAnArmingWait) {
    PraiseTable flag = table({"wow.mp3"}, 5.0f);
    flag.guard = PraiseTable::Guard::ReadyFlag;
    Praise& praise = start(flag);
    praise.Appreciation();
    EXPECT_EQ(played("wow.mp3"), 0) << "the first call only arms";
    // The calls at 0 s and 4.9 s start waits that end at 5.0 s and 9.9 s. The flag is therefore
    // set at 5.1 s, cleared by the praise there, and set again by the time of the last call at
    // 10.2 s.
    driver_->advance(4.9f);
    praise.Appreciation();
    EXPECT_EQ(played("wow.mp3"), 0) << "still waiting: this call starts a wait of its own";
    driver_->advance(0.2f);
    praise.Appreciation();
    EXPECT_EQ(played("wow.mp3"), 1);
    praise.Appreciation();
    EXPECT_EQ(played("wow.mp3"), 1) << "the praise cleared the flag";
    driver_->advance(5.1f);
    praise.Appreciation();
    EXPECT_EQ(played("wow.mp3"), 2) << "the second wait set it again";
}

TEST_F(PraiseTest, StoppingAllEffectsBeforeTheDrawCutsOtherVoicesEvenOnASilentDraw) {
    PraiseTable loud = table({"great job.mp3", ""}, 6.0f);
    loud.stopsAllEffectsBeforeDraw = true;
    Praise& praise = start(loud);
    engine::setRandomSeed(seedDrawing(2, 1));
    const int stops = stopAllCount();
    praise.Appreciation();
    EXPECT_EQ(stopAllCount(), stops + 1);
    EXPECT_EQ(played("great job.mp3"), 0);
    // No time has passed, so this call falls within the 6 s guard that the silent draw armed.
    praise.Appreciation();
    EXPECT_EQ(stopAllCount(), stops + 1) << "a call the guard drops stops nothing";
}

}  // namespace
}  // namespace toolkittest
