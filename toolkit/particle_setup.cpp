/*
 * Plays a sound and a particle burst after a delay. ResetParticle stores the request and arms a
 * timer; ResetTimer reads phase and point when it fires, so changes made to them meanwhile count.
 */
#include "toolkit/particle_setup.h"

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"

namespace {
constexpr const char* BurstTimerKey = "ResetTimer";
}

ParticleSetup* ParticleSetup::create() {
    return makeNode<ParticleSetup>();
}

void ParticleSetup::ResetParticle(bool isPhase, const engine::Vec2& at, float delay) {
    phase = isPhase;
    point = at;
    // Re-arming a pending one-shot restarts its wait, so only the latest request plays.
    scheduleOnce([this](float) { ResetTimer(); }, delay, BurstTimerKey);
}

void ParticleSetup::ResetTimer() {
    audio::AudioEngine::getInstance()->playEffect(phase ? PhaseSound : ToolSound, false, 1.0f, 0.0f,
                                                  1.0f);
    auto* burst = engine::ParticleSystemQuad::create(phase ? PhaseParticle : ToolParticle);
    // The sound has already started, so a failed particle load costs only the picture.
    if (burst == nullptr) {
        return;
    }
    const engine::Vec2 fit = FitScale();
    burst->setScaleX(fit.x);
    burst->setScaleY(fit.y);
    if (phase) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // The stored point is ignored here: an 800 by 600 window gives (400, 600).
        burst->setPosition(engine::Vec2(window.width / 2.0f, window.height));
    } else {
        burst->setPosition(point);
    }
    addChild(burst, phase ? PhaseZ : ToolZ);
}
