#pragma once

#include "levels/cinema/dispenser_view.h"

// Level 4, the flavour dispenser: the chosen flavour pours onto the popcorn tub and is kept in
// SelectedFlavourPopCorn for the scenes after it.
class PopCornFlavourView : public DispenserView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<PopCornFlavourView>(); }
    PopCornFlavourView();

    engine::Sprite* tub() const { return containers.front(); }
    engine::Sprite* flavourLayer = nullptr;
    engine::Sprite* plainPopcorn = nullptr;

  protected:
    void addExtras() override;
    void buildContainers() override;
    void storeChoice(int k) override;
    void afterChoice() override;
    bool maySelect() const override;
    void onPick(size_t container) override;
    void atDrop(size_t /*container*/) override {}
    float dropScale() const override;
    engine::Vec2 dropPoint() const override;
    void fill() override;
    void onRelease(size_t container) override;
    void leave() override;

  private:
    void showTubHint(float delay);
};
