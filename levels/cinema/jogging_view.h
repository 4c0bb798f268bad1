#pragma once

#include <array>

#include "levels/cinema/tag_range.h"
#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// Level 3: the ride to the cinema. After the story a tap starts the run; coins and hurdles come
// down two tracks, the rider changes lanes with two buttons, every coin that reaches the score
// adds 5 points and 100 points bring the cinema; the third hurdle hit ends the run. The best
// score lives in the store under "Bestscore".
class JoggingView : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<JoggingView>(); }
    bool init() override;
    // The per-frame contact tests while riding.
    void update(float delta) override;

    void createStory();
    void RandomAnimation() { idleRefill.refill(); }
    void GenerateRandom();
    void addCoin();
    void addHurdle();
    void addCloudAnimation();
    void ResumeGame();
    void StopGame();
    static float getAnimationDuration(skeleton::SkeletonAnimation* skeleton,
                                      const std::string& name);

    enum class Lane { Centre, Left, Right };
    // Where the run stands: riding (or waiting for the first tap), won, or lost.
    enum class Run { Going, Won, Lost };

    engine::Sprite* road = nullptr;
    engine::Animation* roadAnimation = nullptr;
    skeleton::SkeletonAnimation* rider = nullptr;
    IdleRefill idleRefill;
    std::array<engine::Vec2, 2> lanePoints{};
    Lane lane = Lane::Centre;
    engine::Sprite* leftButton = nullptr;
    engine::Sprite* rightButton = nullptr;
    engine::Layer* startOverlay = nullptr;
    engine::Label* startLabel = nullptr;
    std::array<engine::Sprite*, 3> lifeStars{};
    engine::Label* scoreLabel = nullptr;

    int runScore = 0;
    int storedBest = 0;
    int hitCount = 0;
    bool trackFlag = false;
    TagRange coins{100};
    TagRange hurdles{10000};
    Run run = Run::Going;

    ~JoggingView() override;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;

  private:
    void buildRoad();
    void buildRider();
    void buildControls();
    void buildStartOverlay();
    void buildScoreBoard();
    void atStoryClose();

    bool startOverlayUp() const;
    void startRun();
    void tryLaneButton();
    void changeLane(Lane side);

    void spawn(const char* image, TagRange& range, float endY);
    void collectCoins();
    void hurdleHit();
    void flyToScore(engine::Node* coin);
    void coinArrived();
    void winRun();
    void hitHurdle(engine::Node* hurdle);
    void afterHurdlePause(int hurdleTag);
    void loseRun();
    void forEachObject(const std::function<void(engine::Node*)>& act);
    void showLives();
};

const LevelProfile& bikeRunnerProfile();
