#pragma once

#include "platform/engine/engine.h"

// The game's iris transition: an iris centred on the window closes over the outgoing scene,
// the scenes swap while it is closed, and it opens again over the incoming scene.
class RoundFadeTransition : public engine::TransitionScene {
  public:
    // FADEFADE as the engine's int tag.
    static const int IrisTag;
    static constexpr float OpenScale = 17.0f;

    static RoundFadeTransition* create(float duration, engine::Scene* scene);

    void onEnter() override;
    void onExit() override;
};
