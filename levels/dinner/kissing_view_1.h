#pragma once

#include "platform/skeleton/skeleton_animation.h"
#include "toolkit/level_view.h"
#include "toolkit/thought_bubble.h"

// Level 10, last scene: a narration, one thought each, and one tap on the kiss button plays
// the kiss and ends the level.
class Kissing_view_1 : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<Kissing_view_1>(); }
    bool init() override;

    void Start_Vocal();
    void Step_1();
    void Step_2();
    void Step_3();

    unsigned int voiceId = 0;
    skeleton::SkeletonAnimation* skeleton = nullptr;
    ThoughtBubble boyThought;
    ThoughtBubble girlThought;
    engine::Sprite* kissShade = nullptr;
    engine::Sprite* kissButton = nullptr;
    engine::ParticleSystemQuad* heartsParticle = nullptr;
    // Set by the first accepted kiss tap; the button takes no second one while it shrinks.
    bool kissTaken = false;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void speak(const std::string& file);
    void buildThoughts();
};
