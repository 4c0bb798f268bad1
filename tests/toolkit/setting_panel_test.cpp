/*
 * Taps the settings panel on a fake level and checks its layout, the moves to the previous level,
 * the next level and the level screen, and the cases where a tap must change nothing.
 * openPanelInLevel() enters a level, adds the panel and clears the recorded sounds and host calls,
 * so later checks see just what the taps caused. A move to a neighbour sets replace_scene_value
 * and switches the event dispatcher off at once; the sound, the panel's removal and the round fade
 * follow after a short delay. Input is on again once the new level runs.
 */
#include <gtest/gtest.h>

#include "screenkit/round_fade_transition.h"
#include "shell/level_table.h"
#include "state/globals.h"
#include "support/driver.h"
#include "support/fake_level.h"
#include "toolkit/setting_panel.h"

namespace {

using quilltest::Driver;
using quilltest::FakeLevel;

class SettingPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        quilltest::registerFakeLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    }

    // Remembers the entered level in the fixture, because levelAfterwards() recognises a new level
    // by its differing from this one. It uses EXPECT_TRUE since the ASSERT macros cannot be used
    // in a function that returns a value.
    SettingPanel* openPanelInLevel(int levelNumber) {
        EXPECT_TRUE(driver.enterScene(FakeLevel::createScene(levelNumber)));
        level = driver.layerAs<FakeLevel>();
        auto* panel = SettingPanel::create();
        level->addChild(panel, 1000);
        panel->setSettingPanel(true, true, 1);
        driver.frames(1);
        driver.clearSounds();
        driver.clearHostCalls();
        return panel;
    }
    // Sends a real touch at the node's place on screen, so the dispatcher and the menu both take
    // part, unlike a direct call of ActionOnSettingPanel().
    void tapNode(engine::Node* node) { driver.tap(driver.worldCentre(node)); }
    // Steps until a level runs again and returns its number (0 when none does in time).
    int levelAfterwards() {
        // A level of the right type is not enough: during the transition, or before it starts, the
        // old one could still be found, so the wait also needs the transition finished and a
        // different layer.
        driver.runUntil(
            [this] {
                return !driver.inTransition() && driver.layerAs<FakeLevel>() &&
                       driver.layerAs<FakeLevel>() != level;
            },
            2.0f);
        auto* now = driver.layerAs<FakeLevel>();
        return now != nullptr && now != level ? now->level : 0;
    }

    Driver driver;
    FakeLevel* level = nullptr;
};

TEST_F(SettingPanelTest, ItemsSitInTheTopCornersAboveTheDesignTop) {
    SettingPanel* panel = openPanelInLevel(5);
    EXPECT_EQ(panel->homeButton->getTag(), 1000);
    EXPECT_EQ(panel->previousButton->getTag(), 1005);
    EXPECT_EQ(panel->nextButton->getTag(), 1006);
    const engine::Vec2 home = panel->homeButton->getPosition();
    // The height is 1024 - 55 + 132 = 1101, which is 77 above the design top of 1024.
    EXPECT_EQ(home, (engine::Vec2{55, 1024 - 55 + 132}));
    // The gap below the home button is taken from its width, not its height, plus 10.
    EXPECT_EQ(panel->previousButton->getPosition(),
              (engine::Vec2{55, home.y - panel->homeButton->getBoundingBox().size.width - 10}));
    EXPECT_EQ(panel->nextButton->getPosition(), (engine::Vec2{768 - 70, home.y}));
    EXPECT_EQ(panel->menu->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(SettingPanelTest, PreviousAndNextFollowTheLevelTable) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    // The named neighbours first, then every step across the table (level 15 included: the
    // panel takes the iris even where the loading screen takes none).
    std::vector<Case> cases = {Case{6, true, 7}, Case{9, true, 10}, Case{9, false, 8},
                               Case{16, true, 17}, Case{14, false, 13}};
    // The first level adds only a step forward and the last only a step back, so no case leaves
    // the table.
    for (int from = FirstLevel; from <= LastLevel; ++from) {
        if (from > FirstLevel) cases.push_back(Case{from, false, from - 1});
        if (from < LastLevel) cases.push_back(Case{from, true, from + 1});
    }
    for (const Case& c : cases) {
        SettingPanel* panel = openPanelInLevel(c.from);
        engine::MenuItemImage* button = c.next ? panel->nextButton : panel->previousButton;
        tapNode(button);
        EXPECT_EQ(button->getOpacity(), 200);
        EXPECT_EQ(replace_scene_value, c.to);
        // With the dispatcher off from the first tap, further touches cannot start another move
        // during the delay.
        EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
        // The two steps bracket the delay: nothing has sounded at 0.15 s, and by 0.25 s the sound
        // has played and the fade is running.
        driver.advance(0.15f);
        EXPECT_EQ(driver.effectCount("Other button.mp3"), 0);
        driver.advance(0.1f);
        EXPECT_EQ(driver.effectCount("Other button.mp3"), 1);
        EXPECT_TRUE(driver.findAll<SettingPanel>(level).empty()) << "the panel removed itself";
        EXPECT_NE(dynamic_cast<RoundFadeTransition*>(driver.runningScene()), nullptr);
        EXPECT_EQ(levelAfterwards(), c.to) << c.from;
        // The next pass of the loop taps again, so input left off here would make it fail too.
        EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    }
}

TEST_F(SettingPanelTest, NoNeighbourPastEitherEndAndInputStaysOn) {
    struct Case {
        int from;
        bool next;
    };
    for (const Case& c : {Case{1, false}, Case{17, true}}) {
        SettingPanel* panel = openPanelInLevel(c.from);
        tapNode(c.next ? panel->nextButton : panel->previousButton);
        driver.advance(0.5f);
        // The value still names the current level, so a refused move leaves no target behind.
        EXPECT_EQ(replace_scene_value, c.from);
        EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
        EXPECT_EQ(driver.layerAs<FakeLevel>(), level);
        EXPECT_TRUE(driver.sounds().empty());
        tapNode(panel->homeButton);
        EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 1) << "the panel still works";
    }
}

TEST_F(SettingPanelTest, NeighbourNotBuiltYetChangesNothing) {
    // Removes the rows SetUp registered and puts back level 3 alone, so level 4 lies within the
    // table's range but cannot be built.
    removeAllLevelRowsForRun();
    quilltest::registerFakeLevels({3});
    SettingPanel* panel = openPanelInLevel(3);
    tapNode(panel->nextButton);
    driver.advance(0.5f);
    EXPECT_EQ(replace_scene_value, 3);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(SettingPanelTest, HomeSilencesThePausedLevelAndFadesToTheLevelScreen) {
    SettingPanel* panel = openPanelInLevel(8);
    tapNode(panel->homeButton);
    EXPECT_TRUE(level->isPaused());
    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Tap Button.mp3"});
    // The host calls come between 0.45 s and 0.55 s after the tap, so the tap sound has time to
    // play first.
    driver.advance(0.45f);
    EXPECT_TRUE(driver.hostCalls().empty());
    driver.advance(0.1f);
    std::vector<std::string> methods;
    for (const auto& call : driver.hostCalls()) methods.push_back(call.method);
    // Stops the test before the two index reads below if fewer calls were recorded.
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "adshow");
    EXPECT_EQ(methods[1], "showInterstitialAd");
    driver.frames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(driver.runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    driver.advance(0.2f);
    EXPECT_EQ(driver.layerClass(), "LevelScreen");
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(SettingPanelTest, IgnoredWhileAStoryPuzzleOrPainterIsOpen) {
    // These flags are globals that outlive the level, so each pass sets one after the panel is
    // open and clears it before the next pass.
    for (bool* flag : {&yes_open, &dot, &FlagViewOpen}) {
        SettingPanel* panel = openPanelInLevel(5);
        *flag = true;
        tapNode(panel->homeButton);
        tapNode(panel->nextButton);
        tapNode(panel->previousButton);
        // Longer than the delay of either move, so a tap that was merely late would show up here.
        driver.advance(0.6f);
        EXPECT_TRUE(driver.sounds().empty());
        EXPECT_EQ(replace_scene_value, 5);
        EXPECT_EQ(driver.layerAs<FakeLevel>(), level);
        EXPECT_EQ(level->touchesSeen, 0) << "the menu still swallows taps on its items";
        *flag = false;
    }
}

TEST_F(SettingPanelTest, HiddenMenuTakesNoTapsAndTheLevelGetsThem) {
    SettingPanel* panel = openPanelInLevel(5);
    panel->HideSettingPanel();
    tapNode(panel->homeButton);
    driver.advance(0.6f);
    EXPECT_TRUE(driver.sounds().empty());
    EXPECT_EQ(level->touchesSeen, 1);
    panel->ShowSettingPanel();
    tapNode(panel->homeButton);
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 1);
}

TEST_F(SettingPanelTest, ASecondTapOnPreviousFindsItDimmed) {
    SettingPanel* panel = openPanelInLevel(5);
    // Calls the action directly because the first call switches the dispatcher off, and a second
    // touch would be stopped before reaching the dimmed button. If the second call were accepted,
    // the target could go on from 4 to 3 or the sound play twice.
    panel->ActionOnSettingPanel(panel->previousButton);
    panel->ActionOnSettingPanel(panel->previousButton);
    EXPECT_EQ(replace_scene_value, 4);
    driver.advance(0.25f);
    EXPECT_EQ(driver.effectCount("Other button.mp3"), 1);
}

}  // namespace
