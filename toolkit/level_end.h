#pragma once

#include <functional>

#include "platform/engine/engine.h"

// The close of every level: after a pause the phase burst, after a second pause the well-done
// popup under ExitPopupTag at the z-order of the level's profile. A level fills one in and hands
// it to LevelView::startLevelEnd.
struct LevelEndSequence {
    // Node that runs the two waits; stopping its actions cancels the end (usually the background).
    engine::Node* carrier = nullptr;
    float burstPause = 4.0f;
    // Delay handed to ParticleSetup::ResetParticle.
    float burstDelay = 0.1f;
    float popupPause = 2.0f;
    // z-order of the particle layer when the end has to create it.
    int particleZ = 1000;
    // Runs right before the burst is requested (the chats hide their bubbles here).
    std::function<void()> atBurst;
};

// The burst point that every level passes; a phase burst plays at the top centre regardless.
inline const engine::Vec2 PhaseBurstPoint{384.0f, 512.0f};
