#pragma once

#include "levels/conversation/chat_level.h"

// Level 2: Zavuzi and Zadovo chat on their phones. One skeleton animates both on track 1; each
// next tap switches the whole event dispatcher off for a second.
class Mobileconversation : public ChatLevel {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<Mobileconversation>(); }
    Mobileconversation();

  protected:
    void adjustDialogue(DialogueSetup& setup) override;
};

const LevelProfile& phoneChatProfile();
