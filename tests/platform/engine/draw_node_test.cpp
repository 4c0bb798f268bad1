/*
 * Draws segments with a DrawNode and samples pixels to check their outline, colour and position. A
 * segment covers all points within its radius, so its ends are half circles, and it stays stored
 * until clear.
 */
#include "platform/engine/draw_node.h"

#include <gtest/gtest.h>

#include "node_kinds_fixture.h"

namespace engine {
namespace {

using DrawNodeTest = node_kinds_test::NodeKindsTest;

TEST_F(DrawNodeTest, ASegmentCoversEveryPointWithinItsRadiusRoundEndsIncluded) {
    DrawNode* node = DrawNode::create();
    EXPECT_FLOAT_EQ(node->getLineWidth(), 2.0f);
    node->setPosition(10, 0);
    node->drawSegment({10, 20}, {60, 20}, 5, Color4F(1.0f, 1.0f, 100.0f / 255.0f, 1.0f));
    ASSERT_EQ(node->getSegments().size(), 1u);
    const render::Image image = drawn(node, 100, 40);
    struct Case {
        int x, y;
        bool covered;
    };
    // Shifted by the node's position: the segment runs from x 20 to x 70 at y 20.
    const Case cases[] = {{45, 20, true},  {45, 23, true},  {45, 27, false}, {17, 20, true},
                          {13, 20, false}, {73, 20, true},  {77, 20, false}, {20, 24, true},
                          {16, 15, false}, {74, 24, false}, {5, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const render::Color p = pixel(image, c.x, c.y);
        EXPECT_EQ(p.a, c.covered ? 255 : 0);
        if (c.covered) {
            EXPECT_EQ(p.r, 255);
            EXPECT_EQ(p.b, 100);
        }
    }
}

TEST_F(DrawNodeTest, ClearForgetsEverySegmentAndBadRadiiDrawNothing) {
    DrawNode* node = DrawNode::create(3);
    // A radius of zero or less is not even stored, so the list stays empty.
    node->drawSegment({0, 0}, {10, 0}, 0, Color4F());
    node->drawSegment({0, 0}, {10, 0}, -2, Color4F());
    EXPECT_TRUE(node->getSegments().empty());
    // Both ends are the same point, which leaves a disc of radius 4.
    node->drawSegment({5, 5}, {5, 5}, 4, Color4F());
    EXPECT_EQ(pixel(drawn(node, 20, 20), 5, 5).a, 255) << "a point draws a dot";
    node->clear();
    EXPECT_TRUE(node->getSegments().empty());
    EXPECT_EQ(pixel(drawn(node, 20, 20), 5, 5).a, 0);
}

}  // namespace
}  // namespace engine
