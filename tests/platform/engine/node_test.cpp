/*
 * Builds small node trees under the fixture's running scene and checks drawing order, tags, boxes,
 * coordinate conversion, lifetime and removal. Drawing order is observed through probe nodes that
 * append their names to a log owned by the fixture while a throwaway canvas is visited. Lifetime
 * and exits are observed through counters in the test body that the nodes reach by pointer. Nodes
 * start out autoreleased, so a test must add or retain one before stepping a frame if it still
 * needs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/layer.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/render/canvas.h"

namespace engine_test {
namespace {

using engine::Layer;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Records the order in which nodes are drawn.
class DrawProbe : public Node {
  public:
    // The log is borrowed and has to outlive any visit that reaches the node. The caller must give
    // the node a parent before the frame ends, as nothing else holds it.
    static DrawProbe* make(std::vector<std::string>* log, std::string name) {
        auto* node = new DrawProbe();
        node->log_ = log;
        node->setName(std::move(name));
        node->autorelease();
        return node;
    }
    void draw(render::Canvas&, const engine::AffineTransform&) override {
        log_->push_back(getName());
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

class NodeTest : public EngineTest {
  protected:
    std::vector<std::string> drawOrder() {
        log_.clear();
        render::Image image(4, 4);
        render::Canvas canvas(image);
        scene_->visit(canvas, engine::AffineTransform::IDENTITY);
        return log_;
    }
    DrawProbe* probe(const std::string& name) { return DrawProbe::make(&log_, name); }

    std::vector<std::string> log_;
};

TEST_F(NodeTest, ChildrenDrawByZThenOrderOfArrivalWithNegativeZUnderTheParent) {
    DrawProbe* parent = probe("parent");
    scene_->addChild(parent);
    parent->addChild(probe("a z0"), 0);
    parent->addChild(probe("b z-1"), -1);
    parent->addChild(probe("c z0 later"), 0);
    parent->addChild(probe("d z1000"), 1000);
    parent->addChild(probe("e z-5"), -5);
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"e z-5", "b z-1", "parent", "a z0",
                                                     "c z0 later", "d z1000"}));
    // Changing the z moves a child above the siblings of that z.
    parent->getChildByName("a z0")->setLocalZOrder(1000);
    // "d z1000" was added after "a z0", so sorting by first arrival would leave it on top. The
    // changed child coming last shows that a new z also counts as a new arrival.
    EXPECT_EQ(drawOrder().back(), "a z0");
}

TEST_F(NodeTest, TagsTakeAnyThirtyTwoBitPattern) {
    // The pattern is above the largest int, so it wraps to -86050082. Lookup by tag must compare
    // the full value and cannot treat negative numbers as unset.
    const int iris = static_cast<int>(0xFADEFADEu);
    ASSERT_LT(iris, 0);
    Node* child = Node::create();
    scene_->addChild(child, 2, iris);
    EXPECT_EQ(scene_->getChildByTag(iris), child);
    EXPECT_EQ(scene_->getChildByTag(2373), nullptr);
    scene_->removeChildByTag(iris);
    EXPECT_EQ(scene_->getChildByTag(iris), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    // The boxes follow from a 100 x 40 node at (100, 100). With the bottom anchor and scale (2,
    // 0.5), the left edge is 100 - 0.5 * 100 * 2 = 0 and the height is 40 * 0.5 = 20. The quarter
    // turn swaps the sides about the centre, so the left edge is 100 - 20 = 80 and the bottom edge
    // 100 - 50 = 50.
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {50, 80, 100, 40}},
        {"bottom anchor, per-axis scale", {0.5f, 0}, 2, 0.5f, 0, {0, 100, 200, 20}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {0, 60, 100, 40}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {80, 50, 40, 100}},
        {"zero scale is an empty box", {0.5f, 0.5f}, 0, 1, 0, {100, 80, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(100, 40));
        node->setPosition(100, 100);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(NodeTest, EmptyBoxesContainAndMeetNothing) {
    // The tested point has the rect's own x, and edges count as inside, as (15, 15) shows below. A
    // plain range check would therefore accept it, so zero width has to be ruled out separately.
    Rect flat(10, 10, 0, 50);
    EXPECT_FALSE(flat.containsPoint(Vec2(10, 20)));
    EXPECT_FALSE(flat.intersectsRect(Rect(0, 0, 100, 100)));
    EXPECT_FALSE(Rect(0, 0, 100, 100).intersectsRect(flat));
    EXPECT_TRUE(Rect(10, 10, 5, 5).containsPoint(Vec2(15, 15)));
}

TEST_F(NodeTest, ALayerIsPlacedByItsCornerAndScalesAboutItsCentre) {
    Layer* layer = Layer::create();
    scene_->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    // World y becomes 512 + (y - 512) * 0.8. Placing the layer by a centre anchor would put the
    // bottom edge at -409.6 instead, so corner placement and centre pivot are separate rules.
    layer->setScaleY(0.8f);
    // The top edge moves down by a tenth of the height, the bottom edge up by as much.
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 1024)).y, 1024 - 102.4f, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 0)).y, 102.4f, 1e-3);
    // A touch at the window centre is the layer's centre; one 80 units up is 100 up in it.
    Vec2 centre = layer->convertToNodeSpace(Vec2(384, 512));
    EXPECT_NEAR(centre.x, 384, 1e-3);
    EXPECT_NEAR(centre.y, 512, 1e-3);
    EXPECT_NEAR(layer->convertToNodeSpace(Vec2(384, 592)).y, 612, 1e-3);
}

TEST_F(NodeTest, ConversionsRoundTripThroughNestedTransforms) {
    Node* outer = Node::create();
    outer->setPosition(200, 300);
    outer->setScale(2);
    outer->setRotation(30);
    Node* inner = Node::create();
    inner->setContentSize(Size(50, 50));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, -20);
    inner->setScale(0.5f, 3);
    outer->addChild(inner);
    scene_->addChild(outer);
    for (Vec2 p : {Vec2(0, 0), Vec2(12.5f, -7), Vec2(400, 800)}) {
        Vec2 back = inner->convertToWorldSpace(inner->convertToNodeSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
}

TEST_F(NodeTest, APointIntoAZeroScaledNodeIsFiniteAndFarAway) {
    Node* outer = Node::create();
    Node* inner = Node::create();
    inner->setContentSize(Size(100, 100));
    outer->addChild(inner);
    scene_->addChild(outer);
    // The unary plus turns each lambda into a function pointer, since the list needs one element
    // type. A zero on a single axis already makes the transform impossible to invert, so both
    // forms must give the fixed far point.
    for (auto squash : {+[](Node* n) { n->setScale(0); }, +[](Node* n) { n->setScaleY(0); }}) {
        squash(outer);
        Vec2 p = inner->convertToNodeSpace(Vec2(0, 0));
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_EQ(p, engine::kUnreachablePoint);
        EXPECT_FALSE(Rect(Vec2::ZERO, inner->getContentSize()).containsPoint(p));
        EXPECT_EQ(inner->convertToNodeSpaceAR(Vec2(5, 5)), engine::kUnreachablePoint);
        // Restores both axes, so that the second pass collapses y alone.
        outer->setScale(1);
    }
}

TEST_F(NodeTest, OpacityAndColourAreExactStateOfTheNodeAlone) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    for (uint8_t value :
         {uint8_t{255}, uint8_t{254}, uint8_t{253}, uint8_t{200}, uint8_t{150}, uint8_t{0}}) {
        parent->setOpacity(value);
        EXPECT_EQ(parent->getOpacity(), value);
    }
    parent->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), engine::Color3B::WHITE);
}

TEST_F(NodeTest, AutoreleasedNodesDieAtTheFrameEndUnlessSomethingHoldsThem) {
    int destroyed = 0;
    Tracked<Node>::create(&destroyed);
    auto* kept = Tracked<Node>::create(&destroyed);
    scene_->addChild(kept);
    frames(1);
    EXPECT_EQ(destroyed, 1);
    // The scene holds the last reference, so removal destroys the node at once, without waiting
    // for a frame, and the pointer is dead afterwards.
    kept->removeFromParent();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsTimersForALaterReturn) {
    Node* node = Node::create();
    scene_->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "t");
    // Without this reference the removal would destroy the node, timer included. It is given back
    // once the scene holds the node again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(runs, 0);
    scene_->addChild(node);
    node->release();
    frames(2);
    // One run per frame since the return: the three frames spent outside are not made up.
    EXPECT_EQ(runs, 2);
    node->removeFromParent();
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
}

TEST_F(NodeTest, ManyChildrenCanBeRemovedOneByOneInAnyOrder) {
    Node* parent = Node::create();
    scene_->addChild(parent);
    std::vector<Node*> children;
    for (int i = 0; i < 5000; ++i) {
        Node* child = Node::create();
        parent->addChild(child, i % 7, i);
        children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); i += 2) children[i]->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 2500u);
    EXPECT_EQ(parent->getChildByTag(1), children[1]);
    EXPECT_EQ(parent->getChildByTag(0), nullptr);
    // The index is unsigned: after 1 the subtraction wraps to a huge value, which fails the size
    // test and ends the loop.
    for (std::size_t i = children.size() - 1; i < children.size(); i -= 2) {
        children[i]->removeFromParent();
    }
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
}

// Takes itself out of its parent when it leaves the scene, as a self-tidying popup might.
class SelfRemoving : public Node {
  public:
    static SelfRemoving* make(int* exits) {
        auto* node = new SelfRemoving();
        node->exits_ = exits;
        node->autorelease();
        return node;
    }
    // The removal re-enters the parent while it may already be taking this node out or passing on
    // its own exit. Unless the parent allows for that, the node could exit twice or the child list
    // change during a walk.
    void onExit() override {
        ++*exits_;
        Node::onExit();
        removeFromParent();
    }

  private:
    int* exits_ = nullptr;
};

TEST_F(NodeTest, ANodeRemovingItselfWhileItIsBeingRemovedLeavesOnce) {
    // The sibling shows that only the intended nodes go. In the last case one child is left
    // because the self-removing node quits its parent even though only the parent was removed.
    struct Case {
        const char* name;
        void (*remove)(Node* parent, Node* child);
        std::size_t childrenLeft;
    };
    const Case cases[] = {
        {"remove child", [](Node* parent, Node* child) { parent->removeChild(child, true); }, 1},
        {"remove all", [](Node* parent, Node*) { parent->removeAllChildren(); }, 0},
        {"parent leaves", [](Node* parent, Node*) { parent->removeFromParent(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int exits = 0;
        Node* parent = Node::create();
        scene_->addChild(parent);
        Node* child = SelfRemoving::make(&exits);
        parent->addChild(child);
        Node* sibling = Node::create();
        parent->addChild(sibling);
        c.remove(parent, child);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(parent->getChildrenCount(), c.childrenLeft);
        // The nodes stayed readable after removal because their autorelease was pending; this
        // frame settles it before the next case.
        frames(1);
    }
}

TEST_F(NodeTest, NodesKnowTheirSceneAndWhetherTheyRun) {
    Node* outside = Node::create();
    Node* inside = Node::create();
    scene_->addChild(inside);
    EXPECT_EQ(inside->getScene(), scene_);
    EXPECT_TRUE(inside->isRunning());
    EXPECT_EQ(outside->getScene(), nullptr);
    EXPECT_FALSE(outside->isRunning());
}

}  // namespace
}  // namespace engine_test
