#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

// A random compliment after a right move, at most once per guard time: the guard is an action
// on a node of the level, so it dies with the scene. A level takes its table from praiseFor and
// points it at its guard node.
class Praise {
  public:
    // Index v of random % voices.size(); an empty entry says nothing (the guard stays armed).
    std::vector<std::string> voices;
    float guardSeconds = 2.0f;
    // Level 4's cash counter: only an odd random value goes on.
    bool oddChanceOnly = false;
    // Stop the last praise voice before the next one (levels 8 and 13).
    bool stopsLastVoice = false;
    engine::Node* guard = nullptr;
    // How the voice is played; a plain sound effect when empty (level 4 uses the voice channel).
    std::function<unsigned int(const std::string&)> play;

    unsigned int voiceId = 0;

    // The spellings the levels use: Appreciation, aprisiation, appriciation.
    void Appreciation();
};

// The praise table of level 4, 7, 8, 11, 12 or 13 (guard node left for the level to set);
// an empty table for any other level.
Praise praiseFor(int level);
