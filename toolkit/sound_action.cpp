/*
 * Ties a sound effect to an action's lifetime: startWithTarget plays it and keeps the id, and stop
 * uses that id to end this one sound without touching others.
 */
#include "toolkit/sound_action.h"

#include <new>

#include "platform/audio/audio_engine.h"

SoundAction* SoundAction::create(const std::string& file, float duration, int loop) {
    return engine::makeAutoreleased(new (std::nothrow) SoundAction(), [&](SoundAction* action) {
        return action->initWithSound(file, duration, loop);
    });
}

bool SoundAction::initWithSound(const std::string& file, float duration, int loop) {
    if (!initWithDuration(duration)) {
        return false;
    }
    file_ = file;
    loop_ = loop;
    return true;
}

void SoundAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Any nonzero loop value makes the sound repeat until stop.
    soundId_ = audio::AudioEngine::getInstance()->playEffect(file_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void SoundAction::update(float /*t*/) {}

void SoundAction::stop() {
    audio::AudioEngine::getInstance()->stopEffect(soundId_);
    soundId_ = 0;
    engine::ActionInterval::stop();
}

SoundAction* SoundAction::clone() const {
    return create(file_, getDuration(), loop_);
}

// Sound is not played backwards, so the reverse equals a clone; neither copies soundId_, as each
// gets its own on starting.
SoundAction* SoundAction::reverse() const {
    return create(file_, getDuration(), loop_);
}
