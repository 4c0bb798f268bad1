#include "toolkit/idle_refill.h"

#include "platform/audio/audio_engine.h"
#include "platform/engine/engine.h"

void IdleRefill::refill() {
    // Checked before the modulo: an empty list does nothing.
    if (skeleton == nullptr || gestures.empty()) {
        return;
    }
    if (needsRefill()) {
        queueGesture();
    }
    if (!voicePrefix.empty()) {
        voiceCurrentGesture();
    }
}

bool IdleRefill::needsRefill() const {
    if (when == When::TrackEmpty) {
        return skeleton::isTrackEmpty(*skeleton, track);
    }
    const skeleton::TrackEntry* current = skeleton->getCurrent(track);
    return current == nullptr || !current->hasNext();
}

void IdleRefill::queueGesture() {
    if (queue == Queue::IdleThenLoopingIdleEB) {
        skeleton->addAnimation(track, "Idle", false, 0);
        skeleton->addAnimation(track, "Idle_EB", true, 0);
        return;
    }
    const auto pick = static_cast<size_t>(engine::random()) % gestures.size();
    skeleton->addAnimation(track, gestures[pick], false, 0);
    skeleton->addAnimation(track, "Idle", false, 0);
    skeleton->addAnimation(track, "Idle_EB", false, 0);
}

void IdleRefill::voiceCurrentGesture() {
    const skeleton::TrackEntry* current = skeleton->getCurrent(track);
    if (current == nullptr) {
        return;
    }
    auto* sound = audio::AudioEngine::getInstance();
    const std::string& name = current->getAnimationName();
    if (name != lastVoicedAnimation) {
        skeleton->stopAllActions();
        sound->stopEffect(animationVoiceId);
    }
    // The running delay guards a voiced gesture against being voiced again. A gesture that has
    // played out is not voiced either: the delay may end in the frame before it hands over.
    const bool playedOut =
        !current->getLoop() && engine::reachedEnd(current->getTrackTime(), current->getDuration());
    if (skeleton->getNumberOfRunningActions() > 0 || playedOut) {
        return;
    }
    const std::string file = voicePrefix + "_" + name + ".mp3";
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        return;
    }
    lastVoicedAnimation = name;
    skeleton->runAction(engine::DelayTime::create(current->getDuration()));
    sound->stopEffect(animationVoiceId);
    animationVoiceId = sound->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
