#pragma once

#include "platform/engine/engine.h"

class LevelView;

// Layout steps the face-to-face and phone conversations share.

// The tall-screen squeeze of levels 5 and 6: vertical, and horizontal too on a wide window.
void squeezeBothWaysWhenWide(LevelView* level);

// Where levels 2, 5 and 6 put the settings panel's previous button, in design units.
engine::Vec2 chatPreviousButtonPosition();
