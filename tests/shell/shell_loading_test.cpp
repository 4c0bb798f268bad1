/*
 * Runs the loading screen from entry to the scene that replaces it. The fixture puts a number into
 * replace_scene_value and enters the screen, which fills its bar and then hands over to that
 * level, or to the level screen if the number has no row. The hand-over comes about 2.2 s after
 * entry, which is why many tests step to 2.15 s and then slightly past it. Tests change the level
 * table for their own run by overriding or removing rows.
 */
#include <gtest/gtest.h>

#include "screenkit/round_fade_transition.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/loading_scene.h"
#include "state/globals.h"
#include "support/driver.h"
#include "support/fake_level.h"
#include "toolkit/exit_popup.h"

namespace {

using quilltest::Driver;
using quilltest::FakeLevel;

// A row that asks the loading screen to swap its scene in at once.
void entersAtOnce(int level) {
    // Works on a copy, so the row keeps its other values and just the flag changes. The level must
    // have a row, because the result of levelRow() is dereferenced unchecked.
    LevelRow row = *levelRow(level);
    row.entersAtOnceFromLoading = true;
    setLevelRowForRun(level, row);
}

class LoadingTest : public ::testing::Test {
  protected:
    // The number is stored before createScene(), so it is in place when the screen starts. The
    // pointer belongs to the running scene and is replaced by each call.
    void openLoading(int level) {
        replace_scene_value = level;
        ASSERT_TRUE(driver.enterScene(LoadingScene::createScene()));
        loading = driver.layerAs<LoadingScene>();
        ASSERT_NE(loading, nullptr);
    }

    Driver driver;
    LoadingScene* loading = nullptr;
};

TEST_F(LoadingTest, BarIsFullWhenTheLevelTakesOverThroughTheIris) {
    quilltest::registerFakeLevels({5});
    openLoading(5);
    // The bar rests for 0.2 s and then fills evenly over 2 s. At 1.2 s that gives (1.2 - 0.2) / 2,
    // or 50 percent, and at 2.2 s it is full.
    driver.advance(0.2f);
    EXPECT_NEAR(loading->progressBar->getPercentage(), 0.0f, 1e-3f);
    driver.advance(1.0f);
    EXPECT_NEAR(loading->progressBar->getPercentage(), 50.0f, 2.0f);
    driver.advance(0.95f);
    EXPECT_FALSE(driver.inTransition());
    EXPECT_EQ(driver.layerClass(), "LoadingScene");
    // Crosses the 2.2 s mark. The bar must read exactly 100 in the same step that starts the iris,
    // so the player does not see it leave half filled.
    driver.advance(0.1f);
    EXPECT_FLOAT_EQ(loading->progressBar->getPercentage(), 100.0f);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
    driver.advance(0.6f);
    ASSERT_NE(driver.layerAs<FakeLevel>(), nullptr);
    EXPECT_EQ(driver.layerAs<FakeLevel>()->level, 5);
}

TEST_F(LoadingTest, EveryLevelArrivesThroughTheIrisButARowMarkedAtOnceArrivesAtOnce) {
    quilltest::registerFakeLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    entersAtOnce(15);
    for (int level = FirstLevel; level <= LastLevel; ++level) {
        openLoading(level);
        driver.advance(2.15f);
        EXPECT_EQ(driver.layerAs<LoadingScene>(), loading) << level;
        driver.advance(0.06f);
        // A row marked at once skips the transition, so the level is already the running layer at
        // 2.21 s and the iris checks do not apply to it.
        if (level == 15) {
            EXPECT_FALSE(driver.inTransition());
            ASSERT_NE(driver.layerAs<FakeLevel>(), nullptr);
            EXPECT_EQ(driver.layerAs<FakeLevel>()->level, 15);
            continue;
        }
        auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
        ASSERT_NE(iris, nullptr) << level;
        EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
        driver.advance(0.6f);
        // Level 17 leads to WriteAReview instead of a FakeLevel, which is why the registered
        // numbers stop at 16.
        EXPECT_EQ(driver.layerClass(), level == 17 ? "WriteAReview" : "quilltest::FakeLevel")
            << level;
    }
}

// The mark on the row concerns the way in from the loading screen alone. A replay from the exit
// popup of the same level still goes through the 0.5 s iris.
TEST_F(LoadingTest, ALevelThatEntersAtOnceStillReplaysThroughTheIris) {
    quilltest::registerFakeLevels({15});
    entersAtOnce(15);
    openLoading(15);
    driver.advance(2.25f);
    ASSERT_NE(driver.layerAs<FakeLevel>(), nullptr);

    auto* popup = ExitPopup::create();
    driver.layerAs<FakeLevel>()->addChild(popup, 1000, ExitPopupTag);
    popup->replayLevel();
    driver.frames(1);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
}

TEST_F(LoadingTest, NumberWithoutARowLeadsBackToTheLevelScreen) {
    struct Case {
        int level;
        int page;
    };
    // Levels 3 and 10 normally have rows, so these are taken away first. The cases 0, 18 and -3
    // lie outside the table to begin with.
    removeLevelRowForRun(3);
    removeLevelRowForRun(10);
    for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{10, 2}, Case{18, 0}, Case{-3, 0}}) {
        ASSERT_FALSE(hasLevel(c.level));
        openLoading(c.level);
        driver.advance(2.15f);
        EXPECT_EQ(driver.layerAs<LoadingScene>(), loading) << c.level;
        driver.advance(0.1f);
        auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
        ASSERT_NE(iris, nullptr) << c.level;
        EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
        driver.advance(0.6f);
        auto* screen = driver.layerAs<LevelScreen>();
        ASSERT_NE(screen, nullptr) << c.level;
        // The page follows from the number even without a row: 10 gives (10 - 1) / 4 = 2. Numbers
        // out of range give page 0.
        EXPECT_EQ(screen->page, c.page) << c.level;
    }
    // And the player can go on from there: the back key leads to the title.
    driver.advance(1.0f);
    // By now the level screen is past its one-second hold on the back key. The 1.1 s step then
    // outlasts the 1 s iris this key starts.
    driver.backKey();
    driver.advance(1.1f);
    EXPECT_EQ(driver.layerClass(), "Mainscreen");
}

TEST_F(LoadingTest, TouchesAndTheBackKeyChangeNothing) {
    quilltest::registerFakeLevels({2});
    openLoading(2);
    driver.clearSounds();
    // Four rounds of 0.5 s keep the input inside the 2.2 s loading time. The extra second
    // afterwards covers the rest of the bar and the 0.5 s iris, and level 2 must arrive as if
    // nothing had been pressed.
    for (int i = 0; i < 4; ++i) {
        driver.tap(384, 300);
        driver.backKey();
        driver.advance(0.5f);
    }
    EXPECT_TRUE(driver.effectsPlayed().empty());
    driver.advance(1.0f);
    ASSERT_NE(driver.layerAs<FakeLevel>(), nullptr);
    EXPECT_EQ(driver.layerAs<FakeLevel>()->level, 2);
}

// Each letter has its own delay from 1.2 s up to, but not including, 2.0 s. The delays differ from
// run to run or letter to letter, so the test times itself by the smallest one.
TEST_F(LoadingTest, LettersHopAfterTheirOwnDelays) {
    openLoading(0);
    for (float delay : loading->letterDelays) {
        EXPECT_GE(delay, 1.2f);
        EXPECT_LT(delay, 2.0f);
    }
    EXPECT_NE(loading->letterDelays[0], loading->letterDelays[1]);
    const float first =
        *std::min_element(loading->letterDelays.begin(), loading->letterDelays.end());
    // Half-way through the first letter's 0.4 s hop, when it must stand above its resting place.
    driver.advance(first + 0.2f);
    bool someoneHopped = false;
    for (std::size_t k = 0; k < loading->letters.size(); ++k) {
        someoneHopped |= loading->letters[k]->getPositionY() > loading->letterPositions[k].y;
    }
    EXPECT_TRUE(someoneHopped);
    driver.advance(0.3f);
    for (std::size_t k = 0; k < loading->letters.size(); ++k) {
        // Checks just the letters whose hop must be over. With a first delay of 1.3 s the clock is
        // at 1.8 s, so a letter with delay 1.35 s has landed, while one with 1.6 s may still be in
        // the air and is skipped.
        if (loading->letterDelays[k] + 0.4f < first + 0.5f) {
            EXPECT_NEAR(loading->letters[k]->getPositionY(), loading->letterPositions[k].y, 0.01f);
        }
    }
}

}  // namespace
