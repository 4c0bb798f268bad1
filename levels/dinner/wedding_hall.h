#pragma once

#include <array>

#include "levels/dinner/wedding_hall_layout.h"
#include "toolkit/level_view.h"
#include "toolkit/praise.h"

// Level 9: Zadovo decorates the restaurant. Ten category buttons on a sliding two-page panel
// each swap their pictures for the next of five variants; once every category has been tried
// the level ends.
class Wedding_Hall : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<Wedding_Hall>(); }
    bool init() override;

    void createStory();
    void fun_manage_button();
    void fun_hide_panel();
    void appriciation() { praise.Appreciation(); }
    void fun_manage_display();

    std::array<engine::Sprite*, wedding_hall::Decorations.size()> decorations{};
    engine::Sprite* panel = nullptr;
    std::array<engine::Sprite*, wedding_hall::CategoryCount> boxes{};
    std::array<engine::Sprite*, wedding_hall::CategoryCount> buttons{};
    engine::Sprite* previousPageArrow = nullptr;
    engine::Sprite* nextPageArrow = nullptr;
    engine::Sprite* panelToggle = nullptr;

    std::array<int, wedding_hall::CategoryCount> var_dis_counter{};
    std::array<int, wedding_hall::CategoryCount> visited{};
    int currentCategory = 0;
    int pageNo = 1;
    int panelToggleCount = 1;
    bool isDecorationDone = false;
    Praise praise;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;

  private:
    void buildDecorations();
    void buildPanel();

    bool arrowAnswers(engine::Sprite* arrow) const;
    void turnPage(engine::Sprite* arrow, int step);
    void tapToggle();
    bool tryPanelControls();
    void tryCategories();
    void tapCategory(int category);
    void addBurstAt(engine::Node* picture);
    void endTest();
};

const LevelProfile& weddingHallProfile();
