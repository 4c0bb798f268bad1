#pragma once

#include <array>

#include "toolkit/level_view.h"

// Level 1: the pajama party. Zavuzi greets her two friends, the player places six snacks from a
// two-page panel on the floor and feeds them to the girls, then the three talk about her crush.
class Bffpartynight : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<Bffpartynight>(); }
    bool init() override;
    // The snack game's completion test.
    void update(float delta) override;

    void createStory();
    void Idle_eyeblink_animation();
    void Idle_animation();
    void panel_show();

    static constexpr int SnackCount = 6;
    // Indices of dragMode and orderVoiceBusy.
    enum DragSnack { DragPopcorn, DragFries, DragWater, DragColdDrink };
    enum VoicedSnack { VoicePopcorn, VoiceWater, VoiceSandwiches, VoicePizza };
    // Indices of servedFlag.
    enum ServedSnack {
        ServedPopcorn,
        ServedFries,
        ServedWater,
        ServedColdDrink,
        ServedSandwiches,
        ServedPizza
    };
    static constexpr int Held = 10;

    std::array<skeleton::SkeletonAnimation*, 3> girls{};
    engine::Sprite* bed = nullptr;
    engine::Sprite* nextButton = nullptr;

    // The snack game's nodes.
    engine::Sprite* panel = nullptr;
    engine::Sprite* nextPageArrow = nullptr;
    engine::Sprite* previousPageArrow = nullptr;
    std::array<engine::Sprite*, SnackCount> thumbs{};
    std::array<engine::Vec2, SnackCount> thumbHome{};
    std::array<engine::Vec2, SnackCount> thumbSpot{};
    std::array<engine::Sprite*, 3> sandwichPieces{};
    engine::Sprite* sandwichPlate = nullptr;
    std::array<engine::Sprite*, 3> popcornParts{};
    std::array<engine::Sprite*, 3> friesParts{};
    std::array<engine::Sprite*, 3> glassParts{};
    std::array<engine::Sprite*, 4> pizzaSlices{};
    engine::Sprite* pizzaBase = nullptr;
    std::array<engine::Sprite*, 3> feedTarget{};
    engine::ParticleSystemQuad* eatingParticle = nullptr;

    // The snack game's state; thumbnails, pieces and slices count from 1, 0 is none.
    int selectedThumb = 0;
    int placedCount = 0;
    std::array<int, 4> dragMode{};
    int sandwichPiece = 0;
    int pizzaSlice = 0;
    std::array<int, SnackCount> servedFlag{};
    int sandwichBites = 0;
    int pizzaBites = 0;
    std::array<int, 4> orderVoiceBusy{};
    int gameDone = 0;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    // The girls' glance-and-idle turn: two one-shot timers that re-arm each other.
    static constexpr float IdleSwap = 1.3f;
    static constexpr const char* EyeblinkKey = "Idle_eyeblink_animation";
    static constexpr const char* IdleKey = "Idle_animation";

    void buildRoom();
    void buildDialogue();
    void buildSnackGame();
    void buildFood();
    void hideSnackPanel();

    bool standsOnSpot(int thumb) const;
    void showPage(int page);
    void tryPageArrows();
    void tryPickThumb();
    void tryTakeFood();
    void takeFirstChain();
    void orderVoice(VoicedSnack snack, const char* file);

    void moveSelectedThumb();
    void placeThumb(int thumb);
    void releaseThumb();

    void serveDragged();
    int targetHit(engine::Node* food) const;
    void feedGirl(int target, const std::string& sound, const std::string& animation);
    void eatBite(engine::Node* food, int target);
    void letFoodGo();
    void finishSnackGame();
};
