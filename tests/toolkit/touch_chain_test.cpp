/*
 * Pins down how the touch chain orders its claimers and which of them hear each phase of a touch.
 * Most tests add recording claimers at the end of level set-up, send one touch through the driver
 * and compare the shared log with the exact sequence expected. The rest look at the chain's order,
 * the engine log or the dragged item.
 */
#include "toolkit/touch_chain.h"
#include "state/globals.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

using Log = std::vector<std::string>;

// A claimer that writes "<name> <phase>" for each phase it hears and answers `answer` when a
// touch begins.
TouchClaimer recorder(const std::string& name, Log& log, TouchAnswer answer = TouchAnswer::Pass) {
    // The log is captured by reference and must outlive the claimer; the name and answer are
    // copied. The answer applies to the begin phase alone, as moved and ended always pass.
    TouchClaimer claimer;
    claimer.name = name;
    claimer.began = [&log, name, answer](engine::Touch*) {
        log.push_back(name + " began");
        return answer;
    };
    claimer.moved = [&log, name](engine::Touch*) {
        log.push_back(name + " moved");
        return TouchAnswer::Pass;
    };
    claimer.ended = [&log, name](engine::Touch*) {
        log.push_back(name + " ended");
        return TouchAnswer::Pass;
    };
    return claimer;
}

class TouchChainTest : public ToolkitTest {
  protected:
    // Options are read while the scene is being built, so they are set before it opens. The story
    // is off by default, since an open one would keep touches from later claimers. A null adjust
    // is fine because set-up skips an empty function.
    TestLevel* openWith(std::function<void(TestLevel&)> adjust, bool withStory = false) {
        testLevelOptions().withStory = withStory;
        testLevelOptions().atEndOfSetUp = std::move(adjust);
        return openTestLevel();
    }
    void press(TestLevel* level, engine::Vec2 point) {
        const engine::Vec2 world = level->convertToWorldSpace(point);
        driver_->touchBegin(1, world);
        // The move goes to the same point, so the moved phase is heard without any real drag.
        driver_->touchMove(1, world);
        driver_->touchEnd(1, world);
    }
    Log log;
};

TEST_F(TouchChainTest, TheFrameOrdersItsTestsAndALevelPlacesItsOwnBetweenThem) {
    // The reminder is set up only when the profile has one, and "guard" needs its claimer as an
    // anchor.
    testLevelOptions().profile.reminder = IdleReminder::ArmOn::TouchEnded;
    TestLevel* level = openWith([this](TestLevel& built) {
        built.touchChain.insertBefore(touch_claimers::Reminder, recorder("guard", log));
        built.touchChain.insertAfter(touch_claimers::Level, recorder("after level", log));
    });
    EXPECT_EQ(
        level->touchChain.order(),
        (std::vector<std::string>{touch_claimers::StorySkip, touch_claimers::StoryOpen, "guard",
                                  touch_claimers::Reminder, touch_claimers::NextButton,
                                  touch_claimers::Level, "after level"}));
    // This point is well away from the item at (200, 300), so no drag starts. The log shows that
    // one phase passes along the whole chain before the next begins.
    press(level, {400.0f, 600.0f});
    EXPECT_EQ(log, (Log{"guard began", "after level began", "guard moved", "after level moved",
                        "guard ended", "after level ended"}));
}

TEST_F(TouchChainTest, AStopEndsTheChainAndADeclineLeavesTheTouchUnclaimed) {
    TestLevel* level = openWith([this](TestLevel& built) {
        built.touchChain.insertBefore(touch_claimers::Level, recorder("first", log));
        built.touchChain.add(recorder("last", log));
    });
    struct Case {
        TouchAnswer answer;
        Log heard;
    };
    // After Stop, "last" misses the begin but both claimers still hear the move and the end. After
    // Decline, no later phase reaches anyone.
    const Case cases[] = {
        {TouchAnswer::Stop,
         {"first began", "first moved", "last moved", "first ended", "last ended"}},
        {TouchAnswer::Decline, {"first began"}},
    };
    for (const Case& c : cases) {
        // The log and the old "first" are cleared away on each pass, so that one case cannot leak
        // into the next.
        log.clear();
        level->touchChain.remove("first");
        level->touchChain.insertBefore(touch_claimers::Level, recorder("first", log, c.answer));
        // Pressing on the item matters: the level's own test would pick it up if the touch got
        // that far.
        press(level, TestLevel::ItemHome);
        EXPECT_EQ(log, c.heard);
        // Stopped at "first": the level's own test never saw the touch on its item.
        EXPECT_EQ(level->drag.draggedItem(), nullptr);
    }
}

TEST_F(TouchChainTest, WhileTheStoryShowsOnlyClaimersBeforeItsGateHearTheTouch) {
    TestLevel* level = openWith(
        [this](TestLevel& built) {
            TouchClaimer panel = recorder("panel", log);
            // A claimer may leave out a phase. This one has no say when the touch begins, yet must
            // still hear the move and the end.
            panel.began = nullptr;
            built.touchChain.insertBefore(touch_claimers::StoryOpen, std::move(panel));
            built.touchChain.add(recorder("level's own", log));
        },
        true);
    // Without an open story the gate would let touches through and the check below would mean
    // nothing.
    ASSERT_TRUE(yes_open);
    press(level, {400.0f, 600.0f});
    EXPECT_EQ(log, (Log{"panel moved", "panel ended"}));
}

TEST_F(TouchChainTest, AClaimerMayChangeTheChainWhileATouchRuns) {
    TestLevel* level = openWith([this](TestLevel& built) {
        TouchClaimer once = recorder("once", log);
        once.began = [this, &built](engine::Touch*) {
            log.push_back("once began");
            // The claimer removes itself from inside its own callback, so nothing captured is used
            // after this call. "after" must not be skipped when the chain shrinks, and "once" must
            // hear no later phase.
            built.touchChain.remove("once");
            return TouchAnswer::Pass;
        };
        built.touchChain.insertBefore(touch_claimers::Level, std::move(once));
        built.touchChain.add(recorder("after", log));
    });
    press(level, {400.0f, 600.0f});
    EXPECT_EQ(log, (Log{"once began", "after began", "after moved", "after ended"}));
}

TEST_F(TouchChainTest, AnUnknownPlaceIsSaidInTheLogAndTheClaimerGoesLast) {
    TestLevel* level = openWith([this](TestLevel& built) {
        built.touchChain.insertBefore("no such claimer", recorder("stray", log));
    });
    // A wrong anchor name must not lose the claimer: it is appended at the end instead.
    EXPECT_EQ(level->touchChain.order().back(), "stray");
    bool said = false;
    for (const std::string& line : engine::getLogLines()) {
        // Other lines may be in the log too, so one match anywhere is enough.
        said = said || line.find("no such claimer") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

TEST_F(TouchChainTest, ACancelledDragEndsLikeALiftAndTheItemGoesHome) {
    TestLevel* level = openWith(nullptr);
    driver_->touchBegin(1, level->convertToWorldSpace(TestLevel::ItemHome));
    // (400, 500) is clear of the target at (600, 300), so ending the drag here counts as a miss.
    driver_->touchMove(1, level->convertToWorldSpace({400.0f, 500.0f}));
    ASSERT_EQ(level->drag.draggedItem(), level->item);
    // Going to the background cancels the touch, and the drag must be over before the app returns.
    driver_->background();
    EXPECT_EQ(level->drag.draggedItem(), nullptr);
    driver_->foreground();
    // The flight home takes 0.2 seconds, so 0.3 is enough for it to finish. The z-order must also
    // drop from 50 back to 5.
    driver_->advance(0.3f);
    EXPECT_EQ(level->item->getPosition(), TestLevel::ItemHome);
    EXPECT_EQ(level->item->getLocalZOrder(), TestLevel::ItemZ);
}

}  // namespace
}  // namespace toolkittest
