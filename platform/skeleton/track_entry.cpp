/*
 * Works out how far a track entry has played from its track time. The animation is held by
 * pointer, so it must outlive the entry.
 */
#include "platform/skeleton/track_entry.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/animation.h"

namespace skeleton {

TrackEntry::TrackEntry(const Animation& animation, bool loop, float delay)
    : animation_(&animation), loop_(loop), delay_(delay) {}

const std::string& TrackEntry::getAnimationName() const {
    return animation_->name;
}

float TrackEntry::getDuration() const {
    return animation_->duration;
}

bool TrackEntry::isComplete() const {
    return trackTime_ >= animation_->duration;
}

float TrackEntry::getAnimationTime() const {
    float time = std::max(trackTime_, 0.0f);
    float duration = animation_->duration;
    // A zero duration would make fmod return NaN, so such a loop holds at 0. At 2.5 s, a 2 s loop
    // shows 0.5.
    if (loop_ && duration > 0) {
        return std::fmod(time, duration);
    }
    return std::min(time, duration);
}

}  // namespace skeleton
