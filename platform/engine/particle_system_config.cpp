/*
 * Turns a parsed plist dictionary into a ParticleSystemConfig, or refuses it with a single reason.
 * fromPlist() pulls the fields through a Reader, which supplies a default for an absent key,
 * clamps numbers to a range and remembers the first field of the wrong type. Reading carries on
 * after such a field, so the remembered problem is checked only once the whole config is filled.
 * The blend factors are compared with a fixed list last.
 */
#include "platform/engine/particle_system_config.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Bounds every number so that the simulation stays finite whatever the file says.
constexpr float kMaxMagnitude = 1.0e6f;
constexpr float kMaxSeconds = 1.0e5f;

// Holds a reference to the plist root, so it must not outlive it. An empty problem means that no
// field read so far had the wrong type.
struct Reader {
    const PlistValue& root;
    std::string problem;

    // An absent key and a mistyped one both give the fallback, but only the mistyped one sets
    // problem. The fallback itself is not clamped.
    float number(const char* key, float fallback, float low = -kMaxMagnitude,
                 float high = kMaxMagnitude) {
        const PlistValue* value = root.find(key);
        if (!value) return fallback;
        std::optional<double> parsed = value->asNumber();
        if (!parsed) {
            if (problem.empty()) problem = std::string("field ") + key + " is not a number";
            return fallback;
        }
        // Clamping happens in double, before narrowing, so 1e300 becomes 1e6 instead of
        // overflowing a float.
        return static_cast<float>(
            std::clamp(*parsed, static_cast<double>(low), static_cast<double>(high)));
    }

    std::string text(const char* key) {
        const PlistValue* value = root.find(key);
        if (!value) return {};
        std::optional<std::string> parsed = value->asString();
        if (!parsed) {
            if (problem.empty()) problem = std::string("field ") + key + " is not text";
            return {};
        }
        return *parsed;
    }

    // A colour's channels lie in [0, 1]; a variance's in [-1, 1].
    ParticleSystemConfig::Color color(const std::string& prefix, float low) {
        // Builds keys such as "startColorRed". An absent channel is 0, alpha included.
        return {number((prefix + "Red").c_str(), 0, low, 1),
                number((prefix + "Green").c_str(), 0, low, 1),
                number((prefix + "Blue").c_str(), 0, low, 1),
                number((prefix + "Alpha").c_str(), 0, low, 1)};
    }
};

bool isBlendFactor(int factor) {
    static constexpr std::array<int, 10> known{0,     1,     0x300, 0x301, 0x302,
                                               0x303, 0x304, 0x305, 0x306, 0x307};
    return std::find(known.begin(), known.end(), factor) != known.end();
}

}  // namespace

std::optional<ParticleSystemConfig> ParticleSystemConfig::fromPlist(const PlistValue& root,
                                                                    std::string* error) {
    // Callers may pass a null error when they don't need the reason.
    auto refuse = [error](const std::string& why) -> std::optional<ParticleSystemConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!root.isDict()) return refuse("root is not a dict");
    // Needs its own check, because number() would quietly turn a missing key into 0. A count of 0
    // that is present is accepted.
    if (!root.find("maxParticles")) return refuse("no maxParticles");

    Reader in{root, {}};
    ParticleSystemConfig config;
    // The range is applied before the cast, so the int conversion cannot overflow; a fraction is
    // cut off, 12.9 giving 12.
    config.maxParticles = static_cast<int>(in.number("maxParticles", 0, 0, kMaxParticlesLimit));
    config.duration = in.number("duration", -1, -1, kMaxSeconds);
    // Values between -1 and 0 pass the clamp, so -0.5 is folded into -1 to leave one form of "for
    // ever".
    if (config.duration < 0) config.duration = -1;
    config.emitterMode =
        in.number("emitterType", 0, 0, 1) >= 0.5f ? EmitterMode::Radius : EmitterMode::Gravity;
    // Clamping to 0..2 keeps the cast below on a real enumerator; 7 gives Grouped.
    int positionType = static_cast<int>(in.number("positionType", 0, 0, 2));
    config.positionType = static_cast<PositionType>(positionType);

    config.angle = in.number("angle", 0);
    config.angleVariance = in.number("angleVariance", 0);
    config.lifespan = in.number("particleLifespan", 0, 0, kMaxSeconds);
    config.lifespanVariance = in.number("particleLifespanVariance", 0, 0, kMaxSeconds);
    config.startSize = in.number("startParticleSize", 0, 0);
    config.startSizeVariance = in.number("startParticleSizeVariance", 0);
    // The low bound is the "keep start size" marker itself, so -5 also lands exactly on -1, which
    // the emitter tests by equality.
    config.finishSize = in.number("finishParticleSize", 0, kStartSizeEqualToEndSize);
    config.finishSizeVariance = in.number("finishParticleSizeVariance", 0);
    config.sourceX = in.number("sourcePositionx", 0);
    config.sourceY = in.number("sourcePositiony", 0);
    config.sourceVarianceX = in.number("sourcePositionVariancex", 0);
    config.sourceVarianceY = in.number("sourcePositionVariancey", 0);
    config.rotationStart = in.number("rotationStart", 0);
    config.rotationStartVariance = in.number("rotationStartVariance", 0);
    config.rotationEnd = in.number("rotationEnd", 0);
    config.rotationEndVariance = in.number("rotationEndVariance", 0);
    config.startColor = in.color("startColor", 0);
    config.startColorVariance = in.color("startColorVariance", -1);
    config.finishColor = in.color("finishColor", 0);
    config.finishColorVariance = in.color("finishColorVariance", -1);

    // The range only keeps the casts valid; isBlendFactor() decides below. Both defaults are in
    // its list, so a file without blend keys passes.
    config.blendSource = static_cast<int>(in.number("blendFuncSource", 1, 0, 0xFFFF));
    config.blendDestination = static_cast<int>(in.number("blendFuncDestination", 0x303, 0, 0xFFFF));

    config.gravityX = in.number("gravityx", 0);
    config.gravityY = in.number("gravityy", 0);
    config.speed = in.number("speed", 0);
    config.speedVariance = in.number("speedVariance", 0);
    config.radialAcceleration = in.number("radialAcceleration", 0);
    config.radialAccelerationVariance = in.number("radialAccelVariance", 0);
    config.tangentialAcceleration = in.number("tangentialAcceleration", 0);
    config.tangentialAccelerationVariance = in.number("tangentialAccelVariance", 0);
    config.rotationIsDir = in.number("rotationIsDir", 0) != 0;

    config.maxRadius = in.number("maxRadius", 0);
    config.maxRadiusVariance = in.number("maxRadiusVariance", 0);
    // The default range lets -1 through unchanged, which the emitter needs to recognise a constant
    // radius.
    config.minRadius = in.number("minRadius", 0);
    config.minRadiusVariance = in.number("minRadiusVariance", 0);
    config.rotatePerSecond = in.number("rotatePerSecond", 0);
    config.rotatePerSecondVariance = in.number("rotatePerSecondVariance", 0);

    config.textureFileName = in.text("textureFileName");
    config.textureImageData = in.text("textureImageData");
    config.yCoordFlipped = in.number("yCoordFlipped", 0) == 1;

    // A rate in the file wins, even 0, with which the emitter creates nothing. Otherwise 100
    // particles living 2 seconds give 50 per second, about enough to keep the pool full. With no
    // rate and no lifespan it stays 0.
    if (root.find("emissionRate")) {
        config.emissionRate = in.number("emissionRate", 0, 0);
    } else if (config.lifespan > 0) {
        config.emissionRate = static_cast<float>(config.maxParticles) / config.lifespan;
    }

    // Must come after the last read, or a mistyped field read later would slip through as its
    // default.
    if (!in.problem.empty()) return refuse(in.problem);
    if (!isBlendFactor(config.blendSource) || !isBlendFactor(config.blendDestination)) {
        return refuse("unknown blend factor");
    }
    return config;
}

}  // namespace engine
