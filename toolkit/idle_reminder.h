#pragma once

#include "platform/engine/engine.h"

// Calls the player back after about 20 s without a touch (levels 11, 12 and 13): a frame counter
// runs from the story's close or a touch's end; past 30 frames a random reminder voice sounds
// every 20 s, silent under the well-done popup, until the next touch begins. Its timers live on
// the level's layer.
class IdleReminder {
  public:
    enum class ArmOn { TouchEnded, TouchMoved };

    static constexpr const char* Voices[3] = {"Hey come back where are you.mp3",
                                              "Hey come back.mp3", "Hey where are you.mp3"};
    static constexpr float Interval = 20.0f;
    static constexpr float CountLimit = 30.0f;

    void attach(engine::Node* owner) { owner_ = owner; }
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

// Levels 11 and 12 re-arm the reminder when a touch ends, level 13 whenever a touch moves.
IdleReminder::ArmOn reminderArmOnFor(int level);
