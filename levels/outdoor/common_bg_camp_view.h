#pragma once

#include <array>

#include "platform/engine/engine.h"

// The night-camp backdrop under the tent of level 15: the camp picture and the other campers'
// tents. It only builds itself; it takes no touches and runs nothing.
class Common_Bg_campView : public engine::Layer {
  public:
    static Common_Bg_campView* create();
    bool init() override;

    engine::Sprite* campBackground = nullptr;
    std::array<engine::Sprite*, 5> campTents{};
};
