#pragma once

#include <array>

#include "platform/engine/engine.h"

// The fixed 2.2 s loading animation between the level screen and a level; it then opens the
// level of replace_scene_value through the level table.
class LoadingScene : public engine::Layer {
  public:
    static constexpr int LetterCount = 9;
    static constexpr float RedirectSeconds = 2.2f;

    static engine::Scene* createScene();
    bool init() override;

    // Opens the first scene of level replace_scene_value (the loading column of the table), or
    // goes back to the level screen when the table has no such level.
    void Redirect();

    engine::Sprite* background = nullptr;
    engine::Sprite* remote = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::Sprite* progressFrame = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* titleImage = nullptr;
    std::array<engine::Sprite*, LetterCount> letters{};
    std::array<engine::Vec2, LetterCount> letterPositions{};
    std::array<float, LetterCount> letterDelays{};

  private:
    engine::Sprite* addScaledSprite(const std::string& file, const engine::Vec2& position);
    void startLetterHops();
    void addListeners();
};
