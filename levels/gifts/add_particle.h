#pragma once

#include "platform/engine/engine.h"

inline constexpr const char* AddParticleFile = "ToolCompleteParticle.plist";
inline constexpr const char* AddParticleSound = "PARTICLE.mp3";
inline constexpr int AddParticleZ = 1000;

// The small burst the bouquet's views play where a choice lands: a tool particle on `parent` at
// `point` that removes itself when it has finished, with its sound.
void addParticle(engine::Node* parent, const engine::Vec2& point);
