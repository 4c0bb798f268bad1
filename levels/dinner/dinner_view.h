/*
 * Declares the dinner scene as one class whose methods are spread over several source files and
 * meet through its members. The inherited ViewStep says where the dialogue stands, dragKind says
 * what the finger holds, and the touch overrides combine the two to pick a mini-game method. Node
 * pointers do not own anything: the nodes belong to the scene tree once added, so a pointer is
 * usable only while its node stays there.
 */
#pragma once

#include <array>
#include <string>

#include "platform/skeleton/skeleton_animation.h"
#include "toolkit/level_view.h"
#include "toolkit/praise.h"
#include "toolkit/thought_bubble.h"

// What the current touch drags in the dinner's four mini-games.
enum DinnerDrag {
    // Moves and releases match no handler at this value, so a touch that picked nothing up does
    // nothing further.
    DragNothing = 0,
    DragBottle = 1,
    DragBoyGlass = 2,
    DragGirlGlass = 3,
    DragDish = 4,
    DragBoyBite = 5,
    DragGirlBite = 6,
    DragNewMatch = 11,
    DragUnlitMatch = 12,
};

// Level 10, first scene: the dinner date. After the story and a tap to start, the player lights
// the candles, picks the music, pours and hands over the champagne, serves the dishes the two
// wish for and feeds them, between eighteen steps of thoughts and lines; the next arrow leads
// to the proposal.
class DinnerView : public LevelView {
  public:
    // Passes this class to the base template so that the scene is built around a DinnerView; its
    // address also serves as the factory in the level's registration.
    static engine::Scene* createScene() { return LevelView::createScene<DinnerView>(); }
    bool init() override;

    // Stops the scene's last voice, plays this one and keeps its id.
    unsigned int speak(const std::string& file);
    void effect(const std::string& file);

    void createStory();
    void Create_StartingHint();
    void Start_Vocal();
    void Animation_Idle();
    void Appreciation() { praise.Appreciation(); }

    // The dialogue chain.
    void Step_1();
    void Step_2();
    void Step_3();
    void Step_4();
    void Step_5();
    void Step_6();
    void Step_7();
    void Step_8();
    void Step_9();
    void Step_10();
    void Step_11();
    void Step_12();
    void Step_13();
    void Step_14();
    void Step_15();
    void Step_16();
    void Step_17();
    void Step_18();

    // The mini-games.
    void Create_FoodP();
    void Create_FoodP_Bottom_Config();
    void FoodP_Action_BottomPanel(engine::Ref* sender);
    void Create_MusicP();
    void MusicP_IN();
    void MusicP_Action_BottomPanel(engine::Ref* sender);
    void CreateTool();
    void Create_CandlePopup();
    void CandlePopup_IN();
    void CandlePopup_OUT();
    void Food_Step_Indication();

    // Id of the latest voice. speak renews it and thoughtStep uses it to stop a line, so a voice
    // played by other means would not be silenced by the next thought.
    unsigned int voiceId = 0;
    // True from the building of the hint until its first tap; the hint's claimer lets touches
    // through only when it is false.
    bool isStartingHint = false;
    int bitesEaten = 0;
    int dragKind = DragNothing;
    int dragIndex = 0;
    engine::Vec2 dragHome;
    // Where the touch began, in the food panel's coordinates. levelTouchBegan sets it;
    // levelTouchMoved does not refresh it.
    engine::Vec2 foodPanelPoint;
    Praise praise;

    skeleton::SkeletonAnimation* boySkeleton = nullptr;
    skeleton::SkeletonAnimation* girlSkeleton = nullptr;
    // Held by value and filled in buildThoughts. The steps pass them by reference, so nothing may
    // use them before init has got that far.
    ThoughtBubble boyThought;
    ThoughtBubble girlThought;
    // The thumbs are children of the bubbles and the overlays children of the thumbs, so each
    // shows only while its parents do.
    engine::Sprite* boyWishThumb = nullptr;
    engine::Sprite* girlWishThumb = nullptr;
    engine::Sprite* boyWishOverlay = nullptr;
    engine::Sprite* girlWishOverlay = nullptr;
    // Hidden by a scale of 0, whereas nextArrow is hidden by its visibility; the two tap tests
    // differ accordingly.
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Layer* startingHintLayer = nullptr;
    ParticleSetup* burstLayer = nullptr;
    engine::Sprite* mouthMarker = nullptr;
    engine::Sprite* candleGlow = nullptr;
    std::array<engine::Sprite*, 4> tableFlames{};
    // This array and the two after it share one index: shadow and fill i are children of glass i.
    std::array<engine::Sprite*, 2> glasses{};
    std::array<engine::Sprite*, 2> glassShadows{};
    std::array<engine::ProgressTimer*, 2> glassFills{};

    // Candles.
    engine::Layer* candlePopup = nullptr;
    // While true, a new touch that misses the navigation buttons goes to the popup, whatever the
    // step.
    bool candlePopupOpen = false;
    int candleStage = 0;
    int strikeStage = 0;
    engine::Sprite* matchbox = nullptr;
    engine::Sprite* matchboxFront = nullptr;
    engine::Sprite* match = nullptr;
    engine::Sprite* matchFlame = nullptr;
    std::array<engine::Sprite*, 2> popupFlames{};

    // Music.
    engine::Layer* musicPanel = nullptr;
    engine::Menu* musicMenu = nullptr;
    std::array<engine::MenuItemImage*, 5> musicItems{};
    // Starts outside the valid indices 0 to 4, so at first it matches none of the items.
    int selectedMusic = -1;

    // Champagne.
    engine::Sprite* bottleTray = nullptr;
    engine::Sprite* bottle = nullptr;
    engine::Sprite* bottleShadow = nullptr;
    engine::ProgressTimer* pourStream = nullptr;
    std::array<int, 2> glassPoured{};
    std::array<int, 2> glassState{};
    int bottleZOrder = 0;

    // Food.
    int girlWish = 0;
    int boyWish = 0;
    engine::Layer* foodPanel = nullptr;
    engine::Menu* foodMenu = nullptr;
    std::array<engine::Sprite*, 5> foodItems{};
    std::array<engine::Vec2, 5> foodItemPositions{};
    std::array<std::string, 5> foodItemFiles{};
    std::array<int, 2> foodPageSizes{};
    engine::Vec2 foodNextAt;
    engine::Vec2 foodPrevAt;
    int foodPage = 0;
    int foodShownEnd = 0;
    int foodItemCount = 0;
    engine::MenuItemImage* foodNextButton = nullptr;
    engine::MenuItemImage* foodPrevButton = nullptr;
    engine::Sprite* dishSprite = nullptr;
    engine::Sprite* girlPlate = nullptr;
    engine::Sprite* boyPlate = nullptr;
    std::array<engine::Sprite*, 4> girlBites{};
    std::array<engine::Sprite*, 4> boyBites{};

    // Feeding.
    int feedTarget = 0;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void buildTable();
    void buildThoughts();
    void addStartingHintClaimer();
    void addFlicker(engine::Sprite* flame);

    // Steps: a line on the layer, a thought in a bubble, a wish in a bubble.
    void lineStep(int step, skeleton::SkeletonAnimation* who, const char* voice, bool twice,
                  float wait, std::function<void()> next);
    // Both animation names are played one after the other on the same track; hold and next go on
    // to the bubble.
    void thoughtStep(int step, ThoughtBubble& thought, skeleton::SkeletonAnimation* who,
                     float scale, const char* first, const char* second, float hold,
                     std::function<void()> next);
    // The flag selects the whole set of members to work on: wish, pictures, bubble and skeleton.
    // Only the girl's wish opens the food panel.
    void wishStep(int step, bool girl);
    void pulseNextButton();
    // Returns true when the touch was used, and the caller must then stop offering it to anything
    // else.
    bool tryNextArrow();
    bool tryNextButton();
    void openFoodPanel();
    void endBurst();

    void tryCandleStand();
    void tryCandlePopup();
    void moveMatch();
    void lightMatchAt(const engine::Rect& head);
    void releaseMatch();
    void dropMatch(bool thenClose);

    // Reports whether the bottle was taken; levelTouchBegan tries the glasses only after a false.
    bool tryLiftBottle();
    bool tryLiftGlass(int glass, bool forSip);
    void liftGlass(int glass);
    void moveBottle();
    void pour(int glass);
    void releaseBottle();
    void moveGlass();
    void giveGlass(int glass);
    void sipGlass(int glass);
    void releaseGlass();
    void toast(bool firstGivenLast);
    void showGlassHint(int glass);

    void tryPickDish();
    void moveDish();
    void serveDish(bool girl);
    void refuseDish(bool girl);
    void releaseDish();
    void showFoodPage(int first, int count, bool backwards);

    void tryPickBite();
    void moveBite();
    void eatBite();
    void releaseBite();
    void feedHint(int target);
    engine::Sprite* draggedBite() const;
};

// Lets another scene of the level start with the same profile, as Kissing_view_1 does.
const LevelProfile& dinnerProfile();
