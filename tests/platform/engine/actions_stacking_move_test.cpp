/*
 * Stacking moves are compared with plain moves and then combined with other changes to the same
 * node. Running alone, they must match the plain moves frame by frame. With a scheduled closure or
 * a second move also changing the position, each must add its own part and keep what the others
 * did.
 */
#include <functional>

#include "actions_test_support.h"

namespace {

using namespace engine;
using actions_test::ActionsTest;

using StackingMoveTest = ActionsTest;

TEST_F(StackingMoveTest, AloneItMovesLikeThePlainMoves) {
    struct Case {
        const char* name;
        // Factories rather than finished actions, so that each action is created only when its
        // case runs.
        std::function<Action*()> stacking;
        std::function<Action*()> plain;
    };
    const Case cases[] = {
        {"by",
         [] {
             return StackingMoveBy::create(0.5f, {30, -60});
         },
         [] {
             return MoveBy::create(0.5f, {30, -60});
         }},
        {"to",
         [] {
             return StackingMoveTo::create(0.5f, {-7.5f, 90});
         },
         [] {
             return MoveTo::create(0.5f, {-7.5f, 90});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* other = Node::create();
        scene_->addChild(other);
        node_->setPosition(10, 20);
        other->setPosition(10, 20);
        node_->runAction(c.stacking());
        other->runAction(c.plain());
        // The moves take 30 frames, and the other 10 check that both nodes stay where they ended.
        for (int frame = 0; frame < 40; ++frame) {
            frames(1);
            EXPECT_NEAR(node_->getPositionX(), other->getPositionX(), 1e-3f) << frame;
            EXPECT_NEAR(node_->getPositionY(), other->getPositionY(), 1e-3f) << frame;
        }
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(StackingMoveTest, KeepsWhatMovedTheTargetMeanwhile) {
    // A per-frame change that runs before the actions, the way a scene scrolls a node.
    node_->setPosition(0, 0);
    node_->runAction(StackingMoveTo::create(0.5f, {100, 0}));
    // An interval of 0 calls the closure every frame, so 30 frames add 30 * 2 = 60 to y while the
    // move handles x.
    node_->schedule([this](float) { node_->setPositionY(node_->getPositionY() + 2); }, 0.0f,
                    "scroll");
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 60, 1e-3f) << "every frame's 2 units are kept";

    // A y pinned every frame stays pinned while the move's own y part drifts one step at most.
    node_->unschedule("scroll");
    node_->setPosition(0, 0);
    node_->runAction(StackingMoveTo::create(1.0f, {-120, 300}));
    // The pin sets y to 50 and the move then adds its step of 300 / 60 = 5, so y reads about 55
    // after a frame. Without the pin the steps would pile up to 300.
    node_->schedule([this](float) { node_->setPositionY(50); }, 0.0f, "pin");
    for (int frame = 0; frame < 59; ++frame) {
        frames(1);
        EXPECT_NEAR(node_->getPositionY(), 50, 300.0f / 60.0f + 1e-3f) << frame;
    }
    frames(1);
    EXPECT_NEAR(node_->getPositionX(), -120, 1e-3f);
}

TEST_F(StackingMoveTest, TwoAtOnceAddUp) {
    node_->setPosition(0, 0);
    node_->runAction(StackingMoveBy::create(0.5f, {40, 0}));
    // This move ends halfway through the other, which must carry on without losing the -20 in y.
    node_->runAction(StackingMoveBy::create(0.25f, {0, -20}));
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 40, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), -20, 1e-3f);
}

}  // namespace
