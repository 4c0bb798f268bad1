#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

// The voice rule of the dinner's scenes: a voice stops the scene's last one, plays once and
// becomes the last one; an effect plays once beside it.
unsigned int speakOver(unsigned int& voiceId, const std::string& file);
void playEffectOnce(const std::string& file);

// A step of an action sequence that runs `work`.
inline engine::FiniteTimeAction* call(std::function<void()> work) {
    return engine::CallFunc::create(std::move(work));
}
