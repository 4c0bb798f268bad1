/*
 * Keeps one animation track of a skeleton fed and gives its gestures a voice. A frame's pass first
 * decides whether the track needs more, then queues a random gesture, idles or both. Voicing is a
 * separate step that looks at what the track plays at that moment. It runs even in frames that
 * queue nothing, and uses a delay action on the skeleton as its timer.
 */
#include "toolkit/idle_refill.h"

#include "platform/audio/audio_engine.h"
#include "platform/engine/engine.h"

// Asked afresh on every call, so a change of mode takes effect at the next refill.
const std::vector<std::string>& IdleRefill::currentGestures() const {
    return useAlternate && useAlternate() ? alternateGestures : gestures;
}

void IdleRefill::refill() {
    // Checked before the modulo: an empty list does nothing.
    if (skeleton == nullptr || currentGestures().empty()) {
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
    // TrackEmpty waits for the last entry to leave the track. The other mode also counts a looping
    // entry with nothing behind it as due.
    if (when == When::TrackEmpty) {
        return skeleton::isTrackEmpty(*skeleton, track);
    }
    const skeleton::TrackEntry* current = skeleton->getCurrent(track);
    return current == nullptr || !current->hasNext();
}

void IdleRefill::queueGesture() {
    // Needs no gesture, so it leaves before the random pick.
    if (queue == Queue::IdleThenLoopingIdleEB) {
        skeleton->addAnimation(track, "Idle", false, 0);
        skeleton->addAnimation(track, "Idle_EB", true, 0);
        return;
    }
    const std::vector<std::string>& list = currentGestures();
    // The remainder keeps the index inside the list: a random 7 with 3 gestures picks index 1.
    const auto pick = static_cast<size_t>(engine::random()) % list.size();
    skeleton->addAnimation(track, list[pick], false, 0);
    switch (queue) {
        case Queue::GestureThenIdles:
            skeleton->addAnimation(track, "Idle", false, 0);
            skeleton->addAnimation(track, "Idle_EB", false, 0);
            return;
        case Queue::GestureThenIdleThenLoopingIdleEB:
            skeleton->addAnimation(track, "Idle", false, 0);
            skeleton->addAnimation(track, "Idle_EB", true, 0);
            return;
        case Queue::GestureOnly:
        case Queue::IdleThenLoopingIdleEB:
            return;
    }
}

void IdleRefill::voiceCurrentGesture() {
    const skeleton::TrackEntry* current = skeleton->getCurrent(track);
    if (current == nullptr) {
        return;
    }
    auto* sound = audio::AudioEngine::getInstance();
    const std::string& name = current->getAnimationName();
    if (name != lastVoicedAnimation) {
        // Ends every action on the skeleton, not just the guard delay, so the new gesture needn't
        // wait for the old one's time to run out.
        skeleton->stopAllActions();
        if (stopVoiceOnNameChange) {
            sound->stopEffect(voiceId());
        }
    }
    // The running delay guards a voiced gesture against being voiced again. A gesture that has
    // played out is not voiced either: the delay may end in the frame before it hands over.
    const bool playedOut =
        !current->getLoop() && engine::reachedEnd(current->getTrackTime(), current->getDuration());
    if (skeleton->getNumberOfRunningActions() > 0 || playedOut) {
        return;
    }
    const std::string file = voicePrefix + voiceSeparator + name + ".mp3";
    // Without a file neither the name nor a guard is recorded.
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        return;
    }
    lastVoicedAnimation = name;
    // The guard lasts one run of the animation, so a looping 2 s gesture is voiced again about
    // every 2 s.
    skeleton->runAction(engine::DelayTime::create(current->getDuration()));
    sound->stopEffect(voiceId());
    voiceId() = sound->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
