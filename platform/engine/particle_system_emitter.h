#pragma once

#include <functional>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/particle_system_config.h"

namespace engine {

// One live particle. Positions are relative to the emitter's origin.
struct Particle {
    Vec2 pos;
    Vec2 startPos;  // where the emitter stood when the particle was born (free / relative)
    ParticleSystemConfig::Color color;
    ParticleSystemConfig::Color deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;
    // Radius mode.
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

// The emitter model without any node: births, motion and deaths of particles over time. Every
// random choice comes from the given source, so a seeded source gives the same run every time.
class ParticleEmitter {
  public:
    // Returns a uniform value in [-1, 1].
    using RandomSource = std::function<float()>;

    ParticleEmitter(const ParticleSystemConfig& config, RandomSource random);

    // Advances by dt seconds; `origin` is the emitter's current position in the space in which
    // free and relative particles remember their birth place.
    void update(float dt, const Vec2& origin = Vec2::ZERO);

    // Starts emitting again from time 0, dropping the live particles.
    void reset();
    // Stops emitting; live particles run out their lives.
    void stop();
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const ParticleSystemConfig& config() const { return config_; }

    void setDuration(float seconds) { config_.duration = seconds < 0 ? -1.0f : seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.maxParticles; }
    void setPositionType(ParticleSystemConfig::PositionType type) { config_.positionType = type; }
    float getElapsed() const { return elapsed_; }

  private:
    void emit(const Vec2& origin);
    void advance(Particle& particle, float dt) const;
    float random() { return random_(); }

    ParticleSystemConfig config_;
    RandomSource random_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
