#include "dinner_fixture.h"
#include "dinner_script.h"
#include "levels/dinner/dinner_view.h"

namespace dinnertest {
namespace {

class DinnerGamesTest : public DinnerTest {
  protected:
    DinnerView* atCandles() {
        DinnerView* dinner = open<DinnerView>(10);
        dinnerscript::skipToCandles(*driver_, dinner);
        return dinner;
    }
    // The candles lit, and the first dialogue run up to the next button at step 8.
    DinnerView* atStep8() {
        DinnerView* dinner = atCandles();
        dinnerscript::lightCandles(*driver_, dinner);
        driver_->runUntil([dinner] { return dinner->nextButton->getNumberOfRunningActions() > 0; },
                          40.0f);
        return dinner;
    }
    void strike(DinnerView* dinner) {
        for (const engine::Vec2 point :
             {engine::Vec2{267.0f, 270.0f}, {295.0f, 270.0f}, {343.0f, 270.0f}}) {
            driver_->touchMove(0, dinner->convertToWorldSpace(point));
            driver_->frames(2);
        }
    }
};

TEST_F(DinnerGamesTest, MatchLightsOnlyWhenRubbedOverTheZonesInOrderWithoutLeavingTheBand) {
    DinnerView* dinner = atCandles();
    dinnerscript::tapAt(*driver_, dinner, {230.0f, 430.0f});
    driver_->advance(0.2f);
    dinnerscript::tapAt(*driver_, dinner, {242.0f, 393.0f});
    driver_->advance(1.4f);
    // Backwards, then 1 and 2 and out of the band before 3.
    dinnerscript::trace(*driver_, dinner,
                        {{150.0f, 399.0f},
                         {343.0f, 270.0f},
                         {295.0f, 270.0f},
                         {267.0f, 270.0f},
                         {295.0f, 270.0f},
                         {295.0f, 200.0f},
                         {343.0f, 270.0f}});
    EXPECT_EQ(dinner->strikeStage, 0);
    EXPECT_FALSE(dinner->matchFlame->isVisible());
    // The unlit match slides back and is picked up again: the table lights only with the
    // second candle then.
    driver_->advance(0.4f);
    driver_->touchBegin(0, dinner->convertToWorldSpace(dinner->match->getPosition()));
    driver_->frames(1);
    EXPECT_EQ(dinner->dragKind, DragUnlitMatch);
    for (const engine::Vec2 point :
         {engine::Vec2{267.0f, 320.0f}, {295.0f, 320.0f}, {343.0f, 320.0f}, {444.0f, 636.0f}}) {
        driver_->touchMove(0, dinner->convertToWorldSpace(point));
        driver_->frames(2);
    }
    EXPECT_TRUE(dinner->popupFlames[0]->isVisible());
    EXPECT_FALSE(dinner->tableFlames[0]->isVisible());
    driver_->touchMove(0, dinner->convertToWorldSpace({624.0f, 636.0f}));
    driver_->frames(2);
    EXPECT_TRUE(dinner->tableFlames[3]->isVisible());
    EXPECT_EQ(dinner->candleStage, 4);
}

// A match taken while the burnt one still falls used to show that one's flame, unstruck.
TEST_F(DinnerGamesTest, FreshMatchShowsNoFlameWhileTheBurntOneStillFalls) {
    DinnerView* dinner = atCandles();
    dinnerscript::tapAt(*driver_, dinner, {230.0f, 430.0f});
    driver_->advance(0.2f);
    dinnerscript::tapAt(*driver_, dinner, {242.0f, 393.0f});
    driver_->advance(1.4f);
    driver_->touchBegin(0, dinner->convertToWorldSpace({150.0f, 399.0f}));
    driver_->frames(1);
    strike(dinner);
    EXPECT_TRUE(dinner->matchFlame->isVisible());
    driver_->advance(2.8f);
    driver_->touchEnd(0, dinner->convertToWorldSpace({343.0f, 270.0f}));
    EXPECT_EQ(dinner->candleStage, 2);
    driver_->advance(0.2f);
    dinnerscript::tapAt(*driver_, dinner, {150.0f, 399.0f});
    EXPECT_EQ(dinner->candleStage, 3);
    EXPECT_TRUE(dinner->match->isVisible());
    EXPECT_FALSE(dinner->matchFlame->isVisible());
}

// After the toast the glasses wait for their sips in the feeding; lifting one at the toast's
// step used to sip it at once and skip that pause.
TEST_F(DinnerGamesTest, GlassesBackFromTheToastCannotBeSippedBeforeTheFeeding) {
    DinnerView* dinner = atStep8();
    dinnerscript::tapNextButton(*driver_, dinner);
    dinnerscript::tapAt(*driver_, dinner, {676.0f, 176.8f});
    dinnerscript::pourAndGive(*driver_, dinner);
    ASSERT_TRUE(driver_->runUntil([dinner] { return dinner->glassState[0] == 1; }, 9.0f));
    ASSERT_EQ(dinner->ViewStep, 8);
    dinnerscript::trace(*driver_, dinner, {{350.0f, 500.0f}, {420.0f, 300.0f}, {440.0f, 200.0f}});
    EXPECT_EQ(dinner->glassState[0], 1);
    EXPECT_FLOAT_EQ(dinner->glassFills[0]->getPercentage(), 75.0f);
    EXPECT_TRUE(dinner->glasses[0]->isVisible());
    EXPECT_TRUE(dinnerscript::waitForStep(*driver_, dinner->ViewStep, 9, 3.0f));
}

TEST_F(DinnerGamesTest, BottleMissingTheGlassesGoesBackAndTheFirstPourTakesTheFirstGlass) {
    DinnerView* dinner = atStep8();
    dinnerscript::tapNextButton(*driver_, dinner);
    dinnerscript::tapAt(*driver_, dinner, {676.0f, 176.8f});
    driver_->advance(3.2f);
    EXPECT_EQ(driver_->musicPlayed().back(), "Dinner_Music_1.mp3");
    dinnerscript::trace(*driver_, dinner, {{58.0f, 470.0f}, {600.0f, 700.0f}});
    driver_->advance(0.4f);
    EXPECT_EQ(dinner->bottle->getPosition(), engine::Vec2(125.0f, 369.0f));
    EXPECT_EQ(played("bottle Put.mp3"), 1);
    // Over both glasses at once: the first.
    dinnerscript::trace(*driver_, dinner, {{125.0f, 430.0f}, {370.0f, 300.0f}});
    EXPECT_EQ(dinner->glassPoured[0], 1);
    EXPECT_EQ(dinner->glassPoured[1], 0);
    EXPECT_EQ(played("Pour the champagne into the glasses.mp3"), 1);
}

TEST_F(DinnerGamesTest, MusicTracksSwitchTheLoopOnceEachAndTheMenuRestsBetweenTaps) {
    DinnerView* dinner = atStep8();
    dinnerscript::tapNextButton(*driver_, dinner);
    const size_t before = driver_->musicPlayed().size();
    // Track 1 looks chosen but is not: the first tap on it starts it again.
    levelscript::tapNode(*driver_, dinner->musicItems[0]);
    EXPECT_EQ(driver_->musicPlayed().size(), before + 1);
    levelscript::tapNode(*driver_, dinner->musicItems[3]);
    EXPECT_EQ(driver_->musicPlayed().size(), before + 1);
    driver_->advance(0.6f);
    levelscript::tapNode(*driver_, dinner->musicItems[3]);
    driver_->advance(0.6f);
    levelscript::tapNode(*driver_, dinner->musicItems[3]);
    EXPECT_EQ(driver_->musicPlayed().size(), before + 2);
    EXPECT_EQ(driver_->musicPlayed().back(), "Dinner_Music_4.mp3");
}

}  // namespace
}  // namespace dinnertest
