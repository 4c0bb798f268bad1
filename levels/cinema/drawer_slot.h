#pragma once

#include "platform/engine/engine.h"

// Where a coin or note of one value goes in the cash drawer: dropped when its box meets a small
// circle around the drop point, it slides to its landing place and a burst marks the spot.
struct DrawerSlot {
    int value = 0;
    engine::Vec2 dropPoint;
    engine::Vec2 burstPoint;
    const char* sound = "";
    // Notes lie turned on their bunch.
    bool turned = false;
    // The landing place: a note's is its bunch; a coin lands at a fresh random spot of its
    // compartment, origin + (spread.x u, spread.y v), the 1 coin half its height lower.
    engine::Vec2 landingOrigin;
    engine::Vec2 landingSpread;
    bool lowerByHalfHeight = false;

    engine::Vec2 landing(const engine::Node* item) const;
};

inline constexpr float DrawerSlotRadius = 3.0f;

// The slot of a coin or note value; nullptr for a value without one.
const DrawerSlot* drawerSlotFor(int value);
