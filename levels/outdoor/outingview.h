#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/level_view.h"

class dot_connect;

// Level 14's second scene, the night picnic: the player sweeps the spot with a broom, the couple
// walks in, and five items are dragged from the panel onto their places (the carpet and the basket
// with a choice of designs, the radio, the binoculars that open the star puzzle, and the kiss).
// A shooting star crosses the sky every 10 s. Once all five items are done the level ends.
class OutingView : public LevelView {
  public:
    static constexpr int ItemCount = 5;
    static constexpr int DustCount = 50;
    static constexpr int OptionCount = 7;
    enum Item { Carpet, Basket, Radio, Binoculars, Kiss };
    // The broom's tag is the sweep state.
    static constexpr int BroomUntouched = 0;
    static constexpr int BroomHeld = 10;
    static constexpr int BroomReleased = 1;
    static constexpr int IconTag = 101;

    static engine::Scene* createScene() { return LevelView::createScene<OutingView>(); }
    bool init() override;
    void update(float delta) override;

    void Start_Vocal();
    void playVocal(const std::string& file, float delay);
    void resetIsPlayVocal();
    void Appreciation();
    void setParticle(const engine::Vec2& at, float delay, bool phase);
    void ZoomInFromPoint(const engine::Vec2& p);
    void ZoomOutFromPoint();

    void CreateMainPanel();
    void CreateSubPanel();
    void reSetPanel();

    // A sub-panel of designs: its arrows, its seven options and its Done button.
    struct SubPanel {
        engine::Sprite* panel = nullptr;
        engine::Sprite* previousArrow = nullptr;
        engine::Sprite* nextArrow = nullptr;
        // Options 0 to 6, then Done.
        std::array<engine::Sprite*, OptionCount + 1> options{};
        engine::Sprite* done() const { return options[OptionCount]; }
    };

    engine::MotionStreak* starStreak = nullptr;
    dot_connect* puzzle = nullptr;
    skeleton::SkeletonAnimation* girl = nullptr;
    skeleton::SkeletonAnimation* boy = nullptr;
    engine::Sprite* boyShadow = nullptr;
    std::vector<std::string> girlIdleList;
    std::vector<std::string> boyIdleList;
    std::array<engine::Sprite*, DustCount> dust{};
    engine::Sprite* broom = nullptr;
    engine::Sprite* dragImage = nullptr;
    engine::Sprite* mainPanel = nullptr;
    std::array<engine::Sprite*, ItemCount> mainButtons{};
    std::array<SubPanel, 2> subPanels;
    std::array<engine::Sprite*, ItemCount> placedItems{};
    int whichPanelItem = -1;
    std::array<bool, ItemCount> itemDone{};
    bool levelEndStarted = false;
    engine::Sprite* arrow = nullptr;
    engine::Sprite* hand = nullptr;
    bool isPlayVocal = false;
    unsigned int lastVocalId = 0;
    unsigned int happyVocalId = 0;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    // One draw of the platform's random source as the 32-bit number the rules are written for.
    static uint32_t random32();

    void buildSky();
    void buildSweep();
    void buildCouple();
    void buildPointers();
    void guardTouches();
    void shootingStar();
    void refillIdles();
    void testLevelEnd();
    void voiceHappyGirl();
    void lockVoice(const std::string& file);

    // The sweeping game.
    void tryPickBroom();
    void sweep();
    void hitDust(engine::Sprite* speck);
    void sweepDone();

    // The items.
    void buildPlacedItems();
    engine::Vec2 itemTarget(int item) const;
    void tryMainButtons();
    void trySubPanel(int s);
    void showOptionPage(SubPanel& sub, int first, int last);
    void chooseOption(int s, int option);
    void tryPlacedRadio();
    void tryPlacedBinoculars();
    void dragItem();
    void dropItem(int item, const engine::Vec2& target);
    void placeItem(int item, const engine::Vec2& target);
    void openSubPanel(int s);
    void playRadio();
    void placeBinoculars();
    void playKiss();
    void bounce(engine::Node* node);
    void answerTap(engine::Sprite* placed);
};
