#pragma once

#include "platform/engine/engine.h"

// The cross-promotion button of the title and level screens. It stays hidden until the host has
// said it may show and the image it named exists; a tap on it is reported to the host.
class MoreAppBTNCommon : public engine::Layer {
  public:
    static MoreAppBTNCommon* create();
    bool init() override;
    void update(float dt) override;

    // Touch off now, on again after `seconds` (an earlier pending switch-on is cancelled).
    void Touch_Method(float seconds);

    engine::Sprite* button = nullptr;

  private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
