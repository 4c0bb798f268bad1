/*
 * Picks a random compliment and plays it if the guard lets the call through, keeping its id in
 * voiceId so that a later call can stop it.
 */
#include "toolkit/praise.h"

#include "platform/audio/audio_engine.h"

bool Praise::passesGuard() {
    if (table.guard == PraiseTable::Guard::ReadyFlag) {
        if (ready) {
            ready = false;
            return true;
        }
        // Each such call starts its own wait.
        guard->runAction(
            engine::Sequence::create(engine::DelayTime::create(table.guardSeconds),
                                     engine::CallFunc::create([this] { ready = true; })));
        return false;
    }
    // Any action on the guard node blocks praise, so the node should run nothing else. A call lost
    // to the odd chance starts no wait.
    if (guard->getNumberOfRunningActions() > 0) return false;
    if (table.oddChanceOnly && engine::random() % 2 == 0) return false;
    guard->runAction(engine::DelayTime::create(table.guardSeconds));
    return true;
}

void Praise::Appreciation() {
    if (guard == nullptr || table.empty() || !passesGuard()) return;
    auto* sound = audio::AudioEngine::getInstance();
    if (table.stopsAllEffectsBeforeDraw) {
        sound->stopAllEffects();
        sound->stopEffect(voiceId);
    }
    const std::string& voice =
        table.voices[static_cast<size_t>(engine::random()) % table.voices.size()];
    // A silent draw leaves before stopsLastVoice is applied, but the guard's wait has already
    // begun.
    if (voice.empty()) return;
    if (table.stopsLastVoice) sound->stopEffect(voiceId);
    voiceId = play ? play(voice) : sound->playEffect(voice, false, 1.0f, 0.0f, 1.0f);
}
