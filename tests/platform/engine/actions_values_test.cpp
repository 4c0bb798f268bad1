/*
 * Actions are run on real nodes and the resulting properties are checked, mostly with exact
 * comparison. A table first covers final values, where accumulated frame times must not leave a
 * small error behind. The other tests look at values on the way: curves at chosen moments, the
 * overshoot of an eased sequence, and progress actions on a progress timer and on a plain node.
 */
#include <functional>

#include "actions_test_support.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"

namespace {

using namespace engine;
using actions_test::ActionsTest;

using ActionsValuesTest = ActionsTest;

// Durations and frame times chosen so that summed float frames never land on the duration.
TEST_F(ActionsValuesTest, ActionsEndExactlyOnTheirTargets) {
    struct Case {
        const char* name;
        // These run in order around the action: prepare sets the starting state, build makes the
        // action, and check reads the node once it is idle.
        std::function<void(Node*)> prepare;
        std::function<Action*()> build;
        std::function<void(Node*)> check;
    };
    // Relative actions build on the prepared value: scale 2 by 1.5 ends on 3, and rotation -20 by
    // 360 ends on 340. Tinting clamps, so 250 + 20 gives 255 and 10 - 20 gives 0. Rotating from
    // 350 to 0 takes the short way, 10 degrees up, but must read 0 afterwards and not 360.
    const Case cases[] = {
        {"move to", [](Node* n) { n->setPosition(0.1f, 0.7f); },
         [] {
             return MoveTo::create(0.3f, Vec2{0.3f, 0.9f});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{0.3f, 0.9f}));
         }},
        {"move by", [](Node* n) { n->setPosition(10, 20); },
         [] {
             return MoveBy::create(0.3f, Vec2{0, -10});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{10, 10}));
         }},
        {"jump by", [](Node* n) { n->setPosition(10, 20); },
         [] {
             return JumpBy::create(0.4f, Vec2{0, 10}, 25, 1);
         },
         [](Node* n) {
             // The arc of height 25 has come back down to nothing at the end, leaving only the
             // offset: 20 + 10 = 30.
             EXPECT_EQ(n->getPosition(), (Vec2{10, 30}));
         }},
        {"jump to", [](Node* n) { n->setPosition(1.3f, 2.9f); },
         [] {
             return JumpTo::create(0.4f, Vec2{0.7f, 0.1f}, 25, 3);
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{0.7f, 0.1f}));
         }},
        {"bezier to", [](Node* n) { n->setPosition(0.3f, 0.3f); },
         [] {
             // The third point is the destination, and the first two only bend the path, so they
             // must leave no trace in the final position.
             return BezierTo::create(0.3f, BezierConfig{{50, 90}, {-20, 7}, {0.7f, 0.1f}});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{0.7f, 0.1f}));
         }},
        {"scale to per axis", [](Node* n) { n->setScale(17); },
         [] { return ScaleTo::create(0.3f, 0.9f, 1.1f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.9f);
             EXPECT_EQ(n->getScaleY(), 1.1f);
         }},
        {"scale by", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(0.3f, 1.5f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 3.0f); }},
        {"rotate to the short way lands on the angle", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(0.3f, 0); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 0.0f); }},
        {"rotate by", [](Node* n) { n->setRotation(-20); },
         [] { return RotateBy::create(0.3f, 360); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 340.0f); }},
        {"fade to an exact opacity", [](Node* n) { n->setOpacity(0); },
         [] { return FadeTo::create(0.3f, 253); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 253); }},
        {"fade out", [](Node*) {}, [] { return FadeOut::create(0.3f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"tint to", [](Node*) {}, [] { return TintTo::create(0.1f, 100, 100, 100); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 100, 100)); }},
        {"tint by clamps channels", [](Node* n) { n->setColor(Color3B(250, 10, 100)); },
         [] { return TintBy::create(0.1f, 20, -20, 5); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 105)); }},
        {"blink restores visibility", [](Node*) {}, [] { return Blink::create(0.3f, 3); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"hide, place, show", [](Node*) {},
         [] {
             // These take no time, so they complete in one step, and the node has to come out
             // visible at its new place.
             return Sequence::create(Hide::create(), Place::create(Vec2{10000, 10000}),
                                     Show::create());
         },
         [](Node* n) {
             EXPECT_TRUE(n->isVisible());
             EXPECT_EQ(n->getPosition(), (Vec2{10000, 10000}));
         }},
        {"back-out scale lands on the scale", [](Node* n) { n->setScale(0.1f); },
         [] { return EaseBackOut::create(ScaleTo::create(0.3f, 1.5f)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.5f); }},
        {"elastic-out move lands on the point", [](Node*) {},
         [] {
             // The elastic curve swings past the target before settling, so the last step has to
             // set the exact point.
             return EaseElasticOut::create(MoveTo::create(0.3f, Vec2{0.3f, 0.7f}), 0.3f);
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), (Vec2{0.3f, 0.7f}));
         }},
        {"bounce-out pulse sequence lands on its last scale", [](Node*) {},
         [] {
             // A bounce reaches the end and falls back several times, which can take the sequence
             // back from its second member into its first. It must still finish on the second
             // member's scale.
             return EaseBounceOut::create(
                 Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f)));
         },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node per case keeps one case's scale, colour or opacity from becoming the next
        // one's starting state.
        SetUp();
        c.prepare(node_);
        node_->runAction(c.build());
        // The helper returns 1001 if the node never becomes idle, so an action that doesn't end
        // fails here instead of hanging the test.
        EXPECT_LT(framesUntilIdle(node_, 1000, 0.1f), 1000);
        c.check(node_);
        TearDown();
    }
}

TEST_F(ActionsValuesTest, IntervalActionsFollowTheirCurvesOnTheWay) {
    node_->runAction(MoveTo::create(1.0f, Vec2{100, 50}));
    auto* jumper = Node::create();
    scene_->addChild(jumper);
    jumper->setPosition(10, 20);
    jumper->runAction(JumpBy::create(1.0f, Vec2{0, 10}, 25, 1));
    // One frame of half the duration samples both curves at their midpoint. The jump is then at
    // its highest: 20 + 5 + 25 = 50.
    frames(1, 0.5f);
    EXPECT_EQ(node_->getPosition(), (Vec2{50, 25}));
    EXPECT_EQ(jumper->getPosition(), (Vec2{10, 50}));  // half the offset plus the apex

    // Created after the first frame, so the 0.5 s already stepped doesn't count for its actions.
    auto* other = Node::create();
    scene_->addChild(other);
    other->setOpacity(0);
    other->runAction(FadeIn::create(1.0f));
    other->runAction(Blink::create(1.0f, 2));
    // An eighth of the fade gives 255 * 0.125 = 31.875, which must round to 32 rather than be cut
    // to 31. Two blinks in 1 s take 0.5 s each, hidden for the first 0.25 s: the node is hidden at
    // 0.125 s and visible again at 0.375 s.
    frames(1, 0.125f);
    EXPECT_EQ(other->getOpacity(), 32);
    EXPECT_FALSE(other->isVisible());
    frames(1, 0.25f);
    EXPECT_TRUE(other->isVisible());
}

TEST_F(ActionsValuesTest, TapPulseWrappedInBackOutOvershootsAndEndsOnTheRestingScale) {
    node_->setScale(1.0f);
    // The ease hands the sequence a progress above 1. Its last member, shrinking from 1.1 to 1.0,
    // must carry that on past its target instead of clamping it.
    node_->runAction(EaseBackOut::create(
        Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f))));
    float lowest = 1.0f;
    while (node_->getNumberOfRunningActions() > 0) {
        frames(1);
        lowest = std::min(lowest, node_->getScale());
    }
    EXPECT_LT(lowest, 1.0f);  // the second half overshoots below its target
    EXPECT_EQ(node_->getScale(), 1.0f);
}

TEST_F(ActionsValuesTest, ProgressActionsDriveAProgressTimerAndLeaveOtherNodesAlone) {
    auto* bar = ProgressTimer::create(Sprite::create());
    scene_->addChild(bar);
    bar->runAction(Sequence::create(DelayTime::create(0.2f), ProgressFromTo::create(2.0f, 0, 100)));
    // This frame uses up the delay exactly, so the progress action has had no time of its own yet
    // and the bar still reads 0.
    frames(1, 0.2f);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    frames(1, 1.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.0f);
    frames(1, 1.0f);
    EXPECT_EQ(bar->getPercentage(), 100.0f);

    // Unlike ProgressFromTo, this takes the bar's current value as its start: halfway from 100 to
    // 30 is 65.
    bar->runAction(ProgressTo::create(0.5f, 30));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 65.0f);

    // A plain node has no percentage to drive. The action must still use its full 0.1 s, which is
    // 6 frames, so that a sequence around it would keep its timing.
    node_->runAction(ProgressTo::create(0.1f, 30));
    EXPECT_EQ(framesUntilIdle(node_), 6);
}

}  // namespace
