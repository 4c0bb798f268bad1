/*
 * Probe actions and counting closures record what the action system does while frames are stepped
 * by hand at 1/60 s. The tests follow actions from start to stop, through natural ends, explicit
 * stops, node removal and pauses, and check that a stop is reported once. Later tests cover lookup
 * by tag, the order in which nodes and their actions are stepped, and what clone and reverse
 * return. Actions hold raw pointers to logs on the test's stack, so a log has to outlive the steps
 * that write to it.
 */
#include "actions_test_support.h"

namespace {

using namespace engine;
using actions_test::ActionsTest;
using actions_test::ProbeAction;
using actions_test::ProbeLog;

using ActionsLifecycleTest = ActionsTest;

TEST_F(ActionsLifecycleTest, AGameActionIsStartedUpdatedAndStoppedOnceAtItsNaturalEnd) {
    ProbeLog log;
    node_->runAction(ProbeAction::create(0.05f, &log));
    // The start is counted as soon as the action is run, before a frame has been stepped.
    EXPECT_EQ(log.starts, 1);
    // Three frames of 1/60 s fill 0.05 s, so the last two show that a finished action is neither
    // updated nor stopped again.
    frames(5);
    EXPECT_EQ(log.stops, 1);
    ASSERT_EQ(log.updates.size(), 3u);
    EXPECT_EQ(log.updates.back(), 1.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsLifecycleTest, StopRunsOnStopAllAndWhenTheNodeIsCleanedUpAlsoInsideComposites) {
    struct Case {
        const char* name;
        void (*end)(Node*);
    };
    const Case cases[] = {
        {"stop all", [](Node* n) { n->stopAllActions(); }},
        {"removed with cleanup", [](Node* n) { n->removeFromParentAndCleanup(true); }},
        {"stopped by tag", [](Node* n) { n->stopAllActionsByTag(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's set-up is repeated for each case because ending the actions may also take
        // node_ out of the scene.
        SetUp();
        ProbeLog plain;
        ProbeLog nested;
        Action* first = node_->runAction(ProbeAction::create(3.0f, &plain));
        first->setTag(7);
        // The 0.01 s delay is over within the first frame, so the nested probe, three composites
        // deep, has started before the case ends it. At 3 s it can't reach its natural end here.
        auto* sequence = Sequence::create(
            DelayTime::create(0.01f),
            Spawn::create(ProbeAction::create(3.0f, &nested), DelayTime::create(1)));
        // Both top-level actions carry tag 7, so the case that stops by tag has to end both and
        // not just the first match.
        node_->runAction(Repeat::create(sequence, 5))->setTag(7);
        frames(2);
        c.end(node_);
        EXPECT_EQ(plain.stops, 1);
        EXPECT_EQ(nested.stops, 1);
        // Further frames show that stopping isn't reported a second time. Only the logs are read
        // from here on, as node_ may have left the scene.
        frames(2);
        EXPECT_EQ(plain.stops, 1);
        EXPECT_EQ(nested.stops, 1);
        TearDown();
    }
}

TEST_F(ActionsLifecycleTest, ANodeRemovingItselfFromItsOwnSequenceStopsTheRestSafely) {
    bool laterRan = false;
    ProbeLog log;
    auto* child = Node::create();
    scene_->addChild(child);
    child->runAction(ProbeAction::create(5.0f, &log));
    // The delay ends in the second frame (0.033 s), where the closure removes the node whose
    // sequence is still being stepped. The closure behind it must not run, and the probe running
    // beside the sequence must still get its stop.
    child->runAction(Sequence::create(DelayTime::create(0.02f),
                                      CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                      CallFunc::create([&laterRan] { laterRan = true; })));
    frames(6);
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ActionsLifecycleTest, RemoveSelfAndAClosureStoppingItsOwnNodeEndTheSequence) {
    int after = 0;
    auto* a = Node::create();
    auto* b = Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    // Both sequences are cut off by their own first member, so the shared counter stays at 0. Only
    // b is queried afterwards, because a has been removed.
    a->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&after] { ++after; })));
    b->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                  CallFunc::create([&after] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene_->getChildrenCount(), 2u);  // node_ and b
}

TEST_F(ActionsLifecycleTest, ActionsWaitWhileTheNodeIsOutsideTheRunningSceneOrPaused) {
    auto* loose = Node::create();
    // The node spends part of the test without a parent, so this reference keeps it alive until
    // the release at the end.
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2{10, 0}));
    frames(3);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    // Time spent outside the scene doesn't count: the move lasts 6 frames, and the first 3 frames
    // after joining bring it to half of 10 units.
    scene_->addChild(loose);
    frames(3);
    EXPECT_NEAR(loose->getPositionX(), 5.0f, 1e-4f);

    // Passing false keeps the action on the node, so it can go on from the halfway point after the
    // node returns.
    loose->removeFromParentAndCleanup(false);
    const float halfWay = loose->getPositionX();
    frames(3);
    EXPECT_EQ(loose->getPositionX(), halfWay);
    scene_->addChild(loose);
    loose->pause();
    frames(3);
    EXPECT_EQ(loose->getPositionX(), halfWay);
    loose->resume();
    frames(3);
    EXPECT_EQ(loose->getPositionX(), 10.0f);
    loose->release();
}

TEST_F(ActionsLifecycleTest, TaggedActionsCanBeFoundAndRunningActionsCounted) {
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    node_->runAction(DelayTime::create(1))->setTag(3);
    node_->runAction(DelayTime::create(0.05f));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    ASSERT_NE(node_->getActionByTag(3), nullptr);
    EXPECT_EQ(node_->getActionByTag(4), nullptr);
    // Three frames finish the 0.05 s delay and leave the tagged one running.
    frames(3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    node_->stopActionByTag(3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getActionByTag(3), nullptr);
}

// Writes its name to a log on every step.
class Stamp : public ActionInterval {
  public:
    // Ten seconds is far longer than the few frames stepped, so a stamp leaves its node only when
    // it is stopped. The log is borrowed and must outlive the action.
    static Stamp* create(std::string name, std::vector<std::string>* log) {
        auto* action = new Stamp();
        action->initWithDuration(10);
        action->name_ = std::move(name);
        action->log_ = log;
        return autoreleased(action);
    }
    void update(float) override { log_->push_back(name_); }
    Stamp* clone() const override { return create(name_, log_); }
    Stamp* reverse() const override { return clone(); }

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(ActionsLifecycleTest, NodesStepInTheOrderOfTheirFirstActionAndActionsInTheirOwnOrder) {
    std::vector<std::string> log;
    // Returns a copy of what a single frame logged, so each check sees that frame alone.
    auto step = [&] {
        log.clear();
        frames(1);
        return log;
    };
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    for (Node* n : {a, b, c}) scene_->addChild(n);
    // The children were added as a, b, c, but b runs an action first and is therefore stepped
    // first. Its later b2 joins b's place in the order rather than going behind a1.
    b->runAction(Stamp::create("b1", &log));
    a->runAction(Stamp::create("a1", &log));
    b->runAction(Stamp::create("b2", &log));
    c->runAction(Stamp::create("c1", &log));
    EXPECT_EQ(step(), (std::vector<std::string>{"b1", "b2", "a1", "c1"}));

    // A paused node is skipped but keeps its place, so after resuming it is stepped between b and
    // c again.
    a->pause();
    EXPECT_EQ(step(), (std::vector<std::string>{"b1", "b2", "c1"}));
    a->resume();
    EXPECT_EQ(step(), (std::vector<std::string>{"b1", "b2", "a1", "c1"}));

    // A node that ran out of actions queues up again behind the others.
    a->stopAllActions();
    a->runAction(Stamp::create("a2", &log));
    // Untagged actions carry INVALID_TAG, so this finds b1, the older of the two. With b2 still
    // running, b keeps its place at the front.
    b->stopAction(b->getActionByTag(Action::INVALID_TAG));
    EXPECT_EQ(step(), (std::vector<std::string>{"b2", "c1", "a2"}));
}

TEST_F(ActionsLifecycleTest, ClonesAndReversesAreFreshActionsWithTheSameParameters) {
    node_->setPosition(0, 0);
    auto* there = Sequence::create(MoveBy::create(0.1f, Vec2{10, 4}), RotateBy::create(0.1f, 30));
    // The original is never run itself, so it needs a reference to survive the frames between
    // clone() and reverse().
    there->retain();
    node_->runAction(there->clone());
    framesUntilIdle(node_);
    EXPECT_EQ(node_->getPosition(), (Vec2{10, 4}));
    node_->runAction(there->reverse());
    framesUntilIdle(node_);
    EXPECT_EQ(node_->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(node_->getRotation(), 0.0f);
    // A move to a fixed point doesn't know where it came from, so it has no reverse, and one such
    // member leaves a whole sequence without one.
    EXPECT_EQ(MoveTo::create(1, Vec2{1, 1})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2{}), FadeTo::create(1, 3))->reverse(),
              nullptr);
    there->release();
}

}  // namespace
