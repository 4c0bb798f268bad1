#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_animation.h"

// Keeps a skeletal character alive between lines: whenever its watched track runs dry it queues
// a random gesture and its idle, and, where the level has a voice prefix, says the voice file of
// the gesture now playing when that file exists. Called every frame.
class IdleRefill {
  public:
    enum class Queue {
        // Gesture, "Idle", "Idle_EB", each once.
        GestureThenIdles,
        // "Idle" once, then "Idle_EB" looping.
        IdleThenLoopingIdleEB,
        // Gesture once, "Idle" once, then "Idle_EB" looping.
        GestureThenIdleThenLoopingIdleEB,
        // The gesture alone, once.
        GestureOnly
    };
    // Refill when the track is empty, or already when its current entry has nothing queued.
    enum class When { TrackEmpty, NothingQueued };

    skeleton::SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> gestures;
    // While this answers true the gesture comes from alternateGestures (the runner riding).
    std::function<bool()> useAlternate;
    std::vector<std::string> alternateGestures;
    int track = 1;
    Queue queue = Queue::GestureThenIdles;
    When when = When::TrackEmpty;

    // Gesture voices: the file is voicePrefix + voiceSeparator + the animation's name + ".mp3"
    // ("bath View_" + "_" gives "bath View__<name>.mp3"); an empty prefix means no voices.
    std::string voicePrefix;
    std::string voiceSeparator = "_";
    // A new gesture ends the guard of the last one; it also stops its voice unless told not to.
    bool stopVoiceOnNameChange = true;
    // Characters that share one voice id point here at it; otherwise animationVoiceId is used.
    unsigned int* sharedVoiceId = nullptr;

    std::string lastVoicedAnimation;
    unsigned int animationVoiceId = 0;

    void refill();

  private:
    const std::vector<std::string>& currentGestures() const;
    bool needsRefill() const;
    void queueGesture();
    void voiceCurrentGesture();
    unsigned int& voiceId() { return sharedVoiceId != nullptr ? *sharedVoiceId : animationVoiceId; }
};
