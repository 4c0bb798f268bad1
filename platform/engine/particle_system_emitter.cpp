/*
 * Simulates the births, motion and deaths of particles. update() turns elapsed time into births
 * through emit(), then ends emission if the duration has passed, then ages the particles and moves
 * the survivors with advance(). emit() makes the random choices at birth and reduces start and end
 * values to per-second deltas, so advance() draws nothing random.
 */
#include "platform/engine/particle_system_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Keeps its own copy of the config, which the setters change. Reserving the full count avoids
// reallocation during births, until setTotalParticles() raises it.
ParticleEmitter::ParticleEmitter(const ParticleSystemConfig& config, RandomSource random)
    : config_(config), random_(std::move(random)) {
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleEmitter::setTotalParticles(int count) {
    config_.maxParticles = std::clamp(count, 0, ParticleSystemConfig::kMaxParticlesLimit);
    // Births append and deaths keep the order, so shrinking cuts the youngest particles off the
    // back.
    if (particles_.size() > static_cast<std::size_t>(config_.maxParticles)) {
        particles_.resize(static_cast<std::size_t>(config_.maxParticles));
    }
}

void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::update(float dt, const Vec2& origin) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0)) return;
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);
    if (active_ && config_.emissionRate > 0) {
        const float interval = 1.0f / config_.emissionRate;
        if (particles_.size() < capacity) emitCounter_ += dt;
        // At 10 per second the interval is 0.1, so a 0.25 step from an empty counter gives two
        // births and carries about 0.05 over to the next step.
        while (particles_.size() < capacity && emitCounter_ > interval) {
            emit(origin);
            emitCounter_ -= interval;
        }
        // A full pool must not bank births for later.
        if (particles_.size() >= capacity) emitCounter_ = 0;
    }
    // Runs after the births, so the step that crosses the duration still emits. A duration of 0
    // therefore lasts one step, and -1 never ends.
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stop();
    }

    // Newborns age by the full step too, so one whose life is no longer than dt is gone before
    // update() returns.
    for (Particle& particle : particles_) {
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) advance(particle, dt);
    }
    // Survivors keep their order: it is their drawing order.
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.timeToLive > 0); });
}

// The order and number of random() calls decide what a seeded run looks like; adding, dropping or
// swapping one changes the particles that follow.
void ParticleEmitter::emit(const Vec2& origin) {
    const ParticleSystemConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * random());
    // Only the random spread is stored; sourceX and sourceY are not added here. In radius mode
    // advance() overwrites this position in the same update.
    p.pos = {c.sourceVarianceX * random(), c.sourceVarianceY * random()};
    p.startPos = origin;

    auto pick = [this](const ParticleSystemConfig::Color& base,
                       const ParticleSystemConfig::Color& variance) {
        float r = clamp01(base.r + variance.r * random());
        float g = clamp01(base.g + variance.g * random());
        float b = clamp01(base.b + variance.b * random());
        float a = clamp01(base.a + variance.a * random());
        return ParticleSystemConfig::Color{r, g, b, a};
    };
    ParticleSystemConfig::Color start = pick(c.startColor, c.startColorVariance);
    ParticleSystemConfig::Color end = pick(c.finishColor, c.finishColorVariance);
    p.color = start;
    // A particle born dead changes nothing; this also keeps every delta finite.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    // Red going from 1 to 0 over 2 seconds gives -0.5 per second.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random());
    // This case skips the variance draw, so it uses one random value fewer.
    if (c.finishSize == ParticleSystemConfig::kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * random());
        p.deltaSize = (endSize - p.size) / life;
    }

    float startRotation = c.rotationStart + c.rotationStartVariance * random();
    float endRotation = c.rotationEnd + c.rotationEndVariance * random();
    p.rotation = startRotation;
    p.deltaRotation = (endRotation - startRotation) / life;

    const float angle = (c.angle + c.angleVariance * random()) * kDegreesToRadians;
    if (c.emitterMode == ParticleSystemConfig::EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVariance * random();
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * random();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * random();
        // Replaces only the starting rotation, in degrees; deltaRotation still applies. Moving
        // along (0, 1) gives -90.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegreesToRadians;
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVariance * random();
        const float endRadius = c.minRadius + c.minRadiusVariance * random();
        p.radius = startRadius;
        // Tests the configured radius, not the randomised one, so variance cannot hide the marker.
        p.deltaRadius = c.minRadius == ParticleSystemConfig::kStartRadiusEqualToEndRadius
                            ? 0.0f
                            : (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second, since advance() adds it to an angle in radians: 90 in the
        // config becomes about 1.57.
        p.degreesPerSecond =
            (c.rotatePerSecond + c.rotatePerSecondVariance * random()) * kDegreesToRadians;
    }
    particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (config_.emitterMode == ParticleSystemConfig::EmitterMode::Gravity) {
        Vec2 radial;
        // At the exact origin there is no outward direction, so nothing is normalised.
        if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.getNormalized();
        const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
        const Vec2 acceleration =
            radial * p.radialAccel + tangential + Vec2{config_.gravityX, config_.gravityY};
        // Velocity changes before position, so a step already moves with the new velocity: from
        // rest, gravity -10 and dt 0.1 give speed -1 and a move of -0.1.
        p.dir += acceleration * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Both signs are negated, so angle 0 with radius 10 lies at (-10, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
