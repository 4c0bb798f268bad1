/*
 * Plays the scene's sounds; a voice is stopped before its id is overwritten, while an effect's id
 * is dropped, so later voices leave it playing.
 */
#include "levels/dinner/scene_voice.h"

#include "platform/audio/audio_engine.h"

unsigned int speakOver(unsigned int& voiceId, const std::string& file) {
    auto* sound = audio::AudioEngine::getInstance();
    sound->stopEffect(voiceId);
    voiceId = sound->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    return voiceId;
}

void playEffectOnce(const std::string& file) {
    audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
