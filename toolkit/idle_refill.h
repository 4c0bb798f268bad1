#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/skeleton_animation.h"

// Keeps a skeletal character alive between lines: whenever its watched track runs dry it queues
// a random gesture and its idle, and, where the level has a voice prefix, says the voice file of
// the gesture now playing when that file exists. Called every frame.
class IdleRefill {
  public:
    // Gesture, "Idle", "Idle_EB", each once (levels 2 and 6, the model); or "Idle" once then
    // "Idle_EB" looping (level 5).
    enum class Queue { GestureThenIdles, IdleThenLoopingIdleEB };
    // Refill when the track is empty, or already when its current entry has nothing queued.
    enum class When { TrackEmpty, NothingQueued };

    skeleton::SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> gestures;
    int track = 1;
    Queue queue = Queue::GestureThenIdles;
    When when = When::TrackEmpty;
    // Empty: no gesture voices. Level 2's is "bath View_", giving "bath View__<name>.mp3".
    std::string voicePrefix;

    std::string lastVoicedAnimation;
    unsigned int animationVoiceId = 0;

    void refill();

  private:
    bool needsRefill() const;
    void queueGesture();
    void voiceCurrentGesture();
};
