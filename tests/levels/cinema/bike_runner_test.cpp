#include <algorithm>

#include "cinema_fixture.h"
#include "levels/cinema/jogging_view.h"
#include "platform/store/user_default.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace cinematest {
namespace {

using cinemascript::Spawn;
using Lane = JoggingView::Lane;

class BikeRunnerTest : public CinemaTest {
  protected:
    JoggingView* ride() {
        JoggingView* level = cinemascript::openRunner(driver());
        cinemascript::startRiding(driver(), level);
        return level;
    }
    ExitPopup* popupOf(JoggingView* level) {
        return dynamic_cast<ExitPopup*>(level->getChildByTag(ExitPopupTag));
    }
    int popupCount(JoggingView* level) {
        const auto& children = level->getChildren();
        return static_cast<int>(
            std::count_if(children.begin(), children.end(),
                          [](engine::Node* n) { return n->getTag() == ExitPopupTag; }));
    }
    // The store as the app finds it after a restart.
    int storedBest() {
        store::UserDefault::destroyInstance();
        return store::UserDefault::getInstance()->getIntegerForKey("Bestscore");
    }
    std::vector<engine::Sprite*> coinsOnTheRoad() {
        return driver().spritesWithFile("Jogging_Coin.png");
    }
};

TEST_F(BikeRunnerTest, TwentyCoinsBringTheCinemaAndThePopupWithItsSentenceTwoSecondsLater) {
    JoggingView* level = ride();
    cinemascript::pressLane(driver(), level, Lane::Right);
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 25, 60.0f);
    ASSERT_EQ(level->run, JoggingView::Run::Won);
    EXPECT_EQ(level->runScore, 100);
    EXPECT_EQ(Current_score, 100);
    EXPECT_EQ(level->scoreLabel->getString(), "Score : 100");
    EXPECT_EQ(level->road->getFileName(), "Phase1_final_cinema.jpg");
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(played("Well done. Cinema is here.mp3"), 1);
    for (engine::Sprite* star : level->lifeStars) EXPECT_FALSE(star->isVisible());
    // The run stops where it stands: every object still in play, old or new, stays put.
    const std::vector<engine::Sprite*> coins = coinsOnTheRoad();
    ASSERT_FALSE(coins.empty());
    for (engine::Sprite* coin : coins) EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);

    driver().advance(1.9f);
    EXPECT_EQ(popupOf(level), nullptr);
    driver().advance(0.2f);
    ExitPopup* popup = popupOf(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    EXPECT_TRUE(popup->storyLabel->isVisible());
    EXPECT_EQ(popup->storyLabel->getString(), "Well done. Cinema is here");
    EXPECT_FALSE(popup->bestScoreLabel->isVisible());
    EXPECT_FALSE(popup->currentScoreLabel->isVisible());
    EXPECT_EQ(storedBest(), 100);
}

TEST_F(BikeRunnerTest, TheThirdHurdleEndsTheRunOnTheScoresWithoutABurst) {
    store::UserDefault::getInstance()->setIntegerForKey("Bestscore", 40);
    store::UserDefault::getInstance()->flush();
    JoggingView* level = ride();
    cinemascript::pressLane(driver(), level, Lane::Right);
    cinemascript::rideSpawning(driver(), level, Spawn::Hurdle, 10, 60.0f);
    ExitPopup* popup = popupOf(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(level->run, JoggingView::Run::Lost);
    EXPECT_EQ(level->hitCount, 3);
    EXPECT_EQ(played("hurdle.mp3"), 3);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    for (engine::Sprite* star : level->lifeStars) EXPECT_FALSE(star->isVisible());
    EXPECT_FALSE(popup->storyLabel->isVisible());
    EXPECT_TRUE(popup->bestScoreLabel->isVisible());
    EXPECT_TRUE(popup->currentScoreLabel->isVisible());
    EXPECT_EQ(popup->bestScoreLabel->getString(), "BestScore : 40");
    EXPECT_EQ(popup->currentScoreLabel->getString(), "Current Score : 0");
    // Nothing rides on under the popup.
    EXPECT_EQ(level->road->getNumberOfRunningActions(), 0u);
    const int spawned = level->hurdles.next;
    driver().advance(3.0f);
    EXPECT_EQ(level->hurdles.next, spawned);
    EXPECT_EQ(storedBest(), 40);
}

TEST_F(BikeRunnerTest, ARunBelowTheStoredBestLeavesItAndABetterOneWritesItAtOnce) {
    store::UserDefault::getInstance()->setIntegerForKey("Bestscore", 10);
    store::UserDefault::getInstance()->flush();
    JoggingView* level = ride();
    cinemascript::pressLane(driver(), level, Lane::Right);
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 2);
    driver().runUntil([level] { return level->runScore == 10; }, 5.0f);
    EXPECT_EQ(storedBest(), 10);
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 1);
    driver().runUntil([level] { return level->runScore == 15; }, 5.0f);
    // Written and flushed as it changes: a restart now finds it.
    EXPECT_EQ(storedBest(), 15);
}

TEST_F(BikeRunnerTest, TheLaneButtonsMoveTheRiderOnlyTowardsTheOtherSide) {
    JoggingView* level = cinemascript::openRunner(driver());
    // The tap that starts the run, on a lane button, moves nothing.
    driver().tap(driver().worldCentre(level->rightButton));
    driver().frames(1);
    EXPECT_EQ(level->lane, Lane::Centre);
    EXPECT_EQ(played("left right arrow tap.mp3"), 0);

    struct Press {
        Lane side;
        Lane lands;
        int sounds;
    };
    const Press presses[] = {{Lane::Right, Lane::Right, 1},
                             {Lane::Right, Lane::Right, 1},
                             {Lane::Left, Lane::Left, 2},
                             {Lane::Left, Lane::Left, 2},
                             {Lane::Right, Lane::Right, 3}};
    for (const Press& press : presses) {
        cinemascript::pressLane(driver(), level, press.side);
        // The move lasts the rider's "Tap" (0.3 s in the fixture).
        driver().advance(0.35f);
        EXPECT_EQ(level->lane, press.lands);
        EXPECT_EQ(played("left right arrow tap.mp3"), press.sounds);
        const engine::Vec2 lanePoint = level->lanePoints[press.lands == Lane::Left ? 0 : 1];
        EXPECT_EQ(level->rider->getPosition(), lanePoint);
    }
}

TEST_F(BikeRunnerTest, AHurdleHitFreezesTheRoadForThreeSecondsAndCostsAStar) {
    // A tall hurdle reaches the rider early, while the coin before it is still flying.
    fixtures_->png("Jogging_Hurdle.png", 256, 800);
    JoggingView* level = ride();
    cinemascript::pressLane(driver(), level, Lane::Right);
    // A pair (tracks A and B), a hurdle on A, a pair (B first), a hurdle on B that hits.
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 1);
    cinemascript::rideSpawning(driver(), level, Spawn::Hurdle, 1);
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 1);
    cinemascript::rideSpawning(driver(), level, Spawn::Hurdle, 1);
    driver().runUntil([this] { return played("hurdle.mp3") == 1; }, 3.0f);
    ASSERT_EQ(played("hurdle.mp3"), 1);
    const int scoreAtHit = level->runScore;
    EXPECT_EQ(level->rider->getCurrent(1)->getAnimationName(), "Blinking");
    EXPECT_EQ(level->road->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    std::vector<engine::Vec2> frozen;
    const auto objects = driver().spritesWithFile("Jogging_Hurdle.png");
    for (engine::Sprite* object : objects) frozen.push_back(object->getPosition());

    // Presses during the pause do nothing.
    cinemascript::pressLane(driver(), level, Lane::Left);
    driver().advance(2.8f);
    EXPECT_EQ(level->lane, Lane::Right);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->getPosition(), frozen[i]);
    EXPECT_TRUE(level->lifeStars[0]->isVisible());
    // The coin that was flying to the score when the hurdle hit still counts.
    EXPECT_EQ(level->runScore, scoreAtHit + 5);

    driver().advance(0.3f);
    EXPECT_EQ(level->hitCount, 1);
    EXPECT_FALSE(level->lifeStars[0]->isVisible());
    EXPECT_TRUE(level->lifeStars[1]->isVisible());
    EXPECT_GT(level->road->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    // The hurdle that hit is retired: it rolls on through the rider without a second hit.
    driver().advance(2.0f);
    EXPECT_EQ(played("hurdle.mp3"), 1);
}

TEST_F(BikeRunnerTest, EachTickOfTheSpawnerMakesOneOfItsFourOutcomes) {
    struct Case {
        Spawn spawn;
        int hurdles;
        int coins;
    };
    const Case cases[] = {{Spawn::Hurdle, 1, 0},
                          {Spawn::Nothing, 0, 0},
                          {Spawn::OneCoin, 0, 1},
                          {Spawn::TwoCoins, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.spawn));
        JoggingView* level = ride();
        cinemascript::seedEachFrame(cinemascript::spawnSeed(c.spawn));
        driver().advance(1.45f);
        EXPECT_EQ(level->hurdles.next - 10000, c.hurdles);
        EXPECT_EQ(level->coins.next - 100, c.coins);
        if (c.coins == 2) {
            // A pair takes both tracks.
            const auto coins = driver().spritesWithFile("Jogging_Coin.png");
            ASSERT_EQ(coins.size(), 2u);
            EXPECT_LT(coins[0]->getPositionX(), 384.0f);
            EXPECT_GT(coins[1]->getPositionX(), 384.0f);
        }
        relaunch();
    }
}

// Once the run has ended, nothing changes it: not a coin still flying to the score, not the end of
// a hurdle's pause.
TEST_F(BikeRunnerTest, ACoinStillFlyingWhenTheRunIsWonCountsForNothing) {
    // Coins this wide meet the rider in the centre from both tracks at once.
    fixtures_->png("Jogging_Coin.png", 900, 128);
    JoggingView* level = ride();
    cinemascript::rideSpawning(driver(), level, Spawn::OneCoin, 1);
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 10);
    driver().runUntil([level] { return level->run == JoggingView::Run::Won; }, 5.0f);
    ASSERT_EQ(level->run, JoggingView::Run::Won);
    driver().advance(4.0f);
    EXPECT_EQ(level->runScore, 100);
    EXPECT_EQ(Current_score, 100);
    EXPECT_EQ(level->scoreLabel->getString(), "Score : 100");
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(popupCount(level), 1);
    EXPECT_EQ(storedBest(), 100);
}

TEST_F(BikeRunnerTest, ARunWonDuringAHurdlePauseDoesNotRideOnWhenThePauseEnds) {
    fixtures_->png("Jogging_Hurdle.png", 256, 800);
    JoggingView* level = ride();
    cinemascript::pressLane(driver(), level, Lane::Right);
    // 95 points from the pairs' B coins, then one coin on A so that the next pair starts on B.
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 19);
    cinemascript::rideSpawning(driver(), level, Spawn::OneCoin, 1);
    cinemascript::rideSpawning(driver(), level, Spawn::TwoCoins, 1);
    cinemascript::rideSpawning(driver(), level, Spawn::Hurdle, 1);
    driver().runUntil([this] { return played("hurdle.mp3") == 1; }, 3.0f);
    ASSERT_EQ(played("hurdle.mp3"), 1);
    driver().runUntil([level] { return level->run == JoggingView::Run::Won; }, 3.0f);
    ASSERT_EQ(level->run, JoggingView::Run::Won);
    driver().advance(4.0f);
    EXPECT_EQ(level->hitCount, 0);
    EXPECT_EQ(level->road->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->road->getFileName(), "Phase1_final_cinema.jpg");
    const int spawned = level->coins.next + level->hurdles.next;
    driver().advance(3.0f);
    EXPECT_EQ(level->coins.next + level->hurdles.next, spawned);
    EXPECT_EQ(popupCount(level), 1);
}

}  // namespace
}  // namespace cinematest
