#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/gifts/item_panel_level.h"
#include "toolkit/particle_setup.h"

// Level 13: the player designs a ring. The item panel offers four categories: the ring swaps the
// ring's picture for one of eight gold or eight silver designs; diamond, pearl and stone each put
// a gem on the design as a sticker that the player then works with its handles. The first close
// of the item panel brings in a pulsing tick, and tapping it ends the level.
class Jwellry : public ItemPanelLevel {
  public:
    enum Category { Ring = 1, Diamond = 2, Pearl = 3, Stone = 4 };
    enum Kind { Gold, Silver, Diamonds, Pearls, Stones };
    static constexpr int CategoryCount = 4;
    static constexpr int ThumbnailsPerPage = 2;
    // The background's tag while input is locked.
    static constexpr int LockedTag = 10;
    static constexpr int FirstStickerTag = 1000;

    static engine::Scene* createScene() { return LevelView::createScene<Jwellry>(); }
    bool init() override;

    void suBpanelOpen();
    void Start_Vocal();
    // Hides the handles of every sticker but the one with `tag`.
    void Hide_RS_Btn(int tag);

    std::vector<engine::Sprite*>& thumbnails(Kind kind) {
        return thumbnailsByKind[static_cast<size_t>(kind)];
    }
    engine::Sprite* categoryButton(int category) const {
        return itemPanel.categoryButtons[static_cast<size_t>(category - 1)];
    }
    // The kind the current category shows (the ring's by ringKind).
    Kind currentKind() const;
    static std::string thumbnailFile(Kind kind, int design);

    engine::Sprite* standSprite = nullptr;
    engine::Sprite* ringSprite = nullptr;
    engine::Sprite*& mainPanel = itemPanel.mainPanel;
    engine::Sprite*& subPanel = itemPanel.subPanel;
    engine::Sprite* subPanelClose = nullptr;
    engine::Sprite* goldButton = nullptr;
    engine::Sprite* silverButton = nullptr;
    std::array<std::vector<engine::Sprite*>, 5> thumbnailsByKind;
    std::vector<engine::Sprite*> allThumbnails;
    ParticleSetup* itemParticles = nullptr;
    int currentCategory = Ring;
    int currentPage = 1;
    // 1 gold, 2 silver.
    int ringKind = 1;
    bool& isSubPanelOpen = itemPanel.isSubPanelOpen;
    bool isTickShown = false;
    unsigned int introVoiceId = 0;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void afterStory() override;

  private:
    void buildPanels();
    void lockInputUntilStartVocal();

    void tryClose(const engine::Vec2& inSub);
    void tryCategories(const engine::Vec2& inMain);
    void tryRingKinds();
    void openRingKind(int kind);
    void tryPageArrows(const engine::Vec2& inSub);
    void tryThumbnails(const engine::Vec2& inSub);
    void chooseRing(Kind kind, int design);
    void addGem(Kind kind, int design);
    void tapTick();
};

const LevelProfile& ringDesignerProfile();
