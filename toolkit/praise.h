#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

// A level's compliments after a right move: index v of random % voices.size(), where an empty
// entry says nothing.
struct PraiseTable {
    // How the guard keeps praise rare: an action on the guard node that runs for guardSeconds
    // after each accepted call, or a flag that a call finding it clear arms after guardSeconds
    // (that call says nothing; the next one after the wait praises and clears it).
    enum class Guard { RunningAction, ReadyFlag };

    std::vector<std::string> voices;
    float guardSeconds = 2.0f;
    Guard guard = Guard::RunningAction;
    // Only an odd random value goes on.
    bool oddChanceOnly = false;
    // Stop the last praise voice before the next one.
    bool stopsLastVoice = false;
    // Every accepted call stops all effects before its draw, a silent draw included.
    bool stopsAllEffectsBeforeDraw = false;

    bool empty() const { return voices.empty(); }
};

// A level's praise at run time: its table, the guard node (a node of the level, so the guard dies
// with the scene) and the last voice.
class Praise {
  public:
    PraiseTable table;
    engine::Node* guard = nullptr;
    // How the voice is played; a plain sound effect when empty (the cinema plays it through the
    // voice channel, the dinner through its own voice id).
    std::function<unsigned int(const std::string&)> play;

    unsigned int voiceId = 0;
    bool ready = false;

    // The spellings the levels use: Appreciation, aprisiation, appriciation.
    void Appreciation();

  private:
    bool passesGuard();
};
