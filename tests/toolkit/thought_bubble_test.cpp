/*
 * Checks a thought bubble on a bare stage: which text it shows, how its scale changes over time
 * and when its callbacks run. Each test builds the same two-entry bubble, then moves the driver's
 * clock to points just before and just after an expected change.
 */
#include "toolkit/thought_bubble.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class ThoughtBubbleTest : public ToolkitTest {
  protected:
    ThoughtBubble make() {
        engine::Layer* stage = openStage();
        ThoughtBubble::Layout layout;
        layout.image = "Thinking_popup 1.png";
        layout.position = {546.0f, 764.0f};
        layout.anchor = {1.0f, 0.0f};
        layout.mirrored = true;
        layout.z = 5;
        layout.labelOffset = {127.0f, 147.0f};
        layout.labelZ = 15;
        return ThoughtBubble::create(stage, layout,
                                     {"Oh my god,\nshe is looking\nso pretty.", "Yum"}, {26, 30});
    }
};

// A bubble that is down has a horizontal scale of 0, and choosing another entry must not raise it.
TEST_F(ThoughtBubbleTest, StartsDownShowingTheFirstEntryAndSelectsOthersWhileDown) {
    ThoughtBubble thought = make();
    EXPECT_FLOAT_EQ(thought.bubble->getScaleX(), 0.0f);
    EXPECT_TRUE(thought.bubble->isFlippedX());
    EXPECT_EQ(thought.label->getString(), "Oh my god,\nshe is looking\nso pretty.");
    EXPECT_EQ(thought.label->getPosition(), engine::Vec2(127.0f, 147.0f));
    thought.selectEntry(1);
    EXPECT_EQ(thought.label->getString(), "Yum");
    EXPECT_FLOAT_EQ(thought.bubble->getScaleX(), 0.0f);
    // There are two entries, so index 5 is out of range and the text must stay as it was.
    thought.selectEntry(5);
    EXPECT_EQ(thought.label->getString(), "Yum");
}

TEST_F(ThoughtBubbleTest, PopUpGrowsHoldsShrinksThenCallsBack) {
    ThoughtBubble thought = make();
    int shown = 0;
    int done = 0;
    thought.popUp(
        1.5f, 1.5f, 4.0f, 0.1f, 1.0f, [&shown] { ++shown; }, [&done] { ++done; });
    // The checks fall at about 0.43, 4.73 and 5.73 seconds. The two extra frames leave room for
    // steps that finish on a frame boundary.
    driver_->advance(0.4f + 2 * Frame);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(thought.bubble->getScaleX(), 1.5f);
    driver_->advance(4.3f);
    EXPECT_FLOAT_EQ(thought.bubble->getScaleX(), 0.0f);
    // The bubble is already down, yet the final callback is still waiting for its own delay.
    EXPECT_EQ(done, 0);
    driver_->advance(1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ThoughtBubbleTest, DismissShrinksAtOnceAndCallsBackAfterItsWait) {
    ThoughtBubble thought = make();
    int done = 0;
    thought.popUpAndStay(nullptr, nullptr);
    driver_->advance(1.0f);
    EXPECT_FLOAT_EQ(thought.bubble->getScaleX(), 1.0f);
    thought.dismiss(2.0f, [&done] { ++done; });
    driver_->advance(0.3f + 2 * Frame);
    EXPECT_FLOAT_EQ(thought.bubble->getScaleX(), 0.0f);
    // About 2.23 seconds have passed since dismiss(2.0f) and the callback has not run, so the wait
    // starts after the shrink, not together with it. The next 0.2 seconds bring it in.
    driver_->advance(1.9f);
    EXPECT_EQ(done, 0);
    driver_->advance(0.2f);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace toolkittest
