/*
 * Closures write their label and the current frame number to a log, which turns the timing of
 * composite actions into strings that can be compared. run() drives one action and keeps the frame
 * counter that the closures read, while tests that step by hand set the counter themselves. The
 * cases cover members of zero length, several members ending inside one frame, repeats, easing,
 * very long repeats and very long frames.
 */
#include <functional>
#include <string>

#include "actions_test_support.h"

namespace {

using namespace engine;
using actions_test::ActionsTest;
using actions_test::kFrame;

// Records "label@frame" for every closure that fires, frame 1 being the first step.
class TimingTest : public ActionsTest {
  public:
    // Public because the case lambdas reach it through a TimingTest reference from a derived test
    // class, where protected access would not compile. The label is copied, but frame_ is read
    // when the closure fires.
    CallFunc* mark(const std::string& label) {
        return CallFunc::create(
            [this, label] { log_ += label + "@" + std::to_string(frame_) + " "; });
    }

    // Runs the action and steps up to `limit` frames; returns the frame on which the node became
    // idle (0 if it never did).
    int run(Action* action, int limit) {
        node_->runAction(action);
        // The counter is the member itself and is set before the step, so closures firing inside
        // the step log the right frame. A result of 0 can't be mistaken for a frame, as counting
        // starts at 1.
        for (frame_ = 1; frame_ <= limit; ++frame_) {
            frames(1);
            if (node_->getNumberOfRunningActions() == 0) return frame_;
        }
        return 0;
    }

  protected:
    std::string log_;
    int frame_ = 0;
};

TEST_F(TimingTest, CompositesFireTheirMembersOnTheRightFrames) {
    struct Case {
        const char* name;
        std::function<Action*(TimingTest&)> build;
        int limit;
        std::string expectedLog;
        int expectedIdleFrame;
    };
    const Case cases[] = {
        {"0 s members all run in the first step",
         [](TimingTest& t) {
             return Sequence::create(t.mark("a"), DelayTime::create(0), t.mark("b"),
                                     MoveTo::create(0, Vec2{5, 5}), t.mark("c"));
         },
         5, "a@1 b@1 c@1 ", 1},
        {"a delay then a closure",
         [](TimingTest& t) {
             // 0.1 s is 6 frames of 1/60 s, and the closure behind the delay fires in the very
             // frame that completes it.
             return Sequence::create(t.mark("a"), DelayTime::create(0.1f), t.mark("b"));
         },
         20, "a@1 b@6 ", 6},
        {"sub-frame members all finish on the first step",
         [](TimingTest& t) {
             // Both delays together take 0.002 s, less than one frame of about 0.017 s, so time
             // left over from one member has to pass on to the next.
             return Sequence::create(DelayTime::create(0.001f), t.mark("a"),
                                     DelayTime::create(0.001f), t.mark("b"));
         },
         20, "a@1 b@1 ", 1},
        {"spawn lasts as long as its longest member",
         [](TimingTest& t) {
             // The members last 3, 0 and 2 frames. The closures fire as their own delays end,
             // while the spawn stays busy until frame 3.
             return Spawn::create(DelayTime::create(0.05f),
                                  Sequence::create(DelayTime::create(0), t.mark("a")),
                                  Sequence::create(DelayTime::create(1.0f / 30), t.mark("b")));
         },
         20, "a@1 b@2 ", 3},
        {"repeat counts runs",
         [](TimingTest& t) {
             // Each run takes 2 frames and the next begins without a gap, which gives frames 2, 4
             // and 6.
             return Repeat::create(Sequence::create(DelayTime::create(1.0f / 30), t.mark("r")), 3);
         },
         20, "r@2 r@4 r@6 ", 6},
        {"repeat of a 0 s action runs every run in one step",
         [](TimingTest& t) { return Repeat::create(t.mark("r"), 3); }, 5, "r@1 r@1 r@1 ", 1},
        {"repeat 0 times never runs its action",
         [](TimingTest& t) { return Repeat::create(t.mark("r"), 0); }, 5, "", 1},
        {"repeat forever of a 0 s action runs once per step",
         [](TimingTest& t) { return RepeatForever::create(Sequence::create(t.mark("f"))); }, 3,
         "f@1 f@2 f@3 ", 0},
        {"repeat forever restarts at the end of every cycle",
         [](TimingTest& t) {
             return RepeatForever::create(Sequence::create(DelayTime::create(0.05f), t.mark("f")));
         },
         9, "f@3 f@6 f@9 ", 0},
        {"an eased sequence keeps its 0 s members on the first step",
         [](TimingTest& t) {
             // After 2 of 3 frames the progress is 2/3, which the usual back-out curve maps to
             // about 1.09. The sequence is thus past its end on frame 2, although the ease itself
             // lasts until frame 3.
             return EaseBackOut::create(
                 Sequence::create(t.mark("a"), DelayTime::create(0.05f), t.mark("b")));
         },
         // The back-out overshoot reaches the last member early.
         20, "a@1 b@2 ", 3},
        {"a 0 s ease finishes on its first step",
         [](TimingTest& t) {
             return Sequence::create(EaseBackInOut::create(MoveTo::create(0, Vec2{1, 1})),
                                     t.mark("a"));
         },
         5, "a@1 ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh engine and node. The log belongs to the test object and isn't
        // reset by this, so it is cleared separately below.
        SetUp();
        const int idle = run(c.build(*this), c.limit);
        EXPECT_EQ(log_, c.expectedLog);
        EXPECT_EQ(idle, c.expectedIdleFrame);
        log_.clear();
        TearDown();
    }
}

TEST_F(TimingTest, AZeroSecondActionIsRunningUntilItsFirstStep) {
    node_->runAction(MoveTo::create(0, Vec2{40, 50}));
    // Running the action only registers it: the position changes in the first step, even with a
    // duration of 0.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node_->getPosition(), (Vec2{0, 0}));
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPosition(), (Vec2{40, 50}));
}

TEST_F(TimingTest, ActionsRunFromAClosureStartOnTheNextFrame) {
    // The inner action is added while the node's actions are being stepped. It counts as running
    // straight away but gets its first step in the next frame.
    node_->runAction(CallFunc::create([this] { node_->runAction(mark("late")); }));
    frame_ = 1;
    frames(1);
    EXPECT_EQ(log_, "");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frame_ = 2;
    frames(1);
    EXPECT_EQ(log_, "late@2 ");
}

TEST_F(TimingTest, RepeatTakesTheLargestUnsignedCountAndKeepsItsTiming) {
    int runs = 0;
    float scaleAtRunEnd = 0;
    auto* pulse = Sequence::create(ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.25f, 1.0f),
                                   CallFunc::create([&] {
                                       ++runs;
                                       scaleAtRunEnd = node_->getScale();
                                   }));
    // The count is the largest 32-bit unsigned value, so the whole repeat lasts about 2147483647.5
    // s. The 10 s stepped below are a tiny fraction of that, yet each 0.5 s run must still end on
    // time.
    auto* repeat = Repeat::create(pulse, 4294967295u);
    EXPECT_NEAR(repeat->getExactDuration(), 0.5 * 4294967295.0, 1.0);
    node_->runAction(repeat);
    frames(600);  // 10 s
    // 10 s hold exactly 20 runs of 0.5 s, so a rounding error that delayed the last run would show
    // up as 19.
    EXPECT_EQ(runs, 20);
    EXPECT_EQ(scaleAtRunEnd, 1.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(TimingTest, LongFramesCatchUpSeveralMembersAndRunsAtOnce) {
    int runs = 0;
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2{1, 0}), CallFunc::create([&runs] { ++runs; })),
        5));
    // 0.35 s completes three runs of 0.1 s and half of the fourth, and the closure must fire for
    // each completed run rather than once per frame.
    frames(1, 0.35f);
    EXPECT_EQ(runs, 3);
    // The frame is far longer than the time left. The repeat still stops at its fifth run, and x
    // ends on exactly 5.
    frames(1, 10.0f);
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(node_->getPositionX(), 5.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

}  // namespace
