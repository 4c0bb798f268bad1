#pragma once

#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// Level 5: outside the cinema Zavuzi tells Zadovo she loves him and he says no. One skeleton
// plays both of them on track 0.
class OutsideTheaterTalk : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<OutsideTheaterTalk>(); }
    bool init() override;

    void createStory();
    void randoAnimation() { idleRefill.refill(); }

    skeleton::SkeletonAnimation* couple = nullptr;
    engine::Sprite* nextButton = nullptr;
    IdleRefill idleRefill;

  private:
    void buildDialogue();
};
