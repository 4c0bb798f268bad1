#pragma once

#include <array>
#include <vector>

#include "platform/engine/engine.h"

// A popup of five constellation boards of which two can be opened; on an open board a finger
// dragged from a star to its neighbour in the board's chain draws a yellow segment. Enough new
// segments finish the board: praise, a burst and the board goes back to its thumbnail, cleared.
// No scene of the game opens it; a scene made by its factory shows it open at once.
class OutingStarJoinView : public engine::Layer {
  public:
    static constexpr int BoardCount = 5;
    static constexpr int None = 100;
    static constexpr int SegmentMarks = 100;
    // The mark that says a board is done; no board has that many stars.
    static constexpr int DoneMark = 50;
    static constexpr int SegmentTagBase = 1000;
    static constexpr int OpenCloseTag = 10;
    static constexpr int ClosedTag = 1;

    static engine::Scene* createScene();
    bool init() override;

    void OpenPopup();
    void ClosePopup();
    void drawLine(int fromPoint, int toPoint);
    void createAllPatterns();
    bool isViewDone() const;

    engine::Sprite* popupBackground = nullptr;
    engine::Sprite* boardFrame = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::ParticleSystemQuad* trail = nullptr;
    engine::Sprite* hintHand = nullptr;
    std::array<engine::Sprite*, BoardCount> boards{};
    std::array<engine::Sprite*, BoardCount> completePictures{};
    std::array<std::vector<engine::Sprite*>, BoardCount> stars;
    int whichPattern = None;
    int currentStar = None;
    int lineCount = 0;
    std::array<std::array<uint8_t, SegmentMarks>, BoardCount> segmentDrawn{};

  private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    bool isDone(int board) const;
    bool starContains(int star, const engine::Vec2& worldPoint) const;
    // The last star of the open board whose box holds the point, or `otherwise`.
    int lastStarAt(const engine::Vec2& worldPoint, int otherwise) const;
    void pressClose();
    void openBoard(int board);
    void finishBoard();
    void clearSegments(int board);

    bool closedWhenDone_ = false;
};
