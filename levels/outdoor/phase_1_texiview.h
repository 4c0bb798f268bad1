#pragma once

#include "toolkit/level_view.h"

class Vehicals;

// Level 14's first scene: the couple rides the bike up the road to their night picnic. While the
// joystick is held the layer scrolls down under the bike, 20 units a frame; at a height of 5000
// the bike arrives and the picnic follows through the iris. There is no way to fail.
class Phase_1_TexiView : public LevelView {
  public:
    static constexpr float RideSpeed = 20.0f;
    static constexpr float RideEnd = 5000.0f;
    static constexpr float RideSegment = 1781.25f;

    static engine::Scene* scene() { return LevelView::createScene<Phase_1_TexiView>(); }
    ~Phase_1_TexiView() override;
    bool init() override;
    void update(float delta) override;

    void createStory();
    void cloundAnimation();
    // The scene's own endless pulse (not the shared one): 1.1 of the mean FitScale and back.
    static void ScaleInOutEffect(engine::Node* node);

    bool isDriving = false;
    bool isReached = false;
    unsigned int bikeSoundId = 0;
    float rideSpeed = 0.0f;
    int tapSegment = 0;

    engine::Sprite* road = nullptr;
    Vehicals* vehicle = nullptr;
    engine::Sprite* joystick = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* cloud1 = nullptr;
    engine::Sprite* cloud2 = nullptr;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void buildRide();
    void buildVehicle();
    void keepOverlaysOnScreen();
    void fadeByHeight(float height);
    void ride(float height);
    void arrive();
    void startRoad();

    engine::Animation* roadAnimation_ = nullptr;
};

// The facts about level 14 that both of its scenes share.
const LevelProfile& nightOutProfile();
