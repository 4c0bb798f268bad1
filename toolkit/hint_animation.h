#pragma once

#include "platform/engine/engine.h"

// The overlay that shows the player what to do: a sliding or swinging hand, a pressing hand, a
// blinking hand, a bobbing arrow and a pulsing ring. Each sprite runs at most one hint; every
// show stops that sprite first and every hide parks it. Points are in the layer's space.
class HintAnimation : public engine::Layer {
  public:
    static constexpr const char* HandImage = "IndicationHand.png";
    static constexpr const char* RingImage = "Common_Indication_Round.png";
    static constexpr const char* ArrowImage = "Common_ArrowIndication.png";

    static HintAnimation* create();
    bool init() override;

    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                             int repeat, int moveSeconds);
    void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                             int repeat, int moveSeconds);
    void ShowTapHintHand(const engine::Vec2& point, float angle, float delay);
    void BlinkHint(const engine::Vec2& point, int times);
    void ShowArrowHint(const engine::Vec2& point, float angle, float delay, int direction);
    void RoundHint(const engine::Vec2& point, float delay);
    void HideArrowHint();
    void HideRoundHint();
    void HideHint();

    engine::Sprite* hand = nullptr;
    engine::Sprite* ring = nullptr;
    engine::Sprite* pressHand = nullptr;
    engine::Sprite* arrow = nullptr;
};

// The arrow's bob of each direction 0..7; any other value gives none.
engine::Vec2 arrowHintOffset(int direction);
