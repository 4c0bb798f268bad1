#pragma once

#include <array>

#include "levels/cinema/dispenser_view.h"

// Level 4, the juice dispenser: the chosen juice pours into whichever of three glasses is
// dragged under it and is kept in SelectedJuice for the scenes after it.
class PopCornJuiceView : public DispenserView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<PopCornJuiceView>(); }
    PopCornJuiceView();
    bool init() override;

    std::array<engine::Sprite*, 3> sizeLabels{};
    std::array<engine::Sprite*, 3> juices{};
    std::array<engine::Sprite*, 3> rims{};

  protected:
    void buildContainers() override;
    void storeChoice(int k) override;
    void afterChoice() override;
    bool maySelect() const override;
    void onPick(size_t container) override;
    void atDrop(size_t container) override;
    float dropScale() const override { return 0.85f; }
    engine::Vec2 dropPoint() const override;
    void fill() override;
    void onRelease(size_t container) override;
    void leave() override;
};
