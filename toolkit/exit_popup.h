#pragma once

#include <functional>

#include "platform/engine/engine.h"

// Tag under which every level adds its well-done popup.
inline constexpr int ExitPopupTag = 2373;

// The well-done popup that closes every level but the review page: it says the level's closing
// sentence, offers replay and back-to-levels, and swallows every touch while it is up.
class ExitPopup : public engine::Layer {
  public:
    static ExitPopup* create();
    bool init() override;

    // Plays and shows the closing sentence of level replace_scene_value.
    void story_sound();
    // The replay column of the level table.
    void replayLevel();

    engine::Sprite* levelsButton = nullptr;
    engine::Sprite* replayButton = nullptr;
    // An image-less sprite parked far off-screen; a scene may pulse it and nothing shows.
    engine::Sprite* nextButton = nullptr;
    engine::Label* storyLabel = nullptr;
    engine::Label* bestScoreLabel = nullptr;
    engine::Label* currentScoreLabel = nullptr;

  private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void pulseThen(engine::Sprite* button, std::function<void()> step, bool waitAfter);
    void replayStep();
    void levelsStep();

    engine::Layer* popupLayer_ = nullptr;
    engine::EventListenerKeyboard* keyListener_ = nullptr;
};
