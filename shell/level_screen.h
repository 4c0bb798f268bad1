#pragma once

#include <array>

#include "platform/engine/engine.h"

class MoreAppBTNCommon;

// The level-select screen: 17 cards on five pages, page arrows, home, and the back key to the
// title. A card sets the level number and opens the loading screen.
class LevelScreen : public engine::Layer {
  public:
    static constexpr int CardCount = 17;
    static constexpr int LastPage = 4;

    static engine::Scene* createScene();
    bool init() override;

    // The page that holds the card of `level` (page 0 for a number outside 1 to 17).
    static int pageForLevel(int level);

    engine::Sprite* background = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* previousArrow = nullptr;
    engine::Sprite* homeButton = nullptr;
    std::array<engine::Sprite*, CardCount> cards{};
    MoreAppBTNCommon* moreApp = nullptr;
    int page = 0;

  private:
    void buildNodes();
    void addListeners();
    void showPage(int newPage);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    bool tryArrow(engine::Sprite* arrow, const engine::Vec2& point, int step);
    void tapHome();
    void chooseCard(int level);
    void onKeyReleased(engine::EventKeyboard::KeyCode key);

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    // Set once a card or home is accepted: the scene change is pending and nothing else may
    // start another.
    bool leaving_ = false;
};
