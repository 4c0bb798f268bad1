#pragma once

#include <array>
#include <vector>

#include "toolkit/dialogue_engine.h"
#include "toolkit/level_view.h"

// The six snacks, in the order of their thumbnails on the panel.
enum class Snack { ColdDrink, Fries, Water, Pizza, Popcorn, Sandwiches };
inline constexpr int SnackCount = 6;

// Where one snack is once placed: on the floor, in the player's hand, or served (eaten up).
enum class FoodState { OnFloor, InHand, Served };

// A placed snack: its parts on the floor (the cold drink's only part is its thumbnail), where
// each part lives, and how far the serving has come.
struct Food {
    static constexpr int NoPart = -1;
    std::vector<engine::Sprite*> parts;
    std::vector<engine::Vec2> homes;
    FoodState state = FoodState::OnFloor;
    int inHand = NoPart;
    int bites = 0;
    bool orderVoiceBusy = false;
};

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

    Food& food(Snack snack) { return foods[static_cast<size_t>(snack)]; }

    std::array<skeleton::SkeletonAnimation*, 3> girls{};
    engine::Sprite* bed = nullptr;
    engine::Sprite* nextButton = nullptr;
    DialogueEngine dialogue{*this};

    // The snack game's nodes.
    engine::Sprite* panel = nullptr;
    engine::Sprite* nextPageArrow = nullptr;
    engine::Sprite* previousPageArrow = nullptr;
    std::array<engine::Sprite*, SnackCount> thumbs{};
    std::array<engine::Vec2, SnackCount> thumbHome{};
    std::array<engine::Vec2, SnackCount> thumbSpot{};
    std::array<Food, SnackCount> foods;
    // Shown with the sandwiches and the pizza, never served.
    engine::Sprite* sandwichPlate = nullptr;
    engine::Sprite* pizzaBase = nullptr;
    std::array<engine::Sprite*, 3> feedTarget{};
    engine::ParticleSystemQuad* eatingParticle = nullptr;

    // The thumbnail in the player's hand, counted from 1; 0 is none.
    int selectedThumb = 0;
    int placedCount = 0;
    bool snackGameDone = false;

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
    void moveSelectedThumb();
    void placeThumb(int thumb);
    void releaseThumb();

    void tryTakeFood();
    bool takeFood(Snack snack);
    void orderVoice(Food& food, const char* file);
    void serveCarriedFood();
    void carry(Snack snack);
    int targetHit(engine::Node* food) const;
    void feedGirl(int target, const std::string& sound, const std::string& animation);
    void eatBite(engine::Node* food, int target);
    void serve(Snack snack, int target);
    void letFoodGo();
    void finishSnackGame();
};

const LevelProfile& pajamaPartyProfile();
