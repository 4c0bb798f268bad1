/*
 * Plays frame animations on a sprite and reads the content size of the picture shown to tell which
 * frame is up. Each test builds an Animation, wraps it in an Animate action, runs that on the
 * fixture's sprite and steps the engine a set number of frames. Steps last 1/60 s, so a 0.2 s
 * delay is 12 steps, and the checks fall in the middle of a picture's slot rather than on its
 * edge.
 */
#include "platform/engine/animation.h"

#include <gtest/gtest.h>

#include "node_kinds_fixture.h"
#include "platform/engine/actions_composite.h"
#include "platform/engine/animation_animate.h"
#include "platform/engine/sprite.h"

namespace engine {
namespace {

// Frames told apart by their sizes: 2, 4 and 6 units square; the sprite starts on a 9 square.
class AnimationTest : public node_kinds_test::NodeKindsTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the lines below use the inherited scene_ and
        // writePicture.
        NodeKindsTest::SetUp();
        writePicture("f1.png", 2, 2, {255, 0, 0, 255});
        writePicture("f2.png", 4, 4, {0, 255, 0, 255});
        writePicture("f3.png", 6, 6, {0, 0, 255, 255});
        sprite_ = Sprite::create(writePicture("still.png", 9, 9, {9, 9, 9, 255}));
        scene_->addChild(sprite_);
    }

    // One pass lasts three times the delay, and the whole run is that times loops: a delay of 0.1
    // with 2 loops gives 0.6 s.
    Animation* threeFrames(float delay, unsigned loops = 1) {
        Animation* animation = Animation::create();
        for (const char* file : {"f1.png", "f2.png", "f3.png"}) {
            animation->addSpriteFrameWithFile(file);
        }
        animation->setDelayPerUnit(delay);
        animation->setLoops(loops);
        return animation;
    }

    float shownSide() const { return sprite_->getContentSize().width; }

    Sprite* sprite_ = nullptr;
};

TEST_F(AnimationTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    Animation* animation = threeFrames(0.2f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite_->runAction(animate);
    const struct {
        int frames;  // stepped since the last row
        // The rows add up: 6 steps reach 0.1 s (first picture), 18 reach 0.3 s (second), 30 reach
        // 0.5 s (third) and 60 reach 1.0 s, well past the end at 0.6 s.
        float side;
    } timeline[] = {{6, 2}, {12, 4}, {12, 6}, {30, 6}};
    for (const auto& row : timeline) {
        frames(row.frames);
        EXPECT_EQ(shownSide(), row.side);
    }
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, LoopsStartOverAndRestoringBringsBackTheEarlierPicture) {
    Animation* animation = threeFrames(0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(animation));
    frames(3);  // 0.05 s
    EXPECT_EQ(shownSide(), 2);
    // 27 steps in all; one loop takes 0.3 s, so 0.15 s into the second loop the second picture is
    // up.
    frames(24);  // 0.45 s: second loop, second frame
    EXPECT_EQ(shownSide(), 4);
    frames(12);  // past 0.6 s
    EXPECT_EQ(shownSide(), 9);

    // Stopped early, the earlier picture comes back as well.
    Animation* again = threeFrames(0.1f, 2);
    again->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(again));
    frames(9);
    EXPECT_EQ(shownSide(), 4);
    sprite_->stopAllActions();
    EXPECT_EQ(shownSide(), 9);
}

TEST_F(AnimationTest, RepeatsForeverAndReversesTheFrameOrder) {
    sprite_->runAction(RepeatForever::create(Animate::create(threeFrames(0.2f))));
    frames(6 + 36);  // 0.7 s: second round, first frame
    EXPECT_EQ(shownSide(), 2);
    sprite_->stopAllActions();

    sprite_->runAction(Animate::create(threeFrames(0.2f))->reverse());
    // At 0.1 s the reversed run shows the last file, and at 0.5 s the first one.
    frames(6);
    EXPECT_EQ(shownSide(), 6);
    frames(24);
    EXPECT_EQ(shownSide(), 2);
}

TEST_F(AnimationTest, EmptyOrZeroDelayAnimationsFinishWithoutFault) {
    sprite_->runAction(Animate::create(Animation::create()));
    // The run has no length, yet it must still leave the third picture showing.
    Animation* instant = threeFrames(0);
    sprite_->runAction(Animate::create(instant));
    frames(2);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownSide(), 6);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
