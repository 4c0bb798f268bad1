#pragma once

#include <array>

#include "toolkit/back_to_levels.h"
#include "toolkit/level_view.h"
#include "toolkit/praise.h"

class SettingPanel;

// Level 7: the bouquet. After the story a main panel offers five tasks: paint the wrapping paper,
// choose a sticker, colour the flowers, remove the germs and tie a bow. Four open a sub-view over
// the hub, one slides in the sticker panel; each finished task changes the bouquet, and when all
// five have reported done the level ends.
class FlowerBouquet : public LevelView {
  public:
    // The sub-views' tags; they are children of the hub at z 100.
    static constexpr int PaintViewTag = 123;
    static constexpr int FlowerViewTag = 1234;
    static constexpr int GermViewTag = 12345;
    static constexpr int BowViewTag = 123456;
    static constexpr int SubViewZ = 100;
    static constexpr int TaskCount = 5;
    static constexpr int StickerCount = 10;
    static constexpr int StickersPerPage = 5;

    // Which panel or sub-view the main panel opened last; the paint button leaves it as it is.
    enum Task { NoTask = 0, StickerTask = 1, FlowerTask = 2, GermTask = 3, BowTask = 4 };

    static engine::Scene* createScene() { return LevelView::createScene<FlowerBouquet>(); }
    bool init() override;

    // Reports of the sub-views.
    void FlowerCallBack(int type2Colour, int type1Colour, int type3Colour);
    void addBow(int style);
    void DrawingCallBack(engine::Texture* texture);
    // The completion check.
    void ViewDone();
    void Appreciation() { praise.Appreciation(); }

    BackToLevels backToLevels{*this};
    Praise praise;

    engine::Layer* mainPanel = nullptr;
    std::array<engine::Sprite*, TaskCount> taskButtons{};

    engine::Layer* stickerPanel = nullptr;
    engine::Sprite* stickerCloseButton = nullptr;
    engine::Sprite* stickerNextArrow = nullptr;
    engine::Sprite* stickerPreviousArrow = nullptr;
    std::array<engine::Sprite*, StickerCount> stickerButtons{};
    int stickerPage = 0;
    int selectedSticker = 0;

    engine::Sprite* bouquetBase = nullptr;
    engine::Sprite* bouquetStencil = nullptr;
    engine::ClippingNode* bouquetClip = nullptr;
    engine::Sprite* bouquetPaper = nullptr;
    engine::Sprite* bouquetSticker = nullptr;
    engine::Sprite* type2Flower = nullptr;
    std::array<engine::Sprite*, 4> type1Flowers{};
    std::array<engine::Sprite*, 3> type3Flowers{};
    engine::Sprite* bouquetBow = nullptr;

    int activeTask = NoTask;
    bool paintTaskDone = false;
    bool stickerTaskDone = false;
    bool flowerTaskDone = false;
    bool germTaskOpened = false;
    bool bowTaskDone = false;
    bool bouquetFinished = false;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void createPanel();
    void createBouquet();
    void CreateBallonPanel();
    void createFlower();
    void createStory();

    void tryStickerPanel(const engine::Vec2& worldPoint);
    void closeStickerPanel();
    void turnStickerPage(int step);
    void chooseSticker(int index);
    void tryTaskButtons(const engine::Vec2& worldPoint);
    void openTask(int button);
    template <class View>
    void openOrReuse(int tag, float firstScale = 1.0f);
};

const LevelProfile& flowerBouquetProfile();
