#pragma once

#include "levels/conversation/chat_level.h"

// Level 5: outside the cinema Zavuzi tells Zadovo she loves him and he says no. One skeleton
// plays both of them on track 0.
class OutsideTheaterTalk : public ChatLevel {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<OutsideTheaterTalk>(); }
    OutsideTheaterTalk();

  protected:
    void adjustDialogue(DialogueSetup& setup) override;
};

const LevelProfile& outsideTheaterProfile();
