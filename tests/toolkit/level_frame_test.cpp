/*
 * Checks the frame that levels share, by way of TestLevel: building the scene, squeezing it on
 * tall screens, dragging items, the closing sequence, the button back to the level screen, and
 * switching input on and off. A test first fills testLevelOptions(), since the level takes its
 * settings from there while it is built, then opens the level and drives it with touches and clock
 * steps. Positions are given in the layer's own space and converted to world space before a touch,
 * because the squeeze makes the two differ. Several outcomes are read from globals such as
 * IsWellDonePopup, yes_open and replace_scene_value.
 */
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class LevelFrameTest : public ToolkitTest {};

TEST_F(LevelFrameTest, FactoryBuildsAFreshInstanceEachTime) {
    // Drops the host calls made so far, so the counts below belong to this one set-up.
    driver_->clearHostCalls();
    TestLevel* first = openTestLevel();
    // Set-up switched the promotion popup off and hid the promotion button.
    EXPECT_EQ(driver_->hostCallCount("mainScreenFalse"), 1);
    EXPECT_EQ(driver_->hostCallCount("hideMore"), 1);
    ASSERT_NE(first, nullptr);
    // Values that differ from the defaults are left in the first level, so anything carried over
    // into the second would be seen.
    first->ViewStep = 7;
    first->dialogue.characterCount = 3;
    TestLevel* second = openTestLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->ViewStep, 0);
    EXPECT_EQ(second->dialogue.characterCount, 0);
    // The first step waits for the story to close, so with the story open it has not run yet.
    EXPECT_EQ(second->firstStepRuns, 0);
    EXPECT_TRUE(second->story.isOpen());
}

TEST_F(LevelFrameTest, KeyboardListenerComesOnAfterASecondAndTheBackKeyDoesNothing) {
    TestLevel* level = openTestLevel();
    ASSERT_NE(level->input.keyboardListener(), nullptr);
    EXPECT_FALSE(level->input.keyboardListener()->isEnabled());
    // The key is tried with the listener off and again once it is on; in both states the same
    // layer must stay.
    driver_->backKey();
    EXPECT_EQ(driver_->layerAs<TestLevel>(), level);
    driver_->advance(1.0f + 2 * Frame);
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
    driver_->backKey();
    driver_->frames(2);
    EXPECT_EQ(driver_->layerAs<TestLevel>(), level);
}

TEST_F(LevelFrameTest, TallScreenSqueezesAboutTheCentreAndTouchesFollowTheSqueeze) {
    ASSERT_TRUE(isIphone5);
    TestLevel* level = openTestLevel();
    EXPECT_FLOAT_EQ(level->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(level->getScaleX(), 1.0f);
    // The offset makes up for the squeeze at the top edge: y 1024 + 130 = 1154 lands at 512 + 0.8
    // x 642 = 1025.6, about the top of the 1024 high design.
    EXPECT_FLOAT_EQ(level->topOffset, 130.0f);
    driver_->advance(0.5f);
    // The skip button sits at y 236 of the layer; squeezed towards 512 the player sees it at
    // 512 - 0.8 x 276 = 291.2. A tap at the unsqueezed place misses it.
    driver_->tap(384.0f, 236.0f);
    EXPECT_TRUE(level->story.isOpen());
    driver_->tap(384.0f, 291.2f);
    EXPECT_FALSE(level->story.isOpen());
}

TEST_F(LevelFrameTest, OnAWideWindowTheLongerSideSqueezeShrinksTheHorizontalAxis) {
    // The old driver is destroyed before the next is built. Assigning the new one directly would
    // construct it first, and for a moment two drivers would exist together.
    driver_.reset();
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    options.frameSize = {1024, 768};
    driver_ = std::make_unique<quilltest::Driver>(options);
    testLevelOptions().squeeze = LevelView::Squeeze::LongerSide;
    TestLevel* level = openTestLevel();
    // With a frame of 1024 by 768 the width is the longer side, so the factor 0.8 moves from y to
    // x.
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);
}

// Picking the item up raises its z, and moving it hides the settings menu. The release brings the
// menu back at once, but the z only at the end of the 0.2 s trip home, so the item passes over its
// neighbours on the way.
TEST_F(LevelFrameTest, DroppedAwayFromTheTargetTheItemGoesHomeAndGetsItsZBackOnArrival) {
    testLevelOptions().withStory = false;
    TestLevel* level = openTestLevel();
    auto* menu = level->settingPanel->menu;
    const engine::Vec2 home = level->convertToWorldSpace(TestLevel::ItemHome);
    const engine::Vec2 away = level->convertToWorldSpace({400.0f, 700.0f});
    driver_->touchBegin(1, home);
    EXPECT_EQ(level->item->getLocalZOrder(), TestLevel::DraggedZ);
    driver_->touchMove(1, away);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(level->item->getPosition(), engine::Vec2(400.0f, 700.0f));
    driver_->touchEnd(1, away);
    EXPECT_TRUE(menu->isVisible());
    // Stops two frames before the arrival; the three frames after that end one frame past it.
    driver_->advance(0.2f - 2 * Frame);
    EXPECT_EQ(level->item->getLocalZOrder(), TestLevel::DraggedZ);
    driver_->advance(3 * Frame);
    EXPECT_EQ(level->item->getPosition(), TestLevel::ItemHome);
    EXPECT_EQ(level->item->getLocalZOrder(), TestLevel::ItemZ);
}

TEST_F(LevelFrameTest, AnItemRemovedWhileDraggedIsDroppedSafely) {
    testLevelOptions().withStory = false;
    TestLevel* level = openTestLevel();
    auto* menu = level->settingPanel->menu;
    const engine::Vec2 home = level->convertToWorldSpace(TestLevel::ItemHome);
    const engine::Vec2 away = level->convertToWorldSpace({400.0f, 700.0f});
    driver_->touchBegin(1, home);
    ASSERT_EQ(level->drag.draggedItem(), level->item);
    driver_->touchMove(1, away);
    // The scene held the only reference; a handler removing the item must not leave the drag
    // pointing at freed memory.
    level->item->removeFromParent();
    level->item = nullptr;
    // The drag lets go as soon as the item is removed, without waiting for the next touch event.
    EXPECT_EQ(level->drag.draggedItem(), nullptr);
    // The finger is still down, so the rest of its touch arrives with no item to carry. The end of
    // the touch must still bring the menu back, or it would stay hidden.
    driver_->touchMove(1, home);
    driver_->touchEnd(1, home);
    EXPECT_TRUE(menu->isVisible());
    driver_->advance(0.5f);
    EXPECT_EQ(level->drag.draggedItem(), nullptr);
}

// Opacity doubles as the item's state: a drag refuses an item at MarkedOpacity, which a correct
// drop gives it, or at DimmedOpacity. Changing an item's opacity to one of these values therefore
// also locks it.
TEST_F(LevelFrameTest, PlacedItemAtMarkedOpacityAndDimmedItemCannotBePickedUp) {
    testLevelOptions().withStory = false;
    TestLevel* level = openTestLevel();
    driver_->drag(level->convertToWorldSpace(TestLevel::ItemHome),
                  level->convertToWorldSpace(TestLevel::TargetPoint));
    EXPECT_EQ(level->placed, 1);
    EXPECT_EQ(level->item->getOpacity(), MarkedOpacity);
    for (uint8_t opacity : {MarkedOpacity, DimmedOpacity}) {
        level->item->setOpacity(opacity);
        driver_->touchBegin(1, level->convertToWorldSpace(level->item->getPosition()));
        EXPECT_EQ(level->drag.draggedItem(), nullptr) << int(opacity);
        // Ends the touch in each round, so the next round can begin a new one with the same id.
        driver_->touchEnd(1, level->convertToWorldSpace(level->item->getPosition()));
    }
}

// The pauses add up: the burst comes at 1 s and the popup 2 s after the burst, at about 3 s. The
// checks fall two frames before the burst, one frame after it, 0.1 s later with the sound but no
// popup yet, and then past 3 s.
TEST_F(LevelFrameTest, LevelEndPlaysTheBurstAfterItsPauseAndThePopupAfterTheSecond) {
    testLevelOptions().withStory = false;
    testLevelOptions().profile.wellDonePopupZ = 100000;
    TestLevel* level = openTestLevel();
    bool hidden = false;
    LevelEndSequence end;
    end.carrier = level->background;
    end.burstPause = 1.0f;
    end.popupPause = 2.0f;
    // The flag is captured by reference, so it must stay in scope until the burst has called this.
    end.atBurst = [&hidden] { hidden = true; };
    level->startLevelEnd(end);
    driver_->advance(1.0f - 2 * Frame);
    EXPECT_FALSE(hidden);
    driver_->advance(3 * Frame);
    EXPECT_TRUE(hidden);
    ASSERT_NE(level->particleLayer, nullptr);
    EXPECT_EQ(level->particleLayer->getLocalZOrder(), 1000);
    driver_->advance(0.1f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(2.0f);
    auto* popup = dynamic_cast<ExitPopup*>(level->getChildByTag(ExitPopupTag));
    ASSERT_NE(popup, nullptr);
    // The popup takes its z from the level's profile, while the particle layer stays at 1000 and
    // so lies beneath it.
    EXPECT_EQ(popup->getLocalZOrder(), 100000);
    EXPECT_TRUE(IsWellDonePopup);
    // From now on the popup takes every touch: the item below can no longer be picked up.
    driver_->frames(2);
    driver_->touchBegin(1, level->convertToWorldSpace(TestLevel::ItemHome));
    EXPECT_EQ(level->drag.draggedItem(), nullptr);
}

// One configured button together with the input that must be off straight after its tap: the
// level's touch listener, the event dispatcher, or neither.
struct BackRow {
    BackToLevelsButton button;
    bool listenerOff;
    bool dispatcherOff;
};

// Fills the fields that all rows set. beforeLeaving and actsOnce keep their defaults here and are
// set afterwards on the rows that need them.
BackToLevelsButton backButton(BackToLevelsButton::Height height, int z, const char* sound,
                              BackToLevelsButton::Pulse pulse, BackToLevelsButton::InputOff off,
                              float pause) {
    BackToLevelsButton button;
    button.height = height;
    button.z = z;
    button.tapSound = sound;
    button.pulse = pulse;
    button.inputOff = off;
    button.pause = pause;
    return button;
}

// Each row opens its own level, checks where the button stands, taps it, and follows it through
// the pause to the ad and the level screen. A new variant needs one more row with its expected
// input state.
TEST_F(LevelFrameTest, BackToLevelsButtonFollowsItsRowAndOpensTheLevelScreen) {
    using B = BackToLevelsButton;
    BackRow rows[] = {{backButton(B::Height::ThreeI5Width, 100, "main panel tap.mp3",
                                  B::Pulse::ScaleInOutOnce, B::InputOff::TouchListener, 0.5f),
                       true, false},
                      {backButton(B::Height::ThreeI5Width, 0, "Tap Button.mp3", B::Pulse::UpTo1_1,
                                  B::InputOff::TouchListenerFiveSeconds, 0.4f),
                       true, false},
                      {backButton(B::Height::TopOffset, 100, "Other button.mp3", B::Pulse::Tap,
                                  B::InputOff::EventDispatcher, 0.5f),
                       false, true},
                      {backButton(B::Height::TopOffset, 100, "Other button.mp3",
                                  B::Pulse::DownTo0_9, B::InputOff::None, 0.4f),
                       false, false}};
    rows[1].button.beforeLeaving = B::BeforeLeaving::StopAllEffects;
    rows[2].button.beforeLeaving = B::BeforeLeaving::DispatcherOn;
    rows[3].button.actsOnce = true;
    rows[3].button.beforeLeaving = B::BeforeLeaving::ReadyAndPauseChildren;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const BackRow& row : rows) {
        const B& button = row.button;
        SCOPED_TRACE(button.tapSound + " " + std::to_string(button.pause));
        testLevelOptions().withStory = false;
        testLevelOptions().profile.backToLevels = button;
        TestLevel* level = openTestLevel();
        ASSERT_NE(level->backToLevels.button, nullptr);
        // A level that has this button is built without the settings panel.
        EXPECT_EQ(level->settingPanel, nullptr);
        // The height depends on the row. With TopOffset the button stands at 1024 - 60 + 130 =
        // 1094.
        const float lift =
            button.height == B::Height::ThreeI5Width ? 3.0f * static_cast<float>(I5_Width) : 130.0f;
        EXPECT_FLOAT_EQ(level->backToLevels.button->getPositionY(), 1024.0f - 60.0f + lift);
        EXPECT_FLOAT_EQ(level->backToLevels.button->getPositionX(), 60.0f);
        EXPECT_EQ(level->backToLevels.button->getLocalZOrder(), button.z);
        // Plays and ads add up over the rows, and two rows share the same sound, so each row
        // compares with the count before its own tap.
        const int soundsBefore = played(button.tapSound);
        const int adsBefore = driver_->hostCallCount("showInterstitialAd");
        tapInLayer(level, level->backToLevels.button->getPosition());
        EXPECT_EQ(played(button.tapSound), soundsBefore + 1);
        EXPECT_EQ(level->input.touchListener()->isEnabled(), !row.listenerOff);
        EXPECT_EQ(dispatcher->isEnabled(), !row.dispatcherOff);
        // This row leaves all input on, so the second tap does reach the button and only its own
        // mark holds it back.
        if (button.actsOnce) {
            // Marked on the first tap, the button does not act again.
            tapInLayer(level, level->backToLevels.button->getPosition());
            EXPECT_EQ(played(button.tapSound), soundsBefore + 1);
        }
        // For a pause of 0.5 s this ends two frames early, with no ad yet; three frames more go
        // one frame past it, and the ad has been requested once.
        driver_->advance(button.pause - 2 * Frame);
        EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), adsBefore);
        driver_->advance(3 * Frame);
        EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), adsBefore + 1);
        ASSERT_TRUE(
            driver_->runUntil([this] { return driver_->layerClass() == "LevelScreen"; }, 0.5f));
        // The dispatcher belongs to the director and outlives the scene. Left off by one row, it
        // would swallow the taps of the next.
        dispatcher->setEnabled(true);
    }
}

TEST_F(LevelFrameTest, SetUpMakesThePromotionCallsTheSceneAsksFor) {
    using Promotion = LevelView::SceneSetup::Promotion;
    const struct {
        Promotion promotion;
        int popupOff;
        int buttonHidden;
    } cases[] = {{Promotion::PopupOffAndButtonHidden, 1, 1},
                 {Promotion::PopupOffOnly, 1, 0},
                 {Promotion::None, 0, 0}};
    for (const auto& c : cases) {
        testLevelOptions().setup.promotion = c.promotion;
        // Cleared in each round, so every row counts from zero. The other options stay as they
        // were; only the promotion changes.
        driver_->clearHostCalls();
        openTestLevel();
        EXPECT_EQ(driver_->hostCallCount("mainScreenFalse"), c.popupOff);
        EXPECT_EQ(driver_->hostCallCount("hideMore"), c.buttonHidden);
    }
}

TEST_F(LevelFrameTest, AnEntrySceneWritesItsLevelNumber) {
    testLevelOptions().profile.number = 9;
    // Starts from a number other than the level's 9, so a level that writes and one that does not
    // can be told apart.
    replace_scene_value = 3;
    openTestLevel();
    EXPECT_EQ(replace_scene_value, 3) << "not an entry scene";
    testLevelOptions().setup.entryScene = true;
    openTestLevel();
    EXPECT_EQ(replace_scene_value, 9);
}

TEST_F(LevelFrameTest, AFactoryCanHandTheNewLayerAFlagAfterItsSetUp) {
    testLevelOptions().withStory = false;
    // Starts at -1 so that a callback that never ran is not mistaken for one that saw 0 first
    // steps.
    int stepsSeenBySetUpEnd = -1;
    // The callback gets the layer after its set-up but before the scene is entered. The 42 written
    // here must survive the entry, and the first step must not have run yet even though there is
    // no story to wait for.
    engine::Scene* scene = LevelView::createScene<TestLevel>([&](TestLevel& level) {
        stepsSeenBySetUpEnd = level.firstStepRuns;
        level.ViewStep = 42;
    });
    ASSERT_TRUE(driver_->enterScene(scene));
    auto* level = driver_->layerAs<TestLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(stepsSeenBySetUpEnd, 0);
    EXPECT_EQ(level->ViewStep, 42);
}

TEST_F(LevelFrameTest, TheKeyboardListenerMayBeOnFromTheStart) {
    testLevelOptions().keyStart = LevelInput::KeyStart::OnFromStart;
    TestLevel* level = openTestLevel();
    ASSERT_NE(level->input.keyboardListener(), nullptr);
    // No time is stepped before this check, unlike in the test of the default start, where the
    // listener comes on after a second.
    EXPECT_TRUE(level->input.keyboardListener()->isEnabled());
    driver_->backKey();
    driver_->frames(2);
    EXPECT_EQ(driver_->layerAs<TestLevel>(), level);
}

// The ticket window's switch-on comes 0.12 s after it is asked for, the story's included.
TEST_F(LevelFrameTest, ADelayedSwitchOnTakesEffectThatLongAfterItIsAsked) {
    // Set at the end of set-up, so the delay is already in force when the story asks for touches
    // later.
    testLevelOptions().atEndOfSetUp = [](TestLevel& level) { level.input.setTouchOnDelay(0.12f); };
    TestLevel* level = openTestLevel();
    level->input.off();
    level->EnableTouch();
    // Asking leaves the listener off for now; code that calls EnableTouch must not count on
    // touches arriving in the same frame.
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver_->advance(0.12f + Frame);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    // Switched off again while the story is still open, so the listener coming on below can be
    // credited to the story's own request. yes_open turning false marks the moment the story
    // closes, and the same 0.12 s counts from there.
    level->input.off();
    ASSERT_TRUE(driver_->runUntil([] { return !yes_open; }, 6.0f));
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver_->advance(0.12f + Frame);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
}

}  // namespace
}  // namespace toolkittest
