/*
 * Runs the ride itself, from its start to the win or the loss. ResumeGame starts the road
 * animation, the per-frame contact tests and the timers that send coins, hurdles and clouds;
 * update then turns contacts into flying coins or a hurdle pause. Points count only when a flying
 * coin lands, so coinArrived is where a run is won, while the third hurdle pause leads to loseRun.
 * The run field is the shared gate: coinArrived and afterHurdlePause are delayed callbacks, and
 * both do nothing once it has left Going.
 */
#include <algorithm>

#include "levels/cinema/box_meets_circle.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/jogging_view.h"
#include "platform/audio/audio_engine.h"
#include "platform/store/user_default.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace {

// The idle refill is scheduled under this same string in jogging_view.cpp, and unschedule finds it
// only while the two stay equal.
constexpr const char* RandomAnimationKey = "RandomAnimation";
constexpr const char* GenerateRandomKey = "GenerateRandom";
constexpr const char* CloudKey = "addCloudAnimation";
constexpr const char* HurdlePauseKey = "hurdle pause";
constexpr const char* WellDoneKey = "well done";
constexpr const char* BestScoreKey = "Bestscore";
constexpr int RiderTrack = 1;
constexpr float SpawnSeconds = 1.4f;
constexpr float CloudSeconds = 4.0f;
constexpr float RollSeconds = 3.5f;
constexpr float CoinFlightSeconds = 1.0f;
constexpr float HurdlePause = 3.0f;
constexpr int CoinPoints = 5;
constexpr int WinningScore = 100;
constexpr int LivesLost = 3;

}  // namespace

void JoggingView::ResumeGame() {
    rider->clearTracks();
    rider->setAnimation(RiderTrack, "Tap", false);
    road->stopAllActions();
    road->runAction(engine::RepeatForever::create(engine::Animate::create(roadAnimation)));
    scheduleUpdate();
    schedule([this](float) { GenerateRandom(); }, SpawnSeconds, GenerateRandomKey);
    schedule([this](float) { addCloudAnimation(); }, CloudSeconds, CloudKey);
}

// Freezes the run in place. Stopping an object's actions also drops its RemoveSelf, so coins and
// hurdles stay on screen where they are. hitHurdle pauses them instead, because there they must
// roll on afterwards.
void JoggingView::StopGame() {
    road->stopAllActions();
    forEachObject([](engine::Node* object) { object->stopAllActions(); });
    unschedule(GenerateRandomKey);
    unschedule(RandomAnimationKey);
    rider->setAnimation(RiderTrack, "Tap", false);
    rider->addAnimation(RiderTrack, "Tap", true, 0);
    unscheduleUpdate();
}

// Of the ten remainders, 0 and 4 give a hurdle, 1 and 2 give nothing, and the other six give a
// coin. An odd second draw adds another coin, which takes the other track because spawn flips the
// track on each call.
void JoggingView::GenerateRandom() {
    const long r = engine::random() % 10;
    if (r == 0 || r == 4) {
        addHurdle();
        return;
    }
    if (r == 1 || r == 2) {
        return;
    }
    const long b = engine::random();
    addCoin();
    if (b % 2 == 1) {
        addCoin();
    }
}

void JoggingView::addCoin() {
    spawn("Jogging_Coin.png", coins, 0.0f);
}

void JoggingView::addHurdle() {
    spawn("Jogging_Hurdle.png", hurdles, -60.0f * FitScale().y);
}

// Sends one object down a track, growing from 0.3 to 1.2 as it comes nearer. Its tag comes from
// the caller's range, which the contact tests walk to find it again, and RemoveSelf clears it away
// if it reaches the end untouched.
void JoggingView::spawn(const char* image, TagRange& range, float endY) {
    const engine::Vec2 fit = FitScale();
    // Consecutive objects take turns between the two tracks.
    const bool trackB = trackFlag;
    trackFlag = !trackFlag;
    const engine::Vec2 start = trackB ? engine::Vec2{562.0f * fit.x, 395.0f * fit.y}
                                      : engine::Vec2{470.0f * fit.x - 150.0f, 396.0f * fit.y};
    const engine::Vec2 end{(trackB ? 724.0f : 330.0f) * fit.x, endY};
    engine::Sprite* object = createSprite(this, image, start, 1);
    object->setTag(range.take());
    object->setScale(0.3f);
    object->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(RollSeconds, end),
                                                       engine::ScaleTo::create(RollSeconds, 1.2f)),
                                 engine::RemoveSelf::create()));
}

void JoggingView::addCloudAnimation() {
    const auto y = static_cast<float>(980 + engine::random() % 45);
    engine::Sprite* cloud =
        createSprite(this, "Jogging_Cloud.png", -static_cast<float>(I5_Width) - 300.0f, y, -1);
    cloud->runAction(engine::Sequence::create(
        engine::MoveBy::create(25.0f, engine::Vec2{1500.0f, 0.0f}), engine::RemoveSelf::create()));
}

void JoggingView::forEachObject(const std::function<void(engine::Node*)>& act) {
    const auto each = [&act](engine::Node* object) {
        act(object);
        return true;
    };
    coins.forEachLive(this, each);
    hurdles.forEachLive(this, each);
}

// Coins go first, so a coin touched in the same frame as a hurdle is collected before the hit
// freezes the road.
void JoggingView::update(float /*delta*/) {
    collectCoins();
    hurdleHit();
}

void JoggingView::collectCoins() {
    const engine::Vec2 reach = rider->getPosition() + engine::Vec2{0.0f, 150.0f};
    coins.forEachLive(this, [this, reach](engine::Node* coin) {
        if (boxMeetsCircle(coin->getBoundingBox(), reach, 5.0f)) {
            audio::AudioEngine::getInstance()->playEffect("coin collect.mp3");
            flyToScore(coin);
            coin->removeFromParent();
        } else if (rider->getPositionY() + 100.0f > coin->getPositionY()) {
            // Past the rider's head: it rolls in front of the rider.
            coin->setLocalZOrder(rider->getLocalZOrder());
        }
        return true;
    });
}

// Opacity doubles as the hurdle's state: only one at ReadyOpacity can hit, and MarkedOpacity means
// it is spent. With the rider at y 67 the contact point is at 177, and a hurdle below 147 is
// marked as passed.
void JoggingView::hurdleHit() {
    const engine::Vec2 reach = rider->getPosition() + engine::Vec2{0.0f, 110.0f};
    hurdles.forEachLive(this, [this, reach](engine::Node* hurdle) {
        if (hurdle->getOpacity() == ReadyOpacity &&
            boxMeetsCircle(hurdle->getBoundingBox(), reach, 1.0f)) {
            // The hit ends this frame's tests.
            hitHurdle(hurdle);
            return false;
        }
        if (rider->getPositionY() + 80.0f > hurdle->getPositionY()) {
            // Passed: it can no longer hit.
            hurdle->setLocalZOrder(rider->getLocalZOrder());
            hurdle->setOpacity(MarkedOpacity);
        }
        return true;
    });
}

// The copy gets no tag from the coins range, so a hurdle pause does not hold it and it can still
// land and score. The endless flip runs beside the move as an action of its own, since inside the
// sequence it would keep the callback from being reached.
void JoggingView::flyToScore(engine::Node* coin) {
    const engine::Vec2 fit = FitScale();
    engine::Sprite* flying =
        createSprite(this, "WS_Jogging_Coin.png", coin->getPosition(), coin->getLocalZOrder());
    flying->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, -0.8f, 0.8f), engine::ScaleTo::create(0.2f, 1.0f, 1.0f))));
    flying->runAction(engine::Sequence::create(
        engine::MoveTo::create(CoinFlightSeconds, engine::Vec2{649.0f * fit.x, 731.0f * fit.y}),
        engine::CallFunc::create([this, flying] {
            flying->removeFromParent();
            coinArrived();
        })));
}

void JoggingView::coinArrived() {
    // A coin still in the air when the run ended counts for nothing.
    if (run != Run::Going) {
        return;
    }
    runScore += CoinPoints;
    Current_score = runScore;
    // With a stored best of 40, landings up to 40 points leave it alone and the one that makes 45
    // writes it.
    Best_score = std::max(runScore, storedBest);
    auto* store = store::UserDefault::getInstance();
    if (!store->hasKey(BestScoreKey) || store->getIntegerForKey(BestScoreKey) != Best_score) {
        store->setIntegerForKey(BestScoreKey, Best_score);
        store->flush();
    }
    scoreLabel->setString("Score : " + std::to_string(runScore));
    if (runScore >= WinningScore) {
        winRun();
    }
}

void JoggingView::winRun() {
    run = Run::Won;
    road->stopAllActions();
    // The road animation must have stopped by now, or its next frame would replace this picture.
    road->setTexture("Phase1_final_cinema.jpg");

    auto* sound = audio::AudioEngine::getInstance();
    sound->playEffect("PARTICLE.mp3");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    auto* burst = engine::ParticleSystemQuad::create("PhaseCompleteParticle.plist");
    burst->setScale(fit.x, fit.y);
    burst->setPosition(window.width / 2.0f, window.height);
    addChild(burst, 9990);

    for (engine::Sprite* star : lifeStars) {
        star->setVisible(false);
    }
    unscheduleUpdate();
    sound->playEffect("Well done. Cinema is here.mp3");
    StopGame();
    scheduleOnce([this](float) { addWellDonePopup(); }, 2.0f, WellDoneKey);
}

void JoggingView::hitHurdle(engine::Node* hurdle) {
    road->stopAllActions();
    forEachObject([](engine::Node* object) { object->pause(); });
    audio::AudioEngine::getInstance()->playEffect("hurdle.mp3");
    unschedule(RandomAnimationKey);
    unschedule(GenerateRandomKey);
    rider->stopAllActions();
    rider->clearTracks();
    rider->setAnimation(RiderTrack, "Blinking", false);
    unscheduleUpdate();
    input.off();
    // Only the tag crosses the three-second wait, so a hurdle that is gone by then is simply not
    // found.
    const int hurdleTag = hurdle->getTag();
    scheduleOnce([this, hurdleTag](float) { afterHurdlePause(hurdleTag); }, HurdlePause,
                 HurdlePauseKey);
}

// The order matters. ResumeGame restarts the timers even after the third hit, so loseRun has to
// come later to stop them again. The hurdle is marked before the next contact test can run, or it
// would hit a second time from the same spot.
void JoggingView::afterHurdlePause(int hurdleTag) {
    // A coin that landed during the pause may have won the run: the ride does not start again.
    if (run != Run::Going) {
        return;
    }
    EnableTouch();
    forEachObject([](engine::Node* object) { object->resume(); });
    ++hitCount;
    showLives();
    ResumeGame();
    // ResumeGame plays Tap once, and the refill timer that would follow it was removed at the hit,
    // so the loop is set here.
    rider->setAnimation(RiderTrack, "Tap", true);
    if (hitCount == LivesLost) {
        loseRun();
    }
    if (engine::Node* hurdle = getChildByTag(hurdleTag)) {
        hurdle->setOpacity(MarkedOpacity);
    }
}

// Stars go out from the left: after one hit star 0 is hidden and stars 1 and 2 remain.
void JoggingView::showLives() {
    for (size_t i = 0; i < lifeStars.size(); ++i) {
        lifeStars[i]->setVisible(static_cast<int>(i) >= hitCount);
    }
}

void JoggingView::loseRun() {
    run = Run::Lost;
    for (engine::Sprite* star : lifeStars) {
        star->setVisible(false);
    }
    addWellDonePopup();
    if (auto* popup = dynamic_cast<ExitPopup*>(getChildByTag(ExitPopupTag))) {
        popup->storyLabel->setVisible(false);
        popup->bestScoreLabel->setVisible(true);
        popup->currentScoreLabel->setVisible(true);
    }
    road->stopAllActions();
    unscheduleUpdate();
    StopGame();
}
