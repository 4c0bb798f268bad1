#pragma once

#include <optional>
#include <string>

#include "platform/engine/plist_value.h"

namespace engine {

// Everything a ".plist" particle definition says, validated and clamped to sane ranges so that a
// hostile file cannot ask for absurd particle counts or non-finite motion.
struct ParticleSystemConfig {
    static constexpr int kMaxParticlesLimit = 10000;
    // finishParticleSize of -1: a particle keeps its start size.
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    // minRadius of -1 (radius mode): the radius stays at its start value.
    static constexpr float kStartRadiusEqualToEndRadius = -1.0f;

    enum class EmitterMode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
    };

    int maxParticles = 0;
    float duration = -1.0f;     // -1: emits for ever
    float emissionRate = 0.0f;  // particles per second; from the file, or max / lifespan
    EmitterMode emitterMode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;

    float angle = 0, angleVariance = 0;
    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    float sourceX = 0, sourceY = 0;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color startColor, startColorVariance, finishColor, finishColorVariance;

    // GL blend factor constants as the file stores them (0, 1, 0x300..0x307).
    int blendSource = 1;
    int blendDestination = 0x303;

    // Gravity mode.
    float gravityX = 0, gravityY = 0;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip-compressed image, as the file embeds it
    bool yCoordFlipped = false;

    // Validates a parsed definition. Refuses a root that is not a dict, a missing particle
    // count, a number field holding text, or an unknown blend factor.
    static std::optional<ParticleSystemConfig> fromPlist(const PlistValue& root,
                                                         std::string* error = nullptr);
};

}  // namespace engine
