/*
 * These tests drive a scroll view through its own setters, through touches handed to the GL view,
 * and through a rendered picture. The fixture puts one vertical view in the scene before a test
 * runs, with content taller than the view, so the offset has 60 units of room. Nodes go into the
 * view's container, and the tests read the container's position back as the content offset.
 * Touches and timed moves take effect as frames are run.
 */
#include "platform/engine/scroll_view.h"

#include <gtest/gtest.h>

#include "node_kinds_fixture.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/sprite.h"

namespace engine {
namespace {

// A vertical view of 50 x 40 at (100, 200) onto 50 x 100 of content.
class ScrollViewTest : public node_kinds_test::NodeKindsTest {
  protected:
    void SetUp() override {
        NodeKindsTest::SetUp();
        scroll_ = ScrollView::create({50, 40});
        scroll_->setPosition(100, 200);
        scroll_->setDirection(ScrollView::Direction::VERTICAL);
        scroll_->setContentSize({50, 100});
        scene_->addChild(scroll_);
    }

    // Plays one whole gesture under touch id 1, running a frame after each phase. It ends with the
    // finger lifted, so a following drag starts afresh.
    void drag(Vec2 from, Vec2 to) {
        view_->handleTouchesInDesignUnits(TouchPhase::Began, {{1, from}});
        frames(1);
        view_->handleTouchesInDesignUnits(TouchPhase::Moved, {{1, to}});
        frames(1);
        view_->handleTouchesInDesignUnits(TouchPhase::Ended, {{1, to}});
        frames(1);
    }

    ScrollView* scroll_ = nullptr;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndOffsetsStayInRange) {
    Node* tagged = Node::create();
    scroll_->addChild(tagged, 3, 77);
    EXPECT_EQ(scroll_->getContainer()->getChildByTag(77), tagged);
    Node* plain = Node::create();
    scroll_->addChild(plain);
    Node* ordered = Node::create();
    scroll_->addChild(ordered, 2);
    Node* named = Node::create();
    scroll_->addChild(named, 0, "named");
    for (Node* child : {tagged, plain, ordered, named}) {
        EXPECT_EQ(child->getParent(), scroll_->getContainer());
    }
    EXPECT_EQ(scroll_->getViewSize(), Size(50, 40));
    EXPECT_EQ(scroll_->getContentSize(), Size(50, 100));
    // The lowest offset is the view height less the content height, 40 - 100 = -60; the highest is
    // 0.
    EXPECT_EQ(scroll_->minContainerOffset(), Vec2(0, -60));

    // Out-of-range offsets are clamped per axis. For {9, -10}, x has no room, as content and view
    // are both 50 wide, so x becomes 0 while -10 stays.
    const struct {
        Vec2 asked;
        Vec2 kept;
    } cases[] = {
        {{0, -30}, {0, -30}}, {{0, -500}, {0, -60}}, {{0, 25}, {0, 0}}, {{9, -10}, {0, -10}}};
    for (const auto& c : cases) {
        scroll_->setContentOffset(c.asked);
        EXPECT_EQ(scroll_->getContentOffset(), c.kept);
    }
}

TEST_F(ScrollViewTest, MovesToAnOffsetOverTime) {
    scroll_->setContentOffsetInDuration({0, -45}, 1);
    frames(30);
    // After 30 frames the move must be under way but unfinished; 70 frames in all must cover the
    // full second.
    EXPECT_GT(scroll_->getContentOffset().y, -45);
    EXPECT_LT(scroll_->getContentOffset().y, 0);
    frames(40);
    EXPECT_EQ(scroll_->getContentOffset(), Vec2(0, -45));
}

TEST_F(ScrollViewTest, AFingerDraggedInTheViewScrollsAlongItsDirectionOnly) {
    scroll_->setContentOffset({0, -60});
    // The finger rises 25, so the offset goes from -60 to -35; its 20 units sideways are dropped.
    drag({120, 210}, {140, 235});
    EXPECT_EQ(scroll_->getContentOffset(), Vec2(0, -35));
    drag({120, 210}, {120, 300});  // stops at the top edge
    EXPECT_EQ(scroll_->getContentOffset(), Vec2(0, 0));
    drag({10, 10}, {10, 40});  // outside the view: not claimed
    EXPECT_EQ(scroll_->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(scroll_->isDragging());
}

TEST_F(ScrollViewTest, ShowsOnlyWhatLiesInsideTheView) {
    Sprite* content = Sprite::create(writePicture("column.png", 50, 100, {255, 0, 0, 255}));
    content->setAnchorPoint({0, 0});
    scroll_->addChild(content);
    // At -30 the content spans y 170 to 270 while the view shows 200 to 240, so the probes at 245
    // and 195 hit content that must be clipped.
    scroll_->setContentOffset({0, -30});
    const render::Image image = drawn(scene_, 300, 400);
    EXPECT_EQ(pixel(image, 120, 220).a, 255);
    EXPECT_EQ(pixel(image, 120, 245).a, 0);  // content above the view
    EXPECT_EQ(pixel(image, 120, 195).a, 0);  // content below the view
    EXPECT_EQ(pixel(image, 155, 220).a, 0);
}

}  // namespace
}  // namespace engine
