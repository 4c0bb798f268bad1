#pragma once

#include <array>

#include "levels/gifts/flower_bouquet_view_frame.h"
#include "platform/engine/engine.h"

// The bouquet's bow task: one of four bow styles, then five swipes in a fixed order (up, down,
// down, left, up) that tie the bow stage by stage while a bar fills and an arrow shows the next
// swipe. Its done hands the style to the hub and the view removes itself; the hub makes a new one
// for every visit.
class FlowerBouquet_BowPopup : public engine::Layer {
  public:
    static constexpr int StyleCount = 4;
    static constexpr int TiedStep = 6;
    // A swipe counts past this many units along its axis (exactly this many does not).
    static constexpr float SwipeLength = 150.0f;

    static FlowerBouquet_BowPopup* create();
    bool init() override;

    FlowerBouquetViewFrame frame{*this};
    engine::Sprite* selectionFrame = nullptr;
    std::array<engine::Sprite*, StyleCount> styleButtons{};
    // 0 until a style is chosen, then 1..4.
    int bowStyle = 0;
    // Where the last touch began, in the view's space.
    engine::Vec2 swipeStart;

    // The tying stage, made once a style is chosen.
    engine::Layer* tyingLayer = nullptr;
    engine::Sprite* doneButton = nullptr;
    // Its tag is the step: 1 at the start, 6 once tied.
    engine::Sprite* bowImage = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* progressKnob = nullptr;
    engine::Sprite* guideArrow = nullptr;

  private:
    void touchBegan(const engine::Vec2& world);
    void touchEnded();
    void chooseStyle(int style);
    void buildTyingStage();
    void tie(int step);
};
