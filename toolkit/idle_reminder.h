#pragma once

#include "platform/engine/engine.h"

class TouchChain;

// Calls the player back after about 20 s without a touch: a frame counter runs from the story's
// close or a touch's end; past 30 frames a random reminder voice sounds every 20 s, silent under
// the well-done popup, until the next touch begins. Its timers live on the level's layer.
class IdleReminder {
  public:
    // When a touch re-arms it: at its end, or whenever it moves.
    enum class ArmOn { TouchEnded, TouchMoved };

    static constexpr const char* Voices[3] = {"Hey come back where are you.mp3",
                                              "Hey come back.mp3", "Hey where are you.mp3"};
    static constexpr float Interval = 20.0f;
    static constexpr float CountLimit = 30.0f;

    // Hooks the reminder into the level's touches (a touch beginning stops it, one ending or
    // moving re-arms it) right after the story's own tests.
    void setUp(engine::Node* owner, TouchChain& chain, ArmOn armOn);
    // Starts counting (Timer every frame) unless yes_open is set.
    void arm();
    // A touch began: the last voice stops and both timers go.
    void touchBegan();

    void Timer();
    void Idle_Vocal();

    float frameCounter = 0.0f;
    unsigned int voiceId = 0;

  private:
    engine::Node* owner_ = nullptr;
};
