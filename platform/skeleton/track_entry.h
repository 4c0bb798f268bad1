#pragma once

#include <memory>
#include <string>

namespace skeleton {

struct Animation;

// One animation played on a track: the current entry or one queued behind it.
// Owned by its track; the pointer stays valid until the entry leaves the track
// (replaced, cleared, or taken over by the entry queued behind it).
class TrackEntry {
  public:
    TrackEntry(const Animation& animation, bool loop, float delay);

    const std::string& getAnimationName() const;
    float getDuration() const;
    bool getLoop() const { return loop_; }
    // True once the track time has reached the duration (for a loop: after its first cycle).
    bool isComplete() const;
    // True when another entry is queued behind this one.
    bool hasNext() const { return next_ != nullptr; }
    // Seconds since the entry started; negative while it still waits out its delay.
    float getTrackTime() const { return trackTime_; }

    const Animation& getAnimation() const { return *animation_; }
    TrackEntry* getNext() const { return next_.get(); }
    float getDelay() const { return delay_; }
    // The time in the animation this entry shows now: wrapped for loops, held at the end otherwise.
    float getAnimationTime() const;

  private:
    friend class AnimationState;

    const Animation* animation_;
    bool loop_;
    float delay_;
    float trackTime_ = 0;
    // Track time at which the next entry takes over; set when the next one is attached.
    float switchTime_ = 0;
    std::unique_ptr<TrackEntry> next_;
};

}  // namespace skeleton
