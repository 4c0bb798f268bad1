#pragma once

#include <array>
#include <vector>

#include "platform/engine/engine.h"

// The star puzzle the picnic's binoculars open: a child layer of the picnic, parked until then.
// Two small boards; a tap enlarges one, and a finger dragged from star to star joins them. Each
// line joined for the first time shows its picture; a shape whose lines are all drawn within one
// opening is complete and the boards come back. Once both shapes are complete the puzzle closes
// itself at the next touch end. While it is open, `dot` is set.
class dot_connect : public engine::Layer {
  public:
    static constexpr int ShapeCount = 2;
    static constexpr int BoardZ = 1;
    static constexpr int TrailZ = 10;
    // A counted line picture; ReadyOpacity is one not yet counted.
    static constexpr uint8_t CountedOpacity = 250;

    static dot_connect* create();
    bool init() override;
    // The puzzle is never left open behind the scene it was part of.
    void onExit() override;

    // Joins the current star to `star` of the open shape.
    void is_connected(int star);
    void close_popup();
    void EnabledKeyBack();

    // The board, its stars (star n at index n - 1) and its line pictures (line n at n - 1).
    struct Shape {
        engine::Sprite* board = nullptr;
        engine::Vec2 home;
        std::vector<engine::Sprite*> stars;
        std::vector<engine::Sprite*> lines;
    };

    engine::Sprite* backdrop = nullptr;
    engine::Layer* boardLayer = nullptr;
    std::array<Shape, ShapeCount> shapes;
    engine::Sprite* closeButton = nullptr;
    engine::ParticleSystemQuad* trail = nullptr;

    // 0 while both boards show, else the enlarged one.
    int currentShape = 0;
    int currentStar = 0;
    bool isDragging = false;
    std::array<int, ShapeCount> lineCount{};
    std::array<bool, ShapeCount> shapeDone{};
    bool closedOnce = false;

  private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void buildShape(int s);
    bool bothBoardsShown() const;
    void pickBoard(int s);
    // The first star of the open shape under the point (puzzle space), 0 when none.
    int starAt(const engine::Vec2& point);
    void reachStar(int star, const engine::Vec2& point);
    void boardsHome();
    void park();
    void lockTouchForASecond();

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerKeyboard* keyboardListener_ = nullptr;
};
