#pragma once

#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// Level 6: days after the refusal Zadovo chats with Zavuzi and asks her to a Sunday dinner. One
// skeleton shows both phones on track 1.
class chatting_view : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<chatting_view>(); }
    bool init() override;

    void createStory();
    void randoAnimation() { idleRefill.refill(); }

    skeleton::SkeletonAnimation* phones = nullptr;
    engine::Sprite* divider = nullptr;
    engine::Sprite* nextButton = nullptr;
    IdleRefill idleRefill;

  private:
    void buildDialogue();
};
