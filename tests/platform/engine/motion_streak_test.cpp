#include "platform/engine/motion_streak.h"

#include <gtest/gtest.h>

#include "node_kinds_fixture.h"
#include "platform/engine/actions_move.h"

namespace engine {
namespace {

class MotionStreakTest : public node_kinds_test::NodeKindsTest {
  protected:
    MotionStreak* streak(float fade, float minSegment, float stroke) {
        MotionStreak* s =
            MotionStreak::create(fade, minSegment, stroke, Color3B::WHITE,
                                 writePicture("trail.png", 4, 4, {255, 255, 255, 255}));
        return s;
    }
};

TEST_F(MotionStreakTest, RecordsPointsAtLeastAMinimumSegmentApartAndFadesThem) {
    MotionStreak* s = streak(0.5f, 20, 4);
    s->setPosition(0, 0);
    scene_->addChild(s);
    frames(1);
    ASSERT_EQ(s->getPoints().size(), 1u);
    for (int i = 1; i <= 6; ++i) {
        s->setPosition(10.0f * static_cast<float>(i), 0);
        frames(1);
    }
    // 0, 20, 40, 60: the 10-unit steps in between were too short.
    ASSERT_EQ(s->getPoints().size(), 4u);
    EXPECT_EQ(s->getPoints().back().position, Vec2(60, 0));
    frames(40);  // past the fade: only where it stands now is left
    ASSERT_EQ(s->getPoints().size(), 1u);
    EXPECT_EQ(s->getPoints().front().position, Vec2(60, 0));
    s->reset();
    EXPECT_TRUE(s->getPoints().empty());
}

TEST_F(MotionStreakTest, DrawsARibbonInItsParentsSpaceAlongThePath) {
    Node* background = Node::create();
    background->setPosition(5, 0);
    scene_->addChild(background);
    MotionStreak* s = streak(2, 1, 6);
    s->setPosition(10, 20);
    background->addChild(s);
    s->runAction(MoveTo::create(0.5f, {70, 20}));
    frames(31);
    const render::Image image = drawn(background, 100, 40);
    EXPECT_GT(pixel(image, 45, 20).a, 0);  // on the path, shifted by the parent
    EXPECT_GT(pixel(image, 45, 22).a, 0);  // within half the stroke
    EXPECT_EQ(pixel(image, 45, 27).a, 0);  // beyond it
    EXPECT_EQ(pixel(image, 90, 20).a, 0);  // past the head
    // Older parts are fainter.
    EXPECT_LT(pixel(image, 20, 20).a, pixel(image, 70, 20).a);
}

}  // namespace
}  // namespace engine
