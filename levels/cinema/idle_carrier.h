#pragma once

#include "platform/engine/engine.h"

class LevelView;

// The cinema scenes' reminder: a node that is never drawn or hit and only carries the 30 s
// arming delay and the voice channel's idle reminder. Every touch that begins stops both; every
// touch that ends (with no story up) starts the reminder again.
class IdleCarrier {
  public:
    static constexpr float ArmingDelay = 30.0f;

    // Adds the node to the level and its claimer at the head of the level's touch chain.
    void setUp(LevelView& level, const engine::Vec2& position = engine::Vec2::ZERO, int z = 100);
    // The reminder starts ArmingDelay from now.
    void arm();

    engine::Node* node = nullptr;
};
