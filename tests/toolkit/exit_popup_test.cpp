/*
 * Checks the popup that covers a level at its end: the sentence and scores it shows, the touches
 * it keeps from the level, and the scene changes behind its Replay and Levels buttons. Most tests
 * enter a FakeLevel scene, hang the popup on it under ExitPopupTag, then step the clock and read
 * labels, sounds, host calls and the running scene. A button acts only when its pulse ends,
 * roughly 0.4 s after the tap, so the tests look just before and just after that moment. The
 * global IsWellDonePopup is set before the popup is built and cleared by the button's step, which
 * makes it the marker that a step has run.
 */
#include <gtest/gtest.h>

#include "platform/store/user_default.h"
#include "screenkit/round_fade_transition.h"
#include "shell/level_table.h"
#include "state/globals.h"
#include "support/driver.h"
#include "support/fake_level.h"
#include "toolkit/exit_popup.h"
#include "toolkit/setting_panel.h"

namespace {

using quilltest::Driver;
using quilltest::FakeLevel;

// Holds the driver and the FakeLevel last entered. `level` is a plain pointer into the running
// scene, so after a scene change it may only be compared, not followed.
class ExitPopupTest : public ::testing::Test {
  protected:
    // Registers levels 1 to 16 only. Level 17, used below for the case without a sentence, is not
    // among them.
    void SetUp() override {
        quilltest::registerFakeLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    }

    // Enters a new scene on each call and overwrites `level`, so a popup returned earlier must not
    // be used after a second call. The entry is checked with EXPECT_TRUE because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    ExitPopup* openPopupInLevel(int levelNumber) {
        EXPECT_TRUE(driver.enterScene(FakeLevel::createScene(levelNumber)));
        level = driver.layerAs<FakeLevel>();
        IsWellDonePopup = true;
        auto* popup = ExitPopup::create();
        level->addChild(popup, 1000, ExitPopupTag);
        driver.frames(1);
        return popup;
    }
    // Taps the place on screen, not the node itself, so whatever lies above the node gets the
    // touch first. The settings panel test depends on this.
    void tapNode(engine::Node* node) { driver.tap(driver.worldCentre(node)); }

    Driver driver;
    FakeLevel* level = nullptr;
};

TEST_F(ExitPopupTest, SaysAndShowsTheClosingSentenceOfTheLevelsRow) {
    // Works on a copy and changes only the closing sentence, so the other fields of row 3 keep
    // their values when the row is stored back.
    LevelRow row = *levelRow(3);
    row.closing = ClosingSentence{"Well done. Cinema is here", "Well done. Cinema is here.mp3"};
    setLevelRowForRun(3, row);
    ExitPopup* popup = openPopupInLevel(3);
    EXPECT_EQ(popup->storyLabel->getString(), "Well done. Cinema is here");
    EXPECT_TRUE(popup->storyLabel->isVisible());
    // Stops the test here if nothing was played, since back() on an empty vector is undefined.
    ASSERT_FALSE(driver.effectsPlayed().empty());
    EXPECT_EQ(driver.effectsPlayed().back(), "Well done. Cinema is here.mp3");

    // A built level's row carries its own sentence.
    popup = openPopupInLevel(2);
    EXPECT_EQ(popup->storyLabel->getString(),
              "Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.");
}

// The missing sentence shows as an empty string in a label that stays visible, and no effect is
// requested at all.
TEST_F(ExitPopupTest, ALevelWithoutASentenceShowsAnEmptyLabelAndSaysNothing) {
    ExitPopup* popup = openPopupInLevel(17);
    EXPECT_EQ(popup->storyLabel->getString(), "");
    EXPECT_TRUE(popup->storyLabel->isVisible());
    EXPECT_TRUE(driver.effectsPlayed().empty());
}

TEST_F(ExitPopupTest, BuildsHiddenScoreLabelsAndAParkedNextButton) {
    // Both scores are put in place before the popup is built, because the test does nothing
    // afterwards that would refresh the labels.
    store::UserDefault::getInstance()->setIntegerForKey("Bestscore", 42);
    Current_score = 7;
    ExitPopup* popup = openPopupInLevel(3);
    EXPECT_TRUE(IsWellDonePopup);
    EXPECT_EQ(popup->bestScoreLabel->getString(), "BestScore : 42");
    EXPECT_EQ(popup->currentScoreLabel->getString(), "Current Score : 7");
    EXPECT_FALSE(popup->bestScoreLabel->isVisible());
    EXPECT_FALSE(popup->currentScoreLabel->isVisible());
    EXPECT_EQ(popup->storyLabel->getPosition(), (engine::Vec2{385, 645}));
    EXPECT_EQ(popup->currentScoreLabel->getPosition(), (engine::Vec2{385, 545}));
    EXPECT_EQ(popup->storyLabel->getOverflow(), engine::Label::Overflow::Shrink);
    EXPECT_EQ(popup->storyLabel->getDimensions().width, 400);
    // The button exists but cannot be reached: it sits far outside the screen and has no width.
    // Code that follows nextButton therefore still finds a node.
    EXPECT_EQ(popup->nextButton->getPosition(), (engine::Vec2{100000, 100000}));
    EXPECT_EQ(popup->nextButton->getContentSize().width, 0);
}

// The points lie near one corner, at the centre and towards the opposite corner, so a popup that
// took touches only over its own picture would fail.
TEST_F(ExitPopupTest, SwallowsEveryTouchSoTheLevelSeesNone) {
    openPopupInLevel(2);
    for (engine::Vec2 point :
         {engine::Vec2{10, 10}, engine::Vec2{384, 512}, engine::Vec2{700, 900}}) {
        driver.tap(point);
    }
    EXPECT_EQ(level->touchesSeen, 0);
    driver.backKey();
    // The back key is pressed once at once and again after 2.5 s, so a keyboard listener that
    // comes on with a delay would show up too.
    driver.advance(2.5f);
    driver.backKey();
    EXPECT_EQ(driver.layerAs<FakeLevel>(), level) << "the back key does nothing";
}

// The step falls between the two checks, 0.38 s and 0.43 s after the taps: the flag is still set
// at the first and cleared at the second. The second tap during the pulse must add neither a sound
// nor a second step.
TEST_F(ExitPopupTest, ReplayRestartsTheLevelThroughTheIrisAfterThePulse) {
    ExitPopup* popup = openPopupInLevel(6);
    driver.clearSounds();
    tapNode(popup->replayButton);
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    tapNode(popup->replayButton);
    EXPECT_EQ(driver.effectCount("Other button.mp3"), 1) << "a pulsing button ignores taps";
    driver.advance(0.38f);
    EXPECT_TRUE(IsWellDonePopup);
    driver.advance(0.05f);
    EXPECT_FALSE(IsWellDonePopup);
    // The scene asked for by the step becomes the running one on the next frame, so the transition
    // can be seen only after this.
    driver.frames(1);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
    // The iris lasts 0.5 s; 0.6 s takes it past its end, so the layer found next belongs to the
    // new scene.
    driver.advance(0.6f);
    ASSERT_NE(driver.layerAs<FakeLevel>(), nullptr);
    EXPECT_NE(driver.layerAs<FakeLevel>(), level) << "a fresh instance";
    EXPECT_EQ(driver.layerAs<FakeLevel>()->level, 6);
}

// The ad is requested in the same step that clears the flag, before the 0.1 s fade has become the
// running scene.
TEST_F(ExitPopupTest, LevelsShowsAnAdAndFadesToTheLevelScreen) {
    ExitPopup* popup = openPopupInLevel(9);
    driver.clearHostCalls();
    tapNode(popup->levelsButton);
    driver.advance(0.43f);
    EXPECT_FALSE(IsWellDonePopup);
    EXPECT_EQ(driver.hostCallCount("showInterstitialAd"), 1);
    driver.frames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(driver.runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    driver.advance(0.2f);
    EXPECT_EQ(driver.layerClass(), "LevelScreen");
}

// Replay is tapped at 0 s and Levels at 0.1 s. Replay's step comes first and starts the iris by
// about 0.42 s. The Levels step falls due at about 0.5 s, finds the popup already finished, and
// only removes it, with no ad and no second scene change.
TEST_F(ExitPopupTest, ReplayAndLevelsWithinTheSamePulseChangeTheSceneOnce) {
    ExitPopup* popup = openPopupInLevel(4);
    driver.clearHostCalls();
    tapNode(popup->replayButton);
    driver.advance(0.1f);
    tapNode(popup->levelsButton);
    EXPECT_EQ(driver.effectCount("Other button.mp3"), 2);
    driver.advance(0.32f);
    EXPECT_FALSE(IsWellDonePopup);
    ASSERT_TRUE(driver.inTransition());
    // Takes the clock to about 0.52 s, past the late step but still inside the 0.5 s iris. The
    // outgoing level is alive until the iris ends, so `level` may still be read on the next line.
    driver.advance(0.1f);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr) << "the late levels step removed it";
    EXPECT_EQ(driver.hostCallCount("showInterstitialAd"), 0);
    driver.advance(0.6f);
    ASSERT_NE(driver.layerAs<FakeLevel>(), nullptr);
    EXPECT_EQ(driver.layerAs<FakeLevel>()->level, 4);
}

// The same race in the other order: the Levels step wins at about 0.4 s, so here the ad is shown
// and the fade runs.
TEST_F(ExitPopupTest, LevelsBeforeReplayFadesOnceAndTheLateReplayDoesNothing) {
    ExitPopup* popup = openPopupInLevel(7);
    driver.clearHostCalls();
    tapNode(popup->levelsButton);
    driver.advance(0.1f);
    tapNode(popup->replayButton);
    driver.advance(0.32f);
    EXPECT_FALSE(IsWellDonePopup);
    EXPECT_EQ(driver.hostCallCount("showInterstitialAd"), 1);
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(driver.runningScene()), nullptr);
    // The replay pulse ends at 0.5 s, after the fade; an iris would still run at 0.62 s.
    driver.advance(0.2f);
    EXPECT_FALSE(driver.inTransition()) << "the late replay step starts no second change";
    EXPECT_EQ(driver.layerClass(), "LevelScreen");
}

TEST_F(ExitPopupTest, CoversTheSettingsPanelOfTheLevel) {
    ASSERT_TRUE(driver.enterScene(FakeLevel::createScene(5)));
    level = driver.layerAs<FakeLevel>();
    // Panel and popup both get z 1000, so the order of adding decides: the popup comes later and
    // lies above the panel. Swapping the two would let the panel's buttons take the taps.
    auto* panel = SettingPanel::create();
    level->addChild(panel, 1000);
    panel->setSettingPanel(true, true, 1);
    IsWellDonePopup = true;
    level->addChild(ExitPopup::create(), 1000, ExitPopupTag);
    driver.frames(1);
    driver.clearSounds();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (engine::Node* item : {static_cast<engine::Node*>(panel->homeButton),
                               static_cast<engine::Node*>(panel->previousButton),
                               static_cast<engine::Node*>(panel->nextButton)}) {
        tapNode(item);
    }
    // Waits longer than a button's pulse, so a tap that got through would have had time to act.
    // The level number and the event dispatcher are then checked because a scene change could have
    // altered them.
    driver.advance(0.6f);
    EXPECT_TRUE(driver.effectsPlayed().empty());
    EXPECT_EQ(replace_scene_value, 5);
    EXPECT_EQ(driver.layerAs<FakeLevel>(), level);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(ExitPopupTest, LabelsShareOneBlueShrinkingBoxAboveThePopup) {
    ExitPopup* popup = openPopupInLevel(3);
    for (engine::Label* label :
         {popup->storyLabel, popup->bestScoreLabel, popup->currentScoreLabel}) {
        EXPECT_EQ(label->getParent(), popup);
        EXPECT_EQ(label->getLocalZOrder(), 1000);
        EXPECT_FALSE(label->isSystemFont());
        EXPECT_EQ(label->getFontName(), "bubble_sharp.ttf");
        EXPECT_FLOAT_EQ(label->getFontSize(), 40);
        EXPECT_EQ(label->getDimensions().width, 400);
        EXPECT_EQ(label->getDimensions().height, 200);
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
        EXPECT_EQ(label->getOverflow(), engine::Label::Overflow::Shrink);
        EXPECT_EQ(label->getTextColor(), (engine::Color4B{0, 0, 255, 255}));
    }
    // This is the same place as the story label's. The two do not overlap on screen because the
    // score labels are built hidden.
    EXPECT_EQ(popup->bestScoreLabel->getPosition(), (engine::Vec2{385, 645}));
    EXPECT_EQ(popup->bestScoreLabel->getString(), "BestScore : 0") << "absent key reads 0";
}

}  // namespace
