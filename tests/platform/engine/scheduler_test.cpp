/*
 * Checks when the scheduler runs node timers and per-frame updates, by stepping the director frame
 * by frame and counting or logging the runs. Time moves only through frames of 1/60 s, so the
 * expected results are exact frame numbers or run counts. Much of the code changes the schedule
 * from inside a running callback: it unschedules, re-arms, removes nodes or adds updates. The
 * callbacks capture test locals by reference, so a timer must be gone or no longer stepped once
 * those locals end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"
#include "platform/host/engine_queue.h"

namespace engine_test {
namespace {

using engine::Node;

// Adds helpers for putting a node in the running scene, where its timers can run, and for turning
// a log that callbacks append to into frame numbers.
class SchedulerTest : public EngineTest {
  protected:
    Node* addNode() {
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }
    // Runs frames and returns the (1-based) frames in which the log grew.
    std::vector<int> framesWithRuns(const std::vector<int>& log, int count) {
        // Compares the size of the log before and after each frame, so several runs within one
        // frame give a single entry. Frame 1 is the first one stepped by this call, not the first
        // of the test.
        std::vector<int> hits;
        std::size_t seen = log.size();
        for (int frame = 1; frame <= count; ++frame) {
            director()->stepFrame();
            if (log.size() != seen) hits.push_back(frame);
            seen = log.size();
        }
        return hits;
    }
};

TEST_F(SchedulerTest, RunsAtTheFramesItsSettingsGive) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    // Without a delay, a repeating timer first waits one interval: 0.05 s is 3 frames, so it runs
    // at frame 3. With a delay, the first run comes when the delay ends: 1/60 s gives frame 1,
    // then every 2 frames gives 3 and 5.
    const std::vector<Case> cases = {
        {"one-shot after 1 s runs on frame 60", 0, 1, 1.0f, {60}},
        {"one-shot with no delay runs next frame", 0, 1, 0, {1}},
        {"every frame", 0, engine::kRepeatForever, 0, {1, 2, 3, 4, 5}},
        {"every 0.05 s", 0.05f, engine::kRepeatForever, 0, {3}},
        {"repeat counts runs: 3 runs every 1/30 s after 1/60 s",
         1 / 30.0f,
         3,
         1 / 60.0f,
         {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        std::vector<int> log;
        node->schedule([&](float) { log.push_back(1); }, c.interval, c.repeat, c.delay, "t");
        // A timer with a limited count gets 5 more frames, which would show a run too many. An
        // endless one would rightly run again, so its span stops at the last listed frame.
        int span = c.frames.back() + 5;
        std::vector<int> expected = c.frames;
        if (c.repeat == engine::kRepeatForever) span = c.frames.back();
        EXPECT_EQ(framesWithRuns(log, span), expected);
        // Takes the timer out before the log it writes to goes out of scope at the end of the
        // iteration.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, RepeatCountsRunsEvenOverLongStretches) {
    // Thirteen pours every 0.2 s, the first after 1 s.
    Node* node = addNode();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.2f, 13, 1.0f, "pour");
    advance(1.0);
    EXPECT_EQ(runs, 1);
    // The runs fall at 1.0 s, 1.2 s and so on up to 1.0 + 12 * 0.2 = 3.4 s. The last one is due
    // right at the end of this stretch, so rounding errors that add up over the intervals would
    // lose it.
    advance(12 * 0.2);
    EXPECT_EQ(runs, 13);
    advance(5);
    EXPECT_EQ(runs, 13);
    EXPECT_FALSE(node->isScheduled("pour"));
}

TEST_F(SchedulerTest, ArmingAPendingOneShotAgainRestartsItsWait) {
    struct Case {
        double rearmAt;
        float newDelay;
        int expectedFrame;
    };
    // The new wait counts from the moment of re-arming: 0.5 s is frame 30, and 60 more give 90; 54
    // + 12 give 66; 12 + 6 give 18.
    for (const Case& c : {Case{0.5, 1.0f, 90}, Case{0.9, 0.2f, 66}, Case{0.2, 0.1f, 18}}) {
        SCOPED_TRACE(c.rearmAt);
        Node* node = addNode();
        std::vector<std::string> log;
        node->scheduleOnce([&](float) { log.push_back("first"); }, 1.0f, "reset");
        advance(c.rearmAt);
        node->scheduleOnce([&](float) { log.push_back("second"); }, c.newDelay, "reset");
        int armed = static_cast<int>(std::lround(c.rearmAt * 60));
        std::vector<int> hits;
        // Going on to frame 200 passes frame 60, where the first one-shot would have run had it
        // not been replaced.
        for (int frame = armed + 1; frame <= 200; ++frame) {
            std::size_t before = log.size();
            director()->stepFrame();
            if (log.size() != before) hits.push_back(frame);
        }
        EXPECT_EQ(hits, std::vector<int>{c.expectedFrame});
        EXPECT_EQ(log, std::vector<std::string>{"second"});
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ATimerCanUnscheduleItselfAndScheduleAnother) {
    Node* node = addNode();
    int ticks = 0;
    int idles = 0;
    node->schedule(
        [&](float) {
            if (++ticks == 3) {
                // The callback goes on using its captures after unscheduling itself, so the
                // scheduler has to keep the function alive until it returns.
                node->unschedule("tick");
                node->schedule([&](float) { ++idles; }, 20.0f, "idle");
            }
        },
        "tick");
    advance(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(node->isScheduled("tick"));
    advance(40.0);
    EXPECT_EQ(idles, 2);
}

TEST_F(SchedulerTest, ARoutineReArmingItselfRunsOnlyOnTheNewSchedule) {
    Node* node = addNode();
    int runs = 0;
    std::function<void(float)> routine = [&](float) {
        ++runs;
        // The key is armed again while its one-shot is still running, so finishing the old run
        // must not remove the new entry. Runs come at 0.5, 1.0, 1.5 and 2.0 s.
        node->scheduleOnce(routine, 0.5f, "again");
    };
    node->scheduleOnce(routine, 0.5f, "again");
    advance(2.0);
    EXPECT_EQ(runs, 4);
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersInPriorityOrder) {
    std::vector<std::string> order;
    // Logs its name on each update, so the order of the calls can be compared.
    class Updater : public Node {
      public:
        static Updater* make(std::vector<std::string>* order, std::string name) {
            auto* node = new Updater();
            node->order_ = order;
            node->name_ = std::move(name);
            node->autorelease();
            return node;
        }
        void update(float) override { order_->push_back(name_); }

      private:
        std::vector<std::string>* order_ = nullptr;
        std::string name_;
    };
    Updater* late = Updater::make(&order, "late");
    Updater* early = Updater::make(&order, "early");
    scene_->addChild(late);
    scene_->addChild(early);
    // The timer is scheduled before both updates, and the late node entered the scene first, so
    // neither order of arrival can explain the expected result.
    late->schedule([&](float) { order.push_back("timer"); }, "t");
    late->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-5);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, AnUpdateThatSchedulesAnotherRunsOnceAndTheNewOneFromTheNextFrame) {
    class Counter : public Node {
      public:
        static Counter* make(std::function<void()> onUpdate) {
            auto* node = new Counter();
            node->onUpdate_ = std::move(onUpdate);
            node->autorelease();
            return node;
        }
        void update(float) override { onUpdate_(); }

      private:
        std::function<void()> onUpdate_;
    };
    int first = 0;
    int added = 0;
    Counter* late = Counter::make([&] { ++added; });
    Counter* early = Counter::make([&] {
        // Priority -10 sorts ahead of the update now running, so the new entry lands before the
        // current place in the order. The pass must neither run the current update twice nor start
        // the new one in this frame.
        if (++first == 1) late->scheduleUpdateWithPriority(-10);
    });
    scene_->addChild(early);
    scene_->addChild(late);
    early->scheduleUpdate();
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    frames(1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 1);
}

TEST_F(SchedulerTest, TimersWaitWhileTheNodeIsPausedOrOutsideTheScene) {
    Node* node = Node::create();
    // No parent holds the node yet, so this reference keeps it alive through the frames before it
    // joins the scene.
    node->retain();
    int runs = 0;
    node->scheduleOnce([&](float) { ++runs; }, 0.5f, "t");
    advance(1.0);
    EXPECT_EQ(runs, 0) << "a node outside the running scene runs nothing";
    scene_->addChild(node);
    node->release();
    // The second spent outside the scene must not count towards the 0.5 s wait, or the timer would
    // run here.
    advance(0.4);
    node->pause();
    advance(1.0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(node->getScheduler()->isTargetPaused(node));
    node->resume();
    advance(0.1);
    EXPECT_EQ(runs, 1) << "0.4 s before the pause + 0.1 s after it";
}

TEST_F(SchedulerTest, EnginePauseStopsTimersButStillDrainsHostWork) {
    Node* node = addNode();
    int runs = 0;
    int hostWork = 0;
    node->schedule([&](float) { ++runs; }, "t");
    director()->pause();
    std::thread poster([&] { host::EngineQueue::instance().post([&] { ++hostWork; }); });
    // Joining first makes sure the work is posted before any frame is stepped.
    poster.join();
    frames(10);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(hostWork, 1);
    director()->resume();
    // The ten paused frames are not made up for: one frame gives one run.
    frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, NothingRunsOnANodeRemovedFromInsideItsOwnTimer) {
    int destroyed = 0;
    auto* node = Tracked<Node>::create(&destroyed);
    scene_->addChild(node);
    int runs = 0;
    node->schedule(
        [&, node](float) {
            ++runs;
            // Drops the scene's hold on the node while its own timer is running; the captured
            // pointer does not keep it alive.
            node->removeFromParent();
        },
        "t");
    node->scheduleOnce([&](float) { ++runs; }, 0.5f, "later");
    // 60 frames reach past frame 30, where the second timer would have been due.
    frames(60);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SchedulerTest, ATimerMayDestroyAnotherNodeWhoseTimersAreDueTheSameFrame) {
    Node* killer = addNode();
    Node* victim = addNode();
    int victimRuns = 0;
    // Scheduled before the victim's timer and due in the same frame, so the victim's entry has to
    // be skipped after the pass has already begun.
    killer->scheduleOnce([&](float) { victim->removeFromParent(); }, 0, "kill");
    victim->schedule([&](float) { ++victimRuns; }, "run");
    frames(3);
    EXPECT_EQ(victimRuns, 0);
    // The one-shot is used up and the victim's timer went with its node, so no entry is left.
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, PendingTimersCanBeRead) {
    Node* node = addNode();
    node->scheduleOnce([](float) {}, 2.0f, "enable");
    advance(0.5);
    auto timers = node->getScheduler()->getTimers(node);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].key, "enable");
    EXPECT_NEAR(timers[0].remaining, 1.5f, 1e-3);
    EXPECT_EQ(timers[0].runsLeft, 1u);
}

TEST_F(SchedulerTest, UnscheduledRoutinesLetGoAtOnceAndTheOthersKeepTheirOrder) {
    std::vector<int> log;
    std::vector<Node*> nodes;
    auto held = std::make_shared<int>(0);
    for (int i = 0; i < 6; ++i) {
        Node* node = addNode();
        // Each routine holds its own copy of the shared pointer, which makes use_count a measure
        // of how many routines still exist.
        node->schedule([&log, i, held](float) { log.push_back(i); }, "run");
        nodes.push_back(node);
    }
    // A few dropped, between frames and from inside a routine: what they captured goes at once.
    nodes[1]->unscheduleAllCallbacks();
    nodes[4]->removeFromParent();
    // Scheduled last, so node 2 still runs this frame.
    nodes[0]->schedule([&](float) { nodes[2]->unschedule("run"); }, "drop");
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 2, 3, 5}));
    // Routines 0, 3 and 5 plus the local pointer make 4.
    EXPECT_EQ(held.use_count(), 4);
    // A dropped key scheduled again runs after the ones that kept going.
    nodes[1]->schedule([&log](float) { log.push_back(1); }, "run");
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 3, 5, 1}));
    // The five are the run timers of nodes 0, 3, 5 and 1, and the drop timer, which goes on
    // unscheduling a key that is already gone.
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 5u);
}

}  // namespace
}  // namespace engine_test
