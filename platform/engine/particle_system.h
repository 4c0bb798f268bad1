#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/particle_system_config.h"
#include "platform/engine/particle_system_emitter.h"
#include "platform/render/canvas.h"

namespace engine {

class Texture;

// A node that emits particles as a ".plist" definition describes and draws them as textured
// quads. It starts emitting when created. Every random choice comes from the engine's seeded
// generator. A missing or malformed definition is logged once and gives a small fountain of its
// placeholder picture instead (isLoaded() is false).
class ParticleSystem : public Node {
  public:
    using PositionType = ParticleSystemConfig::PositionType;

    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleSystemConfig& config, const std::string& textureFile);

    // Starts over from time 0 and emits again (the live particles go).
    void resetSystem();
    // Stops emitting; the live particles run out their lives.
    void stopSystem();
    bool isActive() const;
    std::size_t getParticleCount() const;
    const ParticleEmitter& getEmitter() const { return *emitter_; }
    const std::string& getFile() const { return file_; }
    // False when the definition was missing or malformed.
    bool isLoaded() const { return loaded_; }

    // Seconds of emission; -1 emits for ever.
    void setDuration(float seconds);
    float getDuration() const;
    void setEmissionRate(float perSecond);
    float getEmissionRate() const;
    void setTotalParticles(int count);
    int getTotalParticles() const;
    void setPositionType(PositionType type);
    PositionType getPositionType() const;
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }

    void update(float dt) override;
    void draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) override;

  protected:
    ParticleSystem() = default;

  private:
    Vec2 emitterOrigin() const;

    std::unique_ptr<ParticleEmitter> emitter_;
    std::string file_;
    bool loaded_ = false;
    bool autoRemoveOnFinish_ = false;
    Texture* texture_ = nullptr;
    // Kept between draws so a frame allocates nothing.
    std::vector<render::Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

// The quad-drawing particle system; the name the game creates particle systems by.
class ParticleSystemQuad : public ParticleSystem {
  public:
    static ParticleSystemQuad* create(const std::string& plistFile);

  protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
