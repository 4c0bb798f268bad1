/*
 * Plays out a finished level as one chain of waits and calls, with the burst and the popup also
 * callable on their own. The popup raises a global flag that other parts of the level read.
 */
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/level_view.h"
#include "toolkit/particle_setup.h"

void LevelView::startLevelEnd(const LevelEndSequence& end) {
    engine::Node* carrier = end.carrier != nullptr ? end.carrier : this;
    // The sequence outlives this call, so the lambda keeps its own copy of end. With the default
    // pauses the burst comes at 4 s and the popup at 6 s.
    carrier->runAction(engine::Sequence::create(
        engine::DelayTime::create(end.burstPause), engine::CallFunc::create([this, end] {
            if (end.atBurst) {
                end.atBurst();
            }
            phaseBurst(end.burstDelay, end.particleZ);
        }),
        engine::DelayTime::create(end.popupPause),
        engine::CallFunc::create([this] { addWellDonePopup(); })));
}

void LevelView::phaseBurst(float delay, int particleZ) {
    // An existing layer keeps its z-order; particleZ counts only on creation.
    if (particleLayer == nullptr) {
        addParticleLayer(particleZ);
    }
    particleLayer->ResetParticle(true, PhaseBurstPoint, delay);
}

void LevelView::addWellDonePopup() {
    addWellDonePopup(profile().wellDonePopupZ);
}

void LevelView::addWellDonePopup(int z) {
    IsWellDonePopup = true;
    addChild(ExitPopup::create(), z, ExitPopupTag);
}
