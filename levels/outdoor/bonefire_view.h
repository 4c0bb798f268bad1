#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_animation.h"
#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// Level 16: a couple outside their tent at night. The player collects sticks, digs a fire pit,
// stacks the sticks, rings the pit with stones and rubs two sticks until the fire lights; then
// four sausages are roasted and fed to the two. The hoe's tag holds the fire-building phase.
class Bonefire_View : public LevelView {
  public:
    // The hoe's tag: the phase of the fire building.
    static constexpr int Collecting = 0;
    static constexpr int Digging = 10;
    static constexpr int Stacking = 20;
    static constexpr int PlacingStones = 50;
    static constexpr int Rubbing = 60;

    // Sticks' tags: on the pile or in the pit, free while collecting, free while stacking.
    static constexpr int StickPlaced = 100;
    static constexpr int StickFreeToCollect = 500;
    static constexpr int StickFreeToStack = 10;
    static constexpr int StonePlaced = 100;

    // Moving_Item values besides a stick's index 0..4 and a stone's 7 + index.
    static constexpr int NoItem = -1;
    static constexpr int HoeItem = 6;
    static constexpr int FirstStoneItem = 7;
    static constexpr int RubStickItem = 14;
    static constexpr int SkewerItem = 15;

    // Hold_Label's tag: only Ready is tested.
    static constexpr int NotReady = 0;
    static constexpr int HoldIt = 999;
    static constexpr int Ready = 888;
    static constexpr int Finished = 777;

    static engine::Scene* createScene();
    bool init() override;
    void update(float delta) override;

    void createStory();
    void conversion1(int line);
    void StartStory(float delay);
    void rand_m();
    void Start_Vocal();
    void img_Log_Hint();

    // --- state
    // ------------------------------------------------------------------------------------
    int Moving_Item = NoItem;
    bool Is_Dragging = false;
    std::string Subtitle_Text;
    float Subtitle_Seconds = 0.0f;
    std::string Subtitle_Voice;
    std::vector<std::string> Boy_Random_List{"Random"};
    std::vector<std::string> Girl_Random_List{"Random"};
    int Bites = 0;
    int Items_Done = 0;
    bool Food_On_Skewer = false;
    bool Roast_Draining = false;
    unsigned int Bonfire_Sound = 0;
    // Counted rub moves of the current drag of the rubbing stick.
    int rubCount = 0;
    bool fireLit = false;
    // Which roasting events the sausage on the skewer has had (each comes once per sausage).
    bool heldItSaid = false;
    bool readySaid = false;
    bool burnt = false;

    // --- nodes
    // ------------------------------------------------------------------------------------
    engine::Layer* Content_Layer = nullptr;
    engine::ParticleSystemQuad* sky = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* cloth = nullptr;
    engine::Sprite* Fire_Pit = nullptr;
    engine::Sprite* pileMarker = nullptr;
    engine::Sprite* Hoe = nullptr;
    engine::Sprite* Hoe_Marker = nullptr;
    engine::Sprite* Eat_Hint = nullptr;
    std::array<engine::Sprite*, 5> Sticks{};
    engine::Sprite* secondPileMarker = nullptr;
    engine::ParticleSystemQuad* Dust = nullptr;
    std::array<engine::Sprite*, 5> Pit_Sticks{};
    std::array<engine::Sprite*, 6> Stones{};
    engine::Sprite* Rub_Stick_1 = nullptr;
    engine::Sprite* Rub_Stick_2 = nullptr;
    engine::Sprite* Rub_Marker = nullptr;
    engine::ParticleSystemQuad* smallFlame = nullptr;
    engine::Sprite* Fire_Bar_Back = nullptr;
    engine::ProgressTimer* Fire_Bar = nullptr;
    engine::ParticleSystemQuad* Big_Fire = nullptr;
    engine::ParticleSystemQuad* Smoke = nullptr;
    std::array<engine::Sprite*, 4> Sausages{};
    engine::Sprite* Skewer = nullptr;
    engine::Sprite* Polythene = nullptr;
    engine::Sprite* Skewer_Tip = nullptr;
    engine::Sprite* Fire_Spot = nullptr;
    skeleton::SkeletonAnimation* Girl = nullptr;
    skeleton::SkeletonAnimation* Boy = nullptr;
    engine::Sprite* Roast_Bar_Back = nullptr;
    engine::ProgressTimer* Roast_Bar = nullptr;
    engine::Sprite* roastBarCap = nullptr;
    engine::Label* Hold_Label = nullptr;
    engine::Label* Subtitle_Label = nullptr;
    engine::Sprite* Text_Box = nullptr;
    engine::Sprite* Food_Marker = nullptr;

    IdleRefill boyRefill;
    IdleRefill girlRefill;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    static void play(const char* file);

    void buildScenery();
    void buildFireItems();
    void buildRoastingItems();
    void buildCouple();
    void buildLabels();
    void addTouchOrder();
    void startCollecting();
    void afterLine(float seconds, int next);
    void showSubtitle(bool shown);
    // The point of the current touch in Content_Layer's space.
    engine::Vec2 contentPoint(engine::Touch* touch) const;
    int phase() const { return Hoe->getTag(); }
    // Touch off for `seconds` (a pending switch-on is replaced).
    void touchOffFor(float seconds);

    // Fire building.
    bool pickStick(const engine::Vec2& point);
    bool pickHoe(const engine::Vec2& point);
    bool pickStone(const engine::Vec2& point);
    bool pickRubStick(const engine::Vec2& point);
    void moveStick(int stick, const engine::Vec2& point);
    void releaseStick(int stick);
    void landStickOnPile(int stick);
    void landStickInPit(int stick);
    void dig(const engine::Vec2& point);
    void releaseHoe();
    void moveStone(int stone, const engine::Vec2& point);
    void releaseStone(int stone);
    void ringComplete();
    void rub(const engine::Vec2& point);
    void releaseRubStick();
    void lightFire();
    void endDrag() { Is_Dragging = false; }
    bool allSticksPlaced() const;
    // The first stone not yet on its slot, or nullptr.
    engine::Sprite* firstFreeStone() const;
    void stoneHint(float toX);

    // Roasting and feeding.
    void startRoasting();
    void shakeOutSausages();
    bool pickSkewer(const engine::Vec2& point);
    void moveSkewer(const engine::Vec2& point);
    void releaseSkewer();
    bool levelEnded();
    void roastStep();
    void feedStep();
    void sayReady();
    void sayHoldIt();
    void burnSausage();
    void biteBy(bool boy);
    void eatSausage(bool boy);
    void endSausage(bool eaten);
    // Whether `point` (Content_Layer's space) lies in the marker's box, rebuilt in the scene
    // layer's space.
    bool markerHolds(engine::Node* marker, const engine::Vec2& point);
};

const LevelProfile& bonfireProfile();
