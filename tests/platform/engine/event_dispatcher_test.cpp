/*
 * Follows touches and keys from the view through the dispatcher to the listeners and checks order,
 * claiming, swallowing, switching off, and changes made in the middle of a dispatch. Listeners
 * append a line to log_, and the tests compare it with the exact sequence expected, so a wrong
 * order, a missing call and an extra call all fail. Nodes are mostly built with child, which
 * attaches a logging listener through listen, and probed with began, which sends a complete touch
 * but returns just the lines of its first phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener_keyboard.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/node.h"
#include "platform/engine/touch.h"

namespace engine_test {
namespace {

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::TouchPhase;
using engine::Vec2;

class EventDispatcherTest : public EngineTest {
  protected:
    // A node with a one-by-one listener that logs "<name> <phase>".
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                       bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name and the claim are captured by value because these parameters are gone by the
        // time a touch arrives.
        listener->onTouchBegan = [this, name, claim](engine::Touch*, engine::Event*) {
            log_.push_back(name + " began");
            // Returning true claims the touch; a listener that returns false gets no moved or
            // ended call for it.
            return claim;
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) {
            log_.push_back(name + " moved");
        };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) {
            log_.push_back(name + " ended");
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // By default the node claims without swallowing, so nodes below it hear the touch as well.
    Node* child(Node* parent, int z, const std::string& name, bool claim = true,
                bool swallow = false) {
        Node* node = Node::create();
        parent->addChild(node, z);
        listen(node, name, claim, swallow);
        return node;
    }
    // The log is copied before the Ended phase, so the result holds only began lines. Ended is
    // still sent, because a claim left open would make one-by-one listeners pass over the next
    // touch. Afterwards log_ itself contains both phases.
    std::vector<std::string> began() {
        log_.clear();
        touch(TouchPhase::Began, Vec2(10, 10));
        std::vector<std::string> result = log_;
        touch(TouchPhase::Ended, Vec2(10, 10));
        return result;
    }

    // One log for all listeners, so that the order between nodes shows.
    std::vector<std::string> log_;
};

// The order asked is the reverse of the order drawn. The popup is drawn after the panel because it
// has the same z and was added later, so its whole subtree comes first.
TEST_F(EventDispatcherTest, TheTopmostDrawnNodeIsAskedFirst) {
    Node* panel = child(scene_, 1000, "panel");
    Node* popup = child(scene_, 1000, "popup (same z, added later)");
    child(panel, 5, "panel's child");
    // With z -1 the child is drawn beneath its own parent, so it is asked after the popup but
    // still ahead of everything in the panel.
    child(popup, -1, "popup's child under it");
    child(scene_, 0, "level");
    child(scene_, -1, "background");
    EXPECT_EQ(began(), (std::vector<std::string>{
                           "popup (same z, added later) began",
                           "popup's child under it began",
                           "panel's child began",
                           "panel began",
                           "level began",
                           "background began",
                       }));
}

TEST_F(EventDispatcherTest, ListenersOfOneNodeGoLatestFirstAndFixedPrioritiesFrameTheGraph) {
    Node* node = child(scene_, 0, "first");
    listen(node, "second", true, false);
    auto add = [this](int priority, const std::string& name) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            log_.push_back(name + " began");
            // Not claiming, so these listeners do not affect who comes after them.
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // Added out of order, so that only sorting by priority can give the expected result: negative
    // numbers run before the scene graph, positive ones after it, each side in ascending order.
    add(5, "fixed 5");
    add(-5, "fixed -5");
    add(1, "fixed 1");
    EXPECT_EQ(began(), (std::vector<std::string>{"fixed -5 began", "second began", "first began",
                                                 "fixed 1 began", "fixed 5 began"}));
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowingDecideWhoSeesTheTouch) {
    struct Case {
        const char* name;
        bool topClaims;
        bool topSwallows;
        std::vector<std::string> log;
    };
    // A swallowed touch stops at the listener that claimed it. Without swallowing, each phase goes
    // to both claimers, top before bottom. In the last case top returns false, so its swallow
    // setting has no effect and it gets no further phases.
    const std::vector<Case> cases = {
        {"claimed and swallowed", true, true, {"top began", "top moved", "top ended"}},
        {"claimed, not swallowed",
         true,
         false,
         {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {"not claimed: a swallowing listener hides nothing",
         false,
         true,
         {"top began", "bottom began", "bottom moved", "bottom ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* bottom = child(scene_, 0, "bottom");
        Node* top = child(scene_, 1, "top", c.topClaims, c.topSwallows);
        // Each case starts with an empty log and a fresh pair of nodes.
        log_.clear();
        touch(TouchPhase::Began, Vec2(5, 5));
        touch(TouchPhase::Moved, Vec2(6, 6));
        touch(TouchPhase::Ended, Vec2(6, 6));
        EXPECT_EQ(log_, c.log);
        // Without the removal the listeners of this case would also log in the next one.
        bottom->removeFromParent();
        top->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, SwitchedOffListenersPausedNodesAndAnOffDispatcherHearNothing) {
    Node* node = child(scene_, 0, "level");
    // child attached exactly one listener to this node, so the front one is it.
    auto* listener = director()->getEventDispatcher()->getListenersForTarget(node).front();

    listener->setEnabled(false);
    EXPECT_TRUE(began().empty());
    listener->setEnabled(true);

    // Pausing the node silences its listener, although the listener itself stays enabled.
    node->pause();
    EXPECT_TRUE(began().empty());
    node->resume();

    director()->getEventDispatcher()->setEnabled(false);
    EXPECT_TRUE(began().empty());
    director()->getEventDispatcher()->setEnabled(true);

    // Keeps the node alive while it has no parent. Removing it without cleanup leaves its listener
    // registered, which is why it is heard again below without a new call to listen.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(began().empty()) << "a node outside the running scene hears nothing";
    scene_->addChild(node);
    // The scene holds the node again, so the extra reference can go.
    node->release();
    // One line shows that each switch was undone and that the listener was not registered twice.
    EXPECT_EQ(began(), std::vector<std::string>{"level began"});
}

TEST_F(EventDispatcherTest, AListenerSwitchedOffMidDragMissesTheRestButLetsGoOfTheTouch) {
    Node* node = child(scene_, 0, "level");
    // The cast is needed because getClaimedTouch belongs to the one-by-one type.
    auto* listener = static_cast<EventListenerTouchOneByOne*>(
        director()->getEventDispatcher()->getListenersForTarget(node).front());
    touch(TouchPhase::Began, Vec2(5, 5));
    listener->setEnabled(false);
    touch(TouchPhase::Moved, Vec2(6, 6));
    touch(TouchPhase::Ended, Vec2(6, 6));
    EXPECT_EQ(log_, std::vector<std::string>{"level began"});
    // The callback was skipped for Ended, but the claim was still cleared. If it had stayed, the
    // listener would count as busy and ignore the touch sent below.
    EXPECT_EQ(listener->getClaimedTouch(), nullptr);
    listener->setEnabled(true);
    EXPECT_EQ(began(), std::vector<std::string>{"level began"});
}

TEST_F(EventDispatcherTest, AOneByOneListenerFollowsOneFingerAtATime) {
    // With multi-touch off the second finger would be dropped by the view, and the listener's own
    // choice would not be tested.
    view_->setMultipleTouchEnabled(true);
    child(scene_, 0, "level");
    view_->handleTouchesInDesignUnits(TouchPhase::Began, {{1, Vec2(1, 1)}});
    view_->handleTouchesInDesignUnits(TouchPhase::Began, {{2, Vec2(2, 2)}});
    view_->handleTouchesInDesignUnits(TouchPhase::Moved, {{1, Vec2(3, 3)}, {2, Vec2(4, 4)}});
    view_->handleTouchesInDesignUnits(TouchPhase::Ended, {{2, Vec2(4, 4)}});
    view_->handleTouchesInDesignUnits(TouchPhase::Ended, {{1, Vec2(3, 3)}});
    // Finger 2 arrives while finger 1 is claimed, so it is never offered. The move carries both
    // fingers but yields one line, lifting finger 2 yields none, and lifting finger 1 yields the
    // ended line.
    EXPECT_EQ(log_, (std::vector<std::string>{"level began", "level moved", "level ended"}));
    // Once its touch has ended, the next finger is offered again, even with another one down.
    log_.clear();
    view_->handleTouchesInDesignUnits(TouchPhase::Began, {{3, Vec2(5, 5)}, {4, Vec2(6, 6)}});
    view_->handleTouchesInDesignUnits(TouchPhase::Ended, {{3, Vec2(5, 5)}, {4, Vec2(6, 6)}});
    view_->handleTouchesInDesignUnits(TouchPhase::Began, {{5, Vec2(7, 7)}});
    // Finger 3 gives the first two lines, finger 4 is passed over because 3 was claimed just
    // before it, and finger 5 gives the last line.
    EXPECT_EQ(log_, (std::vector<std::string>{"level began", "level ended", "level began"}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersSeeEveryFingerWithItsPreviousPosition) {
    struct Seen {
        int id;
        Vec2 location;
        Vec2 previous;
    };
    // One inner list for each call of the callback, so the sizes show whether the fingers came
    // together or one by one.
    std::vector<std::vector<Seen>> batches;
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesMoved = [&](const std::vector<engine::Touch*>& touches, engine::Event*) {
        std::vector<Seen> batch;
        for (auto* t : touches)
            batch.push_back({t->getID(), t->getLocation(), t->getPreviousLocation()});
        batches.push_back(batch);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);

    for (bool multiTouch : {true, false}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off drops the second finger");
        batches.clear();
        view_->setMultipleTouchEnabled(multiTouch);
        view_->handleTouchesInDesignUnits(TouchPhase::Began, {{7, Vec2(1, 1)}, {8, Vec2(5, 5)}});
        view_->handleTouchesInDesignUnits(TouchPhase::Moved, {{7, Vec2(2, 1)}, {8, Vec2(5, 7)}});
        view_->handleTouchesInDesignUnits(TouchPhase::Ended, {{7, Vec2(2, 1)}, {8, Vec2(5, 7)}});
        // ASSERT stops the test here, before an index reaches into a list that is too short.
        ASSERT_EQ(batches.size(), 1u);
        ASSERT_EQ(batches[0].size(), multiTouch ? 2u : 1u);
        EXPECT_EQ(batches[0][0].location, Vec2(2, 1));
        // The previous position is the one from Began: finger 7 went from (1, 1) to (2, 1).
        EXPECT_EQ(batches[0][0].previous, Vec2(1, 1));
        if (multiTouch) {
            // The ids only have to differ; the test does not require them to equal the finger
            // numbers 7 and 8.
            EXPECT_NE(batches[0][0].id, batches[0][1].id);
            EXPECT_EQ(batches[0][1].previous, Vec2(5, 5));
        }
        // No finger may remain, neither one that was delivered nor one that was dropped, before
        // the next pass changes the mode.
        EXPECT_EQ(view_->getActiveTouchCount(), 0u);
    }
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatchWaitForTheNextEvent) {
    Node* top = Node::create();
    scene_->addChild(top, 1);
    Node* bottom = child(scene_, 0, "bottom");
    Node* late = Node::create();
    scene_->addChild(late, 2);
    auto* dispatcher = director()->getEventDispatcher();
    auto* listener = EventListenerTouchOneByOne::create();
    // Changes the set of listeners while it is being walked: this one removes itself, then
    // bottom's, which has not had its turn yet, and adds two new ones on the higher node late.
    listener->onTouchBegan = [&, listener](engine::Touch*, engine::Event*) {
        log_.push_back("top began");
        dispatcher->removeEventListener(listener);
        dispatcher->removeEventListenersForTarget(bottom);
        listen(late, "late", false, false);
        auto* everyFinger = engine::EventListenerTouchAllAtOnce::create();
        everyFinger->onTouchesBegan = [this](const std::vector<engine::Touch*>&, engine::Event*) {
            log_.push_back("every finger began");
        };
        dispatcher->addEventListenerWithSceneGraphPriority(everyFinger, late);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, top);
    // Bottom loses its listener before its turn and stays silent, and the added listeners do not
    // join the touch already under way.
    EXPECT_EQ(began(), std::vector<std::string>{"top began"});
    // The removed listeners are gone and the added ones take part, the one-by-one listener ahead
    // of the all-at-once listener although both sit on the same node.
    EXPECT_EQ(began(), (std::vector<std::string>{"late began", "every finger began"}));
}

TEST_F(EventDispatcherTest, RemovalsBetweenEventsKeepTheOthersInOrderAndForgetOnlyTheirOwn) {
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    std::vector<Node*> nodes;
    // Node n0 to n7 get z 0 to 7, so the highest number is asked first.
    for (int i = 0; i < 8; ++i) nodes.push_back(child(scene_, i, "n" + std::to_string(i)));
    auto* second = listen(nodes[3], "n3 again", true, false);
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        log_.push_back("fixed began");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(fixed, -1);
    // Keeps the listener alive after the dispatcher lets go of it, so that it can be added again
    // further down.
    fixed->retain();

    // Every way of going, in a mixed order, with enough gone to squeeze the list in between.
    nodes[6]->removeFromParent();
    dispatcher->removeEventListener(dispatcher->getListenersForTarget(nodes[0]).front());
    dispatcher->removeEventListener(second);
    // Removing the same listener twice has to leave the others alone; the count below would show a
    // wrong removal.
    dispatcher->removeEventListener(second);
    dispatcher->removeEventListenersForTarget(nodes[5]);
    dispatcher->removeEventListener(fixed);
    nodes[1]->removeFromParent();
    EXPECT_EQ(dispatcher->getListenersForTarget(nodes[3]).size(), 1u);
    EXPECT_TRUE(dispatcher->getListenersForTarget(nodes[5]).empty());
    // Ten were registered: eight from the nodes, the second one on n3 and the fixed one. Gone are
    // those of n6, n0, n5 and n1 plus the second and the fixed one, which leaves n2, n3, n4 and
    // n7.
    EXPECT_EQ(dispatcher->getListeners().size(), 4u);
    EXPECT_EQ(began(), (std::vector<std::string>{"n7 began", "n4 began", "n3 began", "n2 began"}));

    // A removed listener can be added again and comes in as the latest.
    dispatcher->addEventListenerWithFixedPriority(fixed, -1);
    // The dispatcher holds the listener again, so the test gives up its own reference.
    fixed->release();
    dispatcher->removeEventListenersForTarget(nodes[4]);
    EXPECT_EQ(began(),
              (std::vector<std::string>{"fixed began", "n7 began", "n3 began", "n2 began"}));
    // getListeners keeps the order of adding, not of asking: the fixed listener is asked first but
    // stands last.
    EXPECT_EQ(dispatcher->getListeners().back(), fixed);
}

TEST_F(EventDispatcherTest, NodesRemovedFromInsideAHandlerAreSafe) {
    Node* top = child(scene_, 1, "top");
    auto* listener = static_cast<EventListenerTouchOneByOne*>(
        director()->getEventDispatcher()->getListenersForTarget(top).front());
    // Replaces the logging callback set by listen with one that takes its own node out of the tree
    // while the dispatch is still running.
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) {
        log_.push_back("top ended");
        top->removeFromParent();
    };
    child(scene_, 0, "bottom");
    // The returned lines are not needed; log_ still holds the ended lines, and the last one shows
    // that bottom was served after top had gone.
    began();
    EXPECT_EQ(log_.back(), "bottom ended");
    EXPECT_EQ(began(), std::vector<std::string>{"bottom began"});
}

TEST_F(EventDispatcherTest, TheBackKeyReachesKeyboardListenersThatAreOn) {
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.push_back(code == engine::EventKeyboard::KeyCode::KEY_BACK ? "back" : "other");
    };
    listener->setEnabled(false);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    // The listener is off, so this release leaves no entry.
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    listener->setEnabled(true);
    // The flag tells press from release: true is a press and does not reach onKeyReleased, false
    // is a release. Of the three calls just the last one is recorded.
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    view_->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(keys, std::vector<std::string>{"back"});
}

TEST_F(EventDispatcherTest, FramePixelsBecomeDesignUnitsUnderExactFit) {
    struct Case {
        engine::Size frame;
        Vec2 framePoint;
        Vec2 designPoint;
    };
    // Exact fit scales each axis on its own, and y is flipped because frame pixels count down from
    // the top. In a 384 x 1024 frame x is doubled and y keeps its scale, so the bottom right
    // corner (384, 1024) becomes (768, 0).
    for (const Case& c :
         {Case{{1536, 2048}, {0, 0}, {0, 1024}}, Case{{1536, 2048}, {768, 1024}, {384, 512}},
          Case{{384, 1024}, {384, 1024}, {768, 0}}}) {
        view_->setFrameSize(c.frame.width, c.frame.height);
        view_->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::EXACT_FIT);
        EXPECT_EQ(director()->getWinSize(), engine::Size(768, 1024));
        EXPECT_EQ(view_->frameToDesign(c.framePoint), c.designPoint);
        EXPECT_EQ(view_->designToFrame(c.designPoint), c.framePoint);
    }
    Vec2 seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen = t->getLocation();
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    // Takes frame pixels, unlike handleTouchesInDesignUnits. The 384 x 1024 frame of the last case
    // is still set: x is 192 * 2 = 384 and y is 1024 - 256 = 768.
    view_->handleTouches(TouchPhase::Began, {{1, Vec2(192, 256)}});
    EXPECT_EQ(seen, Vec2(384, 768));
}

TEST_F(EventDispatcherTest, APausedEngineTakesNoInputAndForgetsNoFinger) {
    child(scene_, 0, "level");
    touch(TouchPhase::Began, Vec2(1, 1));
    director()->pause();
    touch(TouchPhase::Ended, Vec2(1, 1));
    touch(TouchPhase::Began, Vec2(1, 1));
    // The lift was noticed although nobody was told, and the finger put down during the pause was
    // not counted.
    EXPECT_EQ(view_->getActiveTouchCount(), 0u);
    director()->resume();
    EXPECT_EQ(log_, std::vector<std::string>{"level began"});
    // The claim from before the pause is gone too, or the level would not be offered this new
    // touch.
    EXPECT_EQ(began(), std::vector<std::string>{"level began"});
}

TEST_F(EventDispatcherTest, AFingerLiftedWhileTheDispatcherIsOffLeavesNoClaimBehind) {
    child(scene_, 0, "level");
    touch(TouchPhase::Began, Vec2(1, 1));
    director()->getEventDispatcher()->setEnabled(false);
    // Nobody hears this phase, but the claim made by Began has to end with it; otherwise the next
    // touch would find the listener busy.
    touch(TouchPhase::Ended, Vec2(1, 1));
    director()->getEventDispatcher()->setEnabled(true);
    EXPECT_EQ(began(), std::vector<std::string>{"level began"});
}

}  // namespace
}  // namespace engine_test
