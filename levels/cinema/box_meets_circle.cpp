/*
 * Clamps the circle's centre into the box to find the nearest point, then compares squared
 * distances, so edges that just touch count as meeting and an empty box never does.
 */
#include "levels/cinema/box_meets_circle.h"

#include <algorithm>

bool boxMeetsCircle(const engine::Rect& box, const engine::Vec2& centre, float radius) {
    if (box.isEmpty()) return false;
    const float nearestX = std::clamp(centre.x, box.origin.x, box.origin.x + box.size.width);
    const float nearestY = std::clamp(centre.y, box.origin.y, box.origin.y + box.size.height);
    const float dx = centre.x - nearestX;
    const float dy = centre.y - nearestY;
    return dx * dx + dy * dy <= radius * radius;
}
