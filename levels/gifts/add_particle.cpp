/*
 * Plays a one-off burst with its sound; when the particle file yields no system, the burst is
 * skipped and the sound still plays.
 */
#include "levels/gifts/add_particle.h"

#include "platform/audio/audio_engine.h"

void addParticle(engine::Node* parent, const engine::Vec2& point) {
    if (auto* burst = engine::ParticleSystemQuad::create(AddParticleFile)) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(point);
        parent->addChild(burst, AddParticleZ);
    }
    audio::AudioEngine::getInstance()->playEffect(AddParticleSound, false, 1.0f, 0.0f, 1.0f);
}
