#pragma once

#include "levels/conversation/chat_level.h"

// Level 6: days after the refusal Zadovo chats with Zavuzi and asks her to a Sunday dinner. One
// skeleton shows both phones on track 1.
class chatting_view : public ChatLevel {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<chatting_view>(); }
    chatting_view();
};

const LevelProfile& afterMovieProfile();
