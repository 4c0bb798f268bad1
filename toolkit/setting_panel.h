#pragma once

#include "platform/engine/engine.h"

// The corner menu most level scenes lay over themselves: home returns to the level screen,
// previous and next leave the level for its neighbour through the level table.
class SettingPanel : public engine::Layer {
  public:
    static constexpr int HomeTag = 1000;
    static constexpr int PreviousTag = 1005;
    static constexpr int NextTag = 1006;

    static SettingPanel* create();
    bool init() override;

    // Builds the items and the menu; every caller passes (true, true, 1). The corner is not read:
    // the items have one place.
    void setSettingPanel(bool withPrevious, bool withNext, int corner);
    void ShowSettingPanel();
    void HideSettingPanel();
    void ActionOnSettingPanel(engine::Ref* sender);

    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemImage* previousButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::Menu* menu = nullptr;

  private:
    void leaveForLevelScreen();
    void leaveForNeighbour(engine::MenuItemImage* button, int step);

    // A scene change is pending: a later call must not cancel its timer.
    bool leaving_ = false;
};
