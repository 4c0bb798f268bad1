#include "toolkit/level_end.h"

#include "shell/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/level_view.h"
#include "toolkit/particle_setup.h"

int wellDonePopupZ(int level) {
    switch (level) {
        case 4:
        case 7:
        case 8:
            return 100000;
        case 11:
        case 12:
        case 13:
            return 10000;
        default:
            return 1000;
    }
}

void LevelView::startLevelEnd(const LevelEndSequence& end) {
    engine::Node* carrier = end.carrier != nullptr ? end.carrier : this;
    carrier->runAction(engine::Sequence::create(
        engine::DelayTime::create(end.burstPause), engine::CallFunc::create([this, end] {
            if (end.atBurst) {
                end.atBurst();
            }
            phaseBurst(end.burstDelay, end.particleZ);
        }),
        engine::DelayTime::create(end.popupPause),
        engine::CallFunc::create([this, z = end.popupZ] { addWellDonePopup(z); })));
}

void LevelView::phaseBurst(float delay, int particleZ) {
    if (particleLayer == nullptr) {
        addParticleLayer(particleZ);
    }
    particleLayer->ResetParticle(true, PhaseBurstPoint, delay);
}

void LevelView::addWellDonePopup(int z) {
    IsWellDonePopup = true;
    addChild(ExitPopup::create(), z, ExitPopupTag);
}
