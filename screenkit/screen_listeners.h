#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

// The back-key listener of a screen: registered switched off, switched on one second later
// (the timer runs under timerKey on the screen).
engine::EventListenerKeyboard* addBackKeyListener(
    engine::Node* screen, std::function<void(engine::EventKeyboard::KeyCode)> onKeyReleased,
    const std::string& timerKey);

// The one-by-one touch listener of a screen; only the touch's start matters to the screens.
engine::EventListenerTouchOneByOne* addTapListener(
    engine::Node* screen, std::function<bool(engine::Touch*, engine::Event*)> onTouchBegan);
