#pragma once

#include "platform/engine/engine.h"

// The overlay that plays the two celebration bursts with their sounds: the tool burst at a
// point when a task step is done, the phase burst at the top centre when a level ends. One
// request is pending at a time; a later request replaces it and restarts its delay.
class ParticleSetup : public engine::Layer {
  public:
    static constexpr const char* ToolSound = "PARTICLE 1.mp3";
    static constexpr const char* ToolParticle = "ToolCompleteParticle.plist";
    static constexpr int ToolZ = 10000;
    static constexpr const char* PhaseSound = "PARTICLE.mp3";
    static constexpr const char* PhaseParticle = "PhaseCompleteParticle.plist";
    static constexpr int PhaseZ = 9990;

    static ParticleSetup* create();

    void ResetParticle(bool phase, const engine::Vec2& point, float delay);
    void ResetTimer();

    bool phase = false;
    engine::Vec2 point;
};
