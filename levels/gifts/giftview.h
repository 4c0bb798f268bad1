#pragma once

#include <array>
#include <vector>

#include "levels/gifts/item_panel_level.h"
#include "toolkit/particle_setup.h"

// Level 12: the player wraps a present in three steps, each unlocked by the one before: a box,
// then a wrapper, then a ribbon, each from five designs on the sliding item panel. Closing the
// panel after a ribbon has been chosen ends the level.
class Giftview : public ItemPanelLevel {
  public:
    enum Category { Box = 1, Wrapper = 2, Ribbon = 3 };
    static constexpr int CategoryCount = 3;
    static constexpr int DesignCount = 5;
    static constexpr int ThumbnailsPerPage = 3;

    static engine::Scene* createScene() { return LevelView::createScene<Giftview>(); }
    bool init() override;

    void suBpanelOpen();
    void Start_Vocal();

    // The thumbnails of one category, design 1 first.
    std::vector<engine::Sprite*>& thumbnails(int category) {
        return thumbnailsByCategory[static_cast<size_t>(category - 1)];
    }
    engine::Sprite* categoryButton(int category) const {
        return itemPanel.categoryButtons[static_cast<size_t>(category - 1)];
    }

    engine::Sprite* boxSprite = nullptr;
    engine::Sprite* wrapperSprite = nullptr;
    engine::Sprite* ribbonSprite = nullptr;
    engine::Sprite*& mainPanel = itemPanel.mainPanel;
    engine::Sprite*& subPanel = itemPanel.subPanel;
    engine::Sprite* subPanelClose = nullptr;
    std::array<std::vector<engine::Sprite*>, CategoryCount> thumbnailsByCategory;
    std::vector<engine::Sprite*> allThumbnails;
    ParticleSetup* itemParticles = nullptr;
    int currentCategory = Box;
    int currentPage = 1;
    bool& isSubPanelOpen = itemPanel.isSubPanelOpen;
    bool isRibbonChosen = false;
    // Set by the close that ends the level: a second tap on the sliding close does not end it
    // again.
    bool isEnding = false;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void afterStory() override;

  private:
    void buildPanels();
    void tryClose(const engine::Vec2& inSub);
    void tryCategories(const engine::Vec2& inMain);
    void tryPageArrows(const engine::Vec2& inSub);
    void tryThumbnails(const engine::Vec2& inSub);
    void choose(int category, int design);
};

const LevelProfile& giftWrappingProfile();
