/*
 * Tests two custom actions, one that changes a node's local z order and one that plays a sound for
 * a set time. Each test runs them on a node of an opened stage, steps frames by hand, and reads
 * the outcome from the node or from the timed audio event log.
 */
#include "toolkit/local_z_order_action.h"
#include "toolkit/sound_action.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class CustomActionsTest : public ToolkitTest {
  protected:
    engine::Node* node(int z = 7) {
        engine::Layer* stage = openStage();
        engine::Node* n = engine::Node::create();
        stage->addChild(n, z);
        return n;
    }
    // Returns -1 when no stop was logged for this id, which stopped() relies on. A stop-all event
    // does not count.
    double stopTime(unsigned id) const {
        for (const audio::AudioEvent& event : audioEvents()) {
            if (event.kind == audio::AudioEventKind::EffectStop && event.id == id) {
                return event.time;
            }
        }
        return -1.0;
    }
    bool stopped(unsigned id) const { return stopTime(id) >= 0.0; }
};

TEST_F(CustomActionsTest, ZOrderChangesRightWhenTheMoveBeforeItEnds) {
    engine::Node* item = node();
    item->runAction(engine::Sequence::create(engine::MoveTo::create(0.45f, {300.0f, 0.0f}),
                                             LocalZOrderAction::create(1)));
    // The order is checked before every frame, so the change must arrive in the very frame that
    // ends the move. The one second limit stops the loop if the move never finishes.
    while (item->getPosition() != engine::Vec2(300.0f, 0.0f)) {
        ASSERT_EQ(item->getLocalZOrder(), 7);
        driver_->frames(1);
        ASSERT_LT(driver_->elapsed(), 1.0f);
    }
    EXPECT_EQ(item->getLocalZOrder(), 1);
}

TEST_F(CustomActionsTest, SoundIsCutAtTheDurationOrAtOnceWhenStopped) {
    const struct {
        int loop;
        float duration;
        float stopAfter;  // < 0: let it run out
        // The last row loops its sound, so only the action's duration can end it at 2 s.
        float heard;
    } cases[] = {{0, 3.0f, -1.0f, 3.0f}, {0, 3.0f, 1.0f, 1.0f}, {1, 2.0f, -1.0f, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        engine::Node* carrier = node();
        auto* action = SoundAction::create("long.mp3", c.duration, c.loop);
        carrier->runAction(action);
        driver_->frames(1);
        const unsigned id = action->soundId();
        ASSERT_NE(id, 0u);
        const audio::AudioEvent start = audioEvents().back();
        EXPECT_EQ(start.loop, c.loop != 0);
        if (c.stopAfter >= 0.0f) {
            driver_->advance(c.stopAfter);
            EXPECT_FALSE(stopped(id));
            carrier->stopAllActions();
            EXPECT_TRUE(stopped(id));
            continue;
        }
        // Two extra frames let the cut happen; the check below then allows one frame of error.
        driver_->advance(c.duration + 2 * Frame);
        ASSERT_TRUE(stopped(id));
        EXPECT_NEAR(stopTime(id) - start.time, c.heard, Frame + 1e-4);
    }
}

TEST_F(CustomActionsTest, SoundStopsWhenItsTargetLeavesTheScene) {
    engine::Node* carrier = node();
    auto* action = SoundAction::create("long.mp3", 3.0f, 1);
    carrier->runAction(action);
    driver_->frames(1);
    const unsigned id = action->soundId();
    ASSERT_NE(id, 0u);
    carrier->removeFromParentAndCleanup(true);
    // No frame is stepped after the removal, so the cleanup itself must stop the sound.
    EXPECT_TRUE(stopped(id));
}

TEST_F(CustomActionsTest, CloneAndReverseKeepFileDurationAndLoop) {
    engine::Node* carrier = node();
    auto* original = SoundAction::create("loop.mp3", 2.0f, 1);
    // The original is never run, so both looped plays counted below come from the copies.
    for (SoundAction* copy : {original->clone(), original->reverse()}) {
        EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
        carrier->runAction(copy);
    }
    driver_->frames(1);
    int loops = 0;
    for (const audio::AudioEvent& event : audioEvents()) {
        loops += event.kind == audio::AudioEventKind::EffectPlay && event.file == "loop.mp3" &&
                 event.loop;
    }
    EXPECT_EQ(loops, 2);
}

}  // namespace
}  // namespace toolkittest
