#pragma once

#include <functional>

#include "platform/engine/engine.h"

// The close of every level: after a pause the phase burst, after a second pause the well-done
// popup under ExitPopupTag at the level's z-order. A level fills one in and hands it to
// LevelView::startLevelEnd.
struct LevelEndSequence {
    // Node that runs the two waits; stopping its actions cancels the end (usually the background).
    engine::Node* carrier = nullptr;
    float burstPause = 4.0f;
    // Delay handed to ParticleSetup::ResetParticle.
    float burstDelay = 0.1f;
    float popupPause = 2.0f;
    int popupZ = 1000;
    // z-order of the particle layer when the end has to create it.
    int particleZ = 1000;
    // Runs right before the burst is requested (levels 2, 5 and 6 hide their bubbles here).
    std::function<void()> atBurst;
};

// The well-done popup's z-order of each level: 1000, 10000 (11, 12, 13) or 100000 (4, 7, 8).
int wellDonePopupZ(int level);

// The burst point that every level passes; a phase burst plays at the top centre regardless.
inline const engine::Vec2 PhaseBurstPoint{384.0f, 512.0f};
