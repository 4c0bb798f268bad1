#pragma once

#include <array>

#include "levels/cinema/idle_carrier.h"
#include "toolkit/level_view.h"
#include "toolkit/praise.h"

// Level 4, the payment scene, visited twice: after the tickets (on to the popcorn machine) and
// after the bill (on to the movie hall). Three coins and three notes of random values go, one by
// one, into their compartments of the cash drawer.
class CashCounter : public LevelView {
  public:
    static engine::Scene* createScene1(bool afterTickets);
    bool init() override;

    void Create_Drawer();
    void Create_Move();
    void Start_Vocal();
    void Show_StartingHint();
    void Appreciation() { praise.Appreciation(); }
    void CheckViewDone();

    enum DragKind { Nothing = 0, Coin = 1, Note = 2 };

    bool afterTickets = false;
    std::array<engine::Sprite*, 3> payCoins{};
    std::array<int, 3> coinValues{};
    std::array<engine::Sprite*, 3> payNotes{};
    std::array<int, 3> noteValues{};
    int dragKind = Nothing;
    int draggedIndex = 0;
    engine::Vec2 dragHome;
    engine::Layer* drawerLayer = nullptr;
    IdleCarrier idleCarrier;
    Praise praise;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    engine::Sprite* dragged() const;
    int draggedValue() const;
    void drop();
};
