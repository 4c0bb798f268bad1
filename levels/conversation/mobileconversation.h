#pragma once

#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// Level 2: Zavuzi and Zadovo chat on their phones. One skeleton animates both on track 1; each
// next tap switches the whole event dispatcher off for a second.
class Mobileconversation : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<Mobileconversation>(); }
    bool init() override;

    void createStory();
    void randoAnimation() { idleRefill.refill(); }

    skeleton::SkeletonAnimation* chat = nullptr;
    engine::Sprite* line = nullptr;
    engine::Sprite* nextButton = nullptr;
    IdleRefill idleRefill;

  private:
    void buildDialogue();
};
