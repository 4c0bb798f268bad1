#pragma once

#include <array>
#include <vector>

#include "levels/gifts/item_panel_level.h"
#include "toolkit/sprite_with_hue.h"

// The dress shop's tables, process-wide (the shop is their only user).
// Hue angle in radians per swatch: entry 1 is no shift, entries 2 to 43 the shop's hues.
inline std::array<float, 100> HueValue{};
// Indexed tool x 100 + swatch (the shop's tool is 0): 1 for the chosen swatch from 2 on.
inline std::array<int, 10000> color_value{};
inline int Which_ColorPanel_Thumb_Selected = 1;

// Level 11: the player picks one of ten dresses and colours it from a panel of hue swatches; the
// first swatch gives the dress back its own colours. Tapping the dress brings in a pulsing tick,
// and tapping the tick ends the level.
class Dress_select : public ItemPanelLevel {
  public:
    static constexpr int DressCount = 10;
    static constexpr int SwatchesPerPage = 8;
    static constexpr int LastPage = 5;

    static engine::Scene* createScene() { return LevelView::createScene<Dress_select>(); }
    bool init() override;

    void Start_Vocal();

    // Swatch n (from 1).
    SpriteWithHue* swatch(int n) const { return colourThumbs[static_cast<size_t>(n - 1)]; }

    SpriteWithHue* dressSprite = nullptr;
    int dressNumber = 1;
    engine::Sprite* previousDressArrow = nullptr;
    engine::Sprite* nextDressArrow = nullptr;
    engine::Sprite*& colourPanel = itemPanel.subPanel;
    std::vector<SpriteWithHue*> colourThumbs;
    int colourCount = 0;
    int currentPage = 0;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void afterStory() override;

  private:
    void buildColourPanel();
    void fillHueValues();

    bool tryDressArrow(engine::Sprite* arrow, int step, int lowest);
    void showDress(int number);
    void resetColour();
    void setDressArrows();
    void tryColourPanel(engine::Touch* touch);
    void turnSwatchPage(engine::Sprite* arrow, int step);
    void chooseSwatch(int n);
    void tapTick();

    std::vector<engine::Sprite*> swatchSprites() const;
};

const LevelProfile& dressShopProfile();
