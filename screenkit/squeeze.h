#pragma once

#include "platform/engine/engine.h"

// The tall-screen squeeze of the menu screens: 0.8 along the window's longer axis (vertically
// in portrait and on a square window).
void squeezeLongerAxis(engine::Node* layer);
