/*
 * Draws clipping nodes into a small image and reads single pixels to see where their content
 * shows. A stencil sprite decides the visible area: its pixels count or not by their alpha against
 * the threshold, and inversion swaps inside and outside. The cases cover one clip with different
 * settings, a clip inside another, a missing stencil and stencils that must be refused. Content is
 * plain red and the untouched target has alpha 0, so each sample is either shown or clear.
 */
#include "platform/engine/clipping_node.h"

#include <gtest/gtest.h>

#include "node_kinds_fixture.h"
#include "platform/engine/sprite.h"

namespace engine {
namespace {

class ClippingNodeTest : public node_kinds_test::NodeKindsTest {
  protected:
    // A 10 x 10 stencil at (10..20, 5..15) whose left half is faint (alpha 0.1) and right half
    // solid, and a 40 x 20 red sheet under the clipping node.
    void SetUp() override {
        NodeKindsTest::SetUp();
        render::Image mask(10, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                // Alpha 26 of 255 is about 0.102, which lies between the thresholds 0.05 and 0.2
                // used below.
                mask.at(x, y) = x < 5 ? render::vertexColor(255, 255, 255, 26) : render::kWhite;
            }
        }
        stencilFile_ = writePicture("mask.png", mask);
        sheetFile_ = writePicture("sheet.png", 40, 20, {255, 0, 0, 255});
    }

    ClippingNode* clip(float threshold, bool inverted) {
        Sprite* stencil = Sprite::create(stencilFile_);
        // The stencil keeps its centre anchor, so (15, 10) puts its 10 units at x 10..20 and y
        // 5..15.
        stencil->setPosition(15, 10);
        ClippingNode* node = ClippingNode::create(stencil);
        node->setAlphaThreshold(threshold);
        node->setInverted(inverted);
        Sprite* sheet = Sprite::create(sheetFile_);
        // Anchored at its corner, the sheet fills the whole 40 x 20 target, so a clear pixel can
        // only come from clipping.
        sheet->setAnchorPoint({0, 0});
        node->addChild(sheet);
        return node;
    }

    static bool red(const render::Image& image, int x, int y) {
        return pixel(image, x, y) == render::Color{255, 0, 0, 255};
    }
    static bool clear(const render::Image& image, int x, int y) {
        return pixel(image, x, y).a == 0;
    }

    std::string stencilFile_;
    std::string sheetFile_;
};

TEST_F(ClippingNodeTest, AlphaThresholdAndInversionChooseWhereContentShows) {
    // Sample points: outside the stencil, its faint half, its solid half.
    const int outside[2] = {30, 10};
    const int faint[2] = {12, 10};
    const int solid[2] = {18, 10};
    const struct {
        const char* what;
        float threshold;
        bool inverted;
        bool outsideShown, faintShown, solidShown;
    } cases[] = {
        {"threshold 1 counts every stencil pixel", 1, false, false, true, true},
        {"threshold 0.2 drops the faint half", 0.2f, false, false, false, true},
        {"threshold 0.05 keeps the faint half", 0.05f, false, false, true, true},
        {"inverted, threshold 0.2", 0.2f, true, true, true, false},
        {"inverted, threshold 1", 1, true, true, false, false},
    };
    // Each case builds its own node, so no setting carries over from the case before.
    for (const auto& c : cases) {
        render::Image image = drawn(clip(c.threshold, c.inverted), 40, 20);
        EXPECT_EQ(red(image, outside[0], outside[1]), c.outsideShown) << c.what;
        EXPECT_EQ(red(image, faint[0], faint[1]), c.faintShown) << c.what;
        EXPECT_EQ(red(image, solid[0], solid[1]), c.solidShown) << c.what;
        // Hidden content leaves the target untouched: the stencil itself never shows.
        if (!c.faintShown) {
            EXPECT_TRUE(clear(image, faint[0], faint[1])) << c.what;
        }
        if (!c.outsideShown) {
            EXPECT_TRUE(clear(image, outside[0], outside[1])) << c.what;
        }
    }
}

// The outer clip lets through x 15..20, y 5..15 and the inner one rows 8..10, so only their
// overlap, x 15..20 in rows 8..10, may show red.
TEST_F(ClippingNodeTest, NestedClipsIntersectAndLeaveTheStencilAsTheyFoundIt) {
    Sprite* shape = Sprite::create(stencilFile_);
    shape->setPosition(15, 10);
    ClippingNode* outer = ClippingNode::create(shape);  // solid half: x 15..20, y 5..15
    outer->setAlphaThreshold(0.2f);
    Sprite* wide = Sprite::create(sheetFile_);
    wide->setAnchorPoint({0, 0});
    wide->setPosition(0, 8);
    // Scaling works from the corner anchor: 20 units high times 0.1 gives 2 rows, starting at y 8.
    wide->setScale(1, 0.1f);  // rows 8..10
    ClippingNode* inner = ClippingNode::create(wide);
    Sprite* sheet = Sprite::create(sheetFile_);
    sheet->setAnchorPoint({0, 0});
    inner->addChild(sheet);
    outer->addChild(inner);
    Node* root = Node::create();
    root->addChild(outer);
    Sprite* after = Sprite::create(sheetFile_);  // drawn after both clips: unclipped
    after->setAnchorPoint({0, 0});
    // It starts at y 18, above both clips, so any clipping state left behind would hide it at (35,
    // 19).
    after->setPosition(0, 18);
    root->addChild(after);

    render::Image image = drawn(root, 40, 20);
    EXPECT_TRUE(red(image, 18, 9));     // inside both
    EXPECT_TRUE(clear(image, 18, 12));  // outer only
    EXPECT_TRUE(clear(image, 30, 9));   // inner only
    EXPECT_TRUE(red(image, 35, 19));    // the later sibling is not clipped
}

TEST_F(ClippingNodeTest, WithoutStencilChildrenDrawUnclipped) {
    ClippingNode* node = ClippingNode::create();
    Sprite* sheet = Sprite::create(sheetFile_);
    sheet->setAnchorPoint({0, 0});
    node->addChild(sheet);
    // This point lies outside the stencil used in the other tests, so nothing but an unclipped
    // draw covers it.
    EXPECT_TRUE(red(drawn(node, 40, 20), 30, 10));
}

TEST_F(ClippingNodeTest, RefusesItselfOrAnAncestorAsStencil) {
    Node* parent = Node::create();
    ClippingNode* node = ClippingNode::create();
    parent->addChild(node);
    node->setStencil(node);
    EXPECT_EQ(node->getStencil(), nullptr);
    // The parent holds the node, so drawing it as a stencil would lead back to the node itself. A
    // refusal leaves the stencil as it was, here null.
    node->setStencil(parent);
    EXPECT_EQ(node->getStencil(), nullptr);
}

}  // namespace
}  // namespace engine
