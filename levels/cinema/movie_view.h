#pragma once

#include <array>

#include "levels/cinema/idle_carrier.h"
#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// Level 4, the last scene: the couple sits in the cinema and the player hands them, one tray at
// a time, 3D glasses (with 3D tickets), the popcorn and the juice chosen earlier; the juice ends
// the level.
class MovieView : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<MovieView>(); }
    bool init() override;

    void Create_PlayArea();
    void RandomAnimation();
    // Item n is delivered when its box contains this point.
    static engine::Vec2 deliveryTarget(int n);

    enum Item { BoyGlasses = 1, GirlGlasses = 2, Popcorn = 3, Juice = 4 };

    std::array<engine::Sprite*, 4> trays{};
    std::array<engine::Sprite*, 4> trayItems{};
    int pickedItem = 0;
    bool isDragging = false;
    engine::Vec2 dragHome;
    IdleCarrier idleCarrier;
    skeleton::SkeletonAnimation* boy = nullptr;
    skeleton::SkeletonAnimation* girl = nullptr;
    // The couple first, then the three viewers. Each keeps its own record of the animation
    // whose sound it started last; the couple's sounds share one id.
    std::array<IdleRefill, 5> idleRefills;
    unsigned int TagAnimation = 0;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void buildHall();
    void buildTrays();
    void buildItemChildren();
    skeleton::SkeletonAnimation* addSeated(const std::string& name, const engine::Vec2& at,
                                           float scale, int z);
    engine::Sprite* item(int n) const { return trayItems[static_cast<size_t>(n - 1)]; }
    engine::Node* shadowOf(int n) const { return item(n)->getChildByTag(n); }
    void slideIn(int n, float delay, float seconds);
    void deliver();
    void deliveryEffect(int n);
};
