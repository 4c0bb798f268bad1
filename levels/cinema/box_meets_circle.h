#pragma once

#include "platform/engine/engine.h"

// Whether the box and the circle share a point: the box's nearest point to the centre lies
// within the radius.
bool boxMeetsCircle(const engine::Rect& box, const engine::Vec2& centre, float radius);
