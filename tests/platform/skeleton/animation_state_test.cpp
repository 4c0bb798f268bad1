/*
 * Plays made-up animations on the tracks of an AnimationState and checks which entry is current,
 * when queued entries take over, and what time each one reports. The fixture owns the animations
 * and steps the state in small frames, keeping its own clock so that tests can name moments in
 * seconds since the start. Most tests queue entries first and then walk through a timeline of
 * expectations. Others call update directly to try one long, zero-progress or invalid step.
 */
#include "platform/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace skeleton {
namespace {

class AnimationStateTest : public ::testing::Test {
  protected:
    // The returned reference stays valid when later calls grow the vector, because each animation
    // has its own heap allocation. Tests rely on this when they queue the same animation again
    // after creating others.
    const Animation& animation(const std::string& name, float duration) {
        animations_.push_back(std::make_unique<Animation>());
        animations_.back()->name = name;
        animations_.back()->duration = duration;
        return *animations_.back();
    }

    // Advances in frames of 1/60 s up to `until` seconds since the test began.
    void advanceTo(float until) {
        // The small margin stops rounding in the summed clock from adding a sliver of a step. The
        // last step is cut short to land on the target, and a target already passed does nothing.
        // Steps made by calling state_.update directly are not counted in now_.
        while (now_ + 1e-4f < until) {
            float step = std::min(1.0f / 60, until - now_);
            state_.update(step);
            now_ += step;
        }
    }

    // The track's current animation name, "" when the track has no entry.
    std::string currentName(int track = 0) const {
        const TrackEntry* entry = state_.getCurrent(track);
        return entry ? entry->getAnimationName() : "";
    }

    // One row of a timeline: queued is compared with hasNext() and complete with isComplete().
    struct Expect {
        float at;
        const char* name;
        bool queued;
        bool complete;
    };

    // Track 0's current entry at the given times, in order.
    void expectTimeline(std::initializer_list<Expect> expectations) {
        for (const Expect& e : expectations) {
            advanceTo(e.at);
            const TrackEntry* entry = state_.getCurrent(0);
            ASSERT_NE(entry, nullptr) << "at " << e.at;
            EXPECT_EQ(entry->getAnimationName(), e.name) << "at " << e.at;
            EXPECT_EQ(entry->hasNext(), e.queued) << "at " << e.at;
            EXPECT_EQ(entry->isComplete(), e.complete) << "at " << e.at;
        }
    }

    AnimationState state_;
    float now_ = 0;

  private:
    std::vector<std::unique_ptr<Animation>> animations_;
};

TEST_F(AnimationStateTest, NonLoopingEntryStaysCurrentAndHoldsItsLastFrame) {
    TrackEntry* entry = state_.setAnimation(0, animation("Laughing", 1.0f), false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getDuration(), 1.0f);
    EXPECT_FALSE(entry->getLoop());
    expectTimeline({{0.5f, "Laughing", false, false},
                    {1.01f, "Laughing", false, true},
                    {5.0f, "Laughing", false, true}});
    // The two clocks part at the end of the animation: the pose time stops at the duration, 1.0,
    // while the track time runs on to 5.0.
    EXPECT_FLOAT_EQ(state_.getCurrent(0)->getAnimationTime(), 1.0f);
    EXPECT_NEAR(state_.getCurrent(0)->getTrackTime(), 5.0f, 1e-3);
}

TEST_F(AnimationStateTest, LoopingEntryWrapsItsAnimationTime) {
    state_.setAnimation(0, animation("Idle", 2.0f), true);
    advanceTo(4.5f);
    // Two full cycles of 2 s fit in 4.5 s, which leaves 0.5.
    EXPECT_NEAR(state_.getCurrent(0)->getAnimationTime(), 0.5f, 1e-3);
    EXPECT_TRUE(state_.getCurrent(0)->getLoop());
}

TEST_F(AnimationStateTest, QueuedEntryStartsWhenTheOneBeforeEnds) {
    state_.setAnimation(0, animation("Left", 1.0f), false);
    state_.addAnimation(0, animation("Idle", 2.0f), true, 0);
    expectTimeline(
        {{0.5f, "Left", true, false}, {0.99f, "Left", true, false}, {1.2f, "Idle", false, false}});
    // The time by which the step passed the end of the first entry belongs to the next one: 1.2 -
    // 1.0 = 0.2.
    EXPECT_NEAR(state_.getCurrent(0)->getTrackTime(), 0.2f, 1e-3);
}

TEST_F(AnimationStateTest, QueuedBehindALoopWaitsForTheEndOfTheCycleInProgress) {
    state_.setAnimation(0, animation("Lipsing_1", 1.0f), true);
    advanceTo(2.5f);
    state_.addAnimation(0, animation("Idle", 3.0f), true, 0);
    // At 2.5 s the loop is in its third cycle, so the switch comes at 3.0. The loop already
    // reports complete at 2.95 because it has finished a cycle, not because it has stopped.
    expectTimeline({{2.95f, "Lipsing_1", true, true}, {3.1f, "Idle", false, false}});
    EXPECT_NEAR(state_.getCurrent(0)->getTrackTime(), 0.1f, 1e-3);
}

TEST_F(AnimationStateTest, QueuedChainEndsOnItsLoopWhichStaysCurrent) {
    // A laugh followed by the idle animations, the last of them looping.
    const Animation& idle = animation("Idle", 1.0f);
    state_.setAnimation(0, animation("Laughing", 1.5f), false);
    state_.addAnimation(0, idle, false, 0);
    state_.addAnimation(0, animation("Idle_EB", 0.5f), false, 0);
    state_.addAnimation(0, idle, true, 0);
    // The entries end at 1.5, 2.5 and 3.0, and the rows sit on either side of those moments. The
    // final loop first reports complete after its own first cycle, which ends at 4.0.
    expectTimeline({{1.4f, "Laughing", true, false},
                    {1.6f, "Idle", true, false},
                    {2.45f, "Idle", true, false},
                    {2.7f, "Idle_EB", true, false},
                    {3.1f, "Idle", false, false},
                    {9.5f, "Idle", false, true}});
    EXPECT_TRUE(state_.getCurrent(0)->getLoop());
    // The loop began at 3.0, so at 9.5 it has run 6.5 s and is halfway through a cycle.
    EXPECT_NEAR(state_.getCurrent(0)->getAnimationTime(), 0.5f, 2e-3);
}

TEST_F(AnimationStateTest, QueuedBehindAQueuedLoopWaitsForItsFirstCycle) {
    state_.setAnimation(0, animation("Tap", 0.5f), false);
    state_.addAnimation(0, animation("Lipsing_1", 1.0f), true, 0);
    state_.addAnimation(0, animation("Idle", 1.0f), true, 0);
    // The loop starts at 0.5 and is given one cycle, so the switch comes at 1.5. At 1.45 that
    // cycle is still running, hence not complete.
    expectTimeline({{0.45f, "Tap", true, false},
                    {1.45f, "Lipsing_1", true, false},
                    {1.55f, "Idle", false, false}});
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackStartsAtOnce) {
    TrackEntry* entry = state_.addAnimation(0, animation("Idle", 1.0f), true, 0);
    // With nothing to wait for, the entry that was added is itself the current one, not something
    // queued behind an empty slot.
    EXPECT_EQ(state_.getCurrent(0), entry);
    EXPECT_FALSE(entry->hasNext());
    advanceTo(0.25f);
    EXPECT_NEAR(entry->getTrackTime(), 0.25f, 1e-3);
}

TEST_F(AnimationStateTest, DelayCountsFromTheEndOfTheEntryBefore) {
    state_.setAnimation(0, animation("Left", 1.0f), false);
    state_.addAnimation(0, animation("Right", 1.0f), false, 0.5f);
    // The first entry ends at 1.0 and the delay adds 0.5, so the switch comes at 1.5. In between,
    // the finished entry stays current and reports complete.
    expectTimeline({{1.4f, "Left", true, true}, {1.6f, "Right", false, false}});

    // On an empty track the entry is current at once and waits there.
    TrackEntry* waiting = state_.addAnimation(1, animation("Blink", 1.0f), false, 0.5f);
    // The wait shows up as a negative track time, so code reading the current entry must not
    // assume that its time starts at zero.
    EXPECT_LT(waiting->getTrackTime(), 0);
    EXPECT_FALSE(waiting->isComplete());
}

TEST_F(AnimationStateTest, QueueOfElevenPlaysThenIdle) {
    const Animation& lips = animation("Lipsing", 0.4f);
    state_.setAnimation(0, lips, false);
    for (int i = 0; i < 10; ++i) {
        state_.addAnimation(0, lips, false, 0);
    }
    state_.addAnimation(0, animation("Idle", 1.0f), true, 0);

    int plays = 1;
    const TrackEntry* seen = state_.getCurrent(0);
    // Eleven plays of 0.4 s end at 4.4, so stopping at 4.3 keeps the loop clear of the switch to
    // the idle entry. The last play starts at 4.0 and is therefore counted.
    while (now_ < 4.3f) {
        advanceTo(now_ + 1.0f / 60);
        // Entries are told apart by address, since all eleven plays carry the same name and the
        // name alone would not show a change.
        if (state_.getCurrent(0) != seen) {
            seen = state_.getCurrent(0);
            plays += seen->getAnimationName() == "Lipsing" ? 1 : 0;
        }
        ASSERT_EQ(currentName(), "Lipsing") << "at " << now_;
        ASSERT_TRUE(state_.getCurrent(0)->hasNext());
    }
    EXPECT_EQ(plays, 11);
    advanceTo(4.5f);
    EXPECT_EQ(currentName(), "Idle");
    EXPECT_FALSE(state_.getCurrent(0)->hasNext());
    EXPECT_NEAR(state_.getCurrent(0)->getTrackTime(), 0.1f, 1e-3);
}

TEST_F(AnimationStateTest, OneLongStepRunsThroughTheWholeQueue) {
    const Animation& lips = animation("Lipsing", 0.4f);
    state_.setAnimation(0, lips, false);
    for (int i = 0; i < 10; ++i) {
        state_.addAnimation(0, lips, false, 0);
    }
    state_.addAnimation(0, animation("Idle", 1.0f), true, 0);
    state_.update(10.0f);
    EXPECT_EQ(currentName(), "Idle");
    // The eleven short entries use 11 x 0.4 = 4.4 of the 10 s, and the remaining 5.6 passes to the
    // loop in the same call. Track time is not wrapped, although the loop lasts only 1 s.
    EXPECT_NEAR(state_.getCurrent(0)->getTrackTime(), 5.6f, 1e-3);
}

TEST_F(AnimationStateTest, AddingBehindAnEndedEntryStartsOnTheNextStep) {
    state_.setAnimation(0, animation("Idle_EB", 1.0f), false);
    advanceTo(10.0f);
    state_.addAnimation(0, animation("Left", 1.0f), false, 0);
    EXPECT_TRUE(state_.getCurrent(0)->hasNext());
    state_.update(0.1f);
    EXPECT_EQ(currentName(), "Left");
    // The entry before ended at 1.0, but the nine seconds spent holding its last frame are not
    // passed on: the new entry gets only the step that started it.
    EXPECT_NEAR(state_.getCurrent(0)->getTrackTime(), 0.1f, 1e-4);
}

TEST_F(AnimationStateTest, SetReplacesTheEntryAndItsQueue) {
    state_.setAnimation(0, animation("Left", 1.0f), false);
    state_.addAnimation(0, animation("Right", 1.0f), false, 0);
    advanceTo(0.5f);
    state_.setAnimation(0, animation("Laughing", 2.0f), false);
    // The new entry takes over without an update, its time starts at exactly zero, and the entry
    // that was queued behind the old one is gone.
    EXPECT_EQ(currentName(), "Laughing");
    EXPECT_FALSE(state_.getCurrent(0)->hasNext());
    EXPECT_EQ(state_.getCurrent(0)->getTrackTime(), 0);
}

TEST_F(AnimationStateTest, ClearEmptiesOneTrackOrAll) {
    state_.setAnimation(0, animation("Idle", 1.0f), true);
    state_.setAnimation(1, animation("Lipsing_1", 1.0f), true);
    state_.clearTrack(1);
    EXPECT_EQ(currentName(0), "Idle");
    EXPECT_EQ(state_.getCurrent(1), nullptr);
    state_.clearTrack(7);  // never used: nothing happens
    state_.clearTracks();
    EXPECT_EQ(state_.getCurrent(0), nullptr);
    // A negative track number is answered like an empty track, and updating with every track empty
    // has to do nothing.
    EXPECT_EQ(state_.getCurrent(-1), nullptr);
    state_.update(1.0f);
    EXPECT_EQ(state_.getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, StepsThatAreNotForwardAndFiniteLeaveTimeAlone) {
    state_.setAnimation(0, animation("Idle", 1.0f), true);
    state_.update(0.25f);
    // All three steps act on the same state, so an accepted one would also spoil the checks after
    // it. A NaN let into the clock would stay there, because every later sum would be NaN too.
    for (float step :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        state_.update(step);
        EXPECT_FLOAT_EQ(state_.getCurrent(0)->getTrackTime(), 0.25f) << step;
    }
}

TEST_F(AnimationStateTest, TracksRunIndependently) {
    state_.setAnimation(0, animation("Left", 1.0f), false);
    state_.addAnimation(0, animation("Idle", 1.0f), true, 0);
    state_.setAnimation(1, animation("Lipsing_1", 0.3f), true);
    advanceTo(1.6f);
    EXPECT_EQ(currentName(0), "Idle");
    EXPECT_EQ(currentName(1), "Lipsing_1");
    // Five cycles of 0.3 s take 1.5 of the 1.6 s, which leaves 0.1, and the change of entry on
    // track 0 at 1.0 does not disturb it.
    EXPECT_NEAR(state_.getCurrent(1)->getAnimationTime(), 0.1f, 1e-3);
}

}  // namespace
}  // namespace skeleton
