#pragma once

#include <array>
#include <vector>

#include "levels/cinema/idle_carrier.h"
#include "levels/cinema/pop_corn_layout.h"
#include "toolkit/level_view.h"

class HintAnimation;

// Level 4, the popcorn machine: switched on, it pops 44 kernels into its glass in a shuffled
// order; then the player drags one of three tubs under the outlet, where popcorn pours into it
// piece by piece, and the scene fades into the flavour dispenser.
class PopCornView : public LevelView {
  public:
    static PopCornView* create();
    static engine::Scene* createScene();
    bool init() override;

    void CreatePopCornMachine();
    void Start_Vocal();
    void PopCornEffect();

    // The switch's opacity tells its state.
    static constexpr uint8_t SwitchUsedUp = 253;

    engine::Layer* playLayer = nullptr;
    HintAnimation* ringHints = nullptr;
    HintAnimation* handHints = nullptr;
    IdleCarrier idleCarrier;
    // The machine's parts 1 to 9 at index 0 to 8; the ninth is the switch.
    std::array<engine::Sprite*, 9> machineParts{};
    std::array<engine::Sprite*, KernelCount> kernels{};
    std::array<int, 100> Random_Popcorn{};
    std::array<engine::Sprite*, 3> tubs{};
    std::array<engine::Sprite*, 3> tubShadows{};
    std::array<engine::Sprite*, 3> tubLabels{};
    std::array<engine::Sprite*, 3> tubRims{};
    engine::Sprite* tray = nullptr;
    std::vector<engine::Vec2> fillPoints;
    std::array<engine::Sprite*, 50> pieces{};
    int fillCount = 0;
    int selectedTub = 0;
    bool isDragging = false;
    engine::Vec2 tubHome;

    engine::Sprite* machineSwitch() const { return machineParts[8]; }

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void shuffleKernels();
    void buildMachine();
    void buildTubs();
    void switchOn();
    void popKernels();
    void endPopping();
    void tryPickTub();
    void dropTub();
    void releaseTub();
    engine::Sprite* selected() const { return tubs[static_cast<size_t>(selectedTub - 1)]; }
    engine::Vec2 playPoint() const;
};
