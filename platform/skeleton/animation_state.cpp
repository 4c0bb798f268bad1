/*
 * Plays queued animations on numbered tracks and poses a skeleton from them. Each track owns its
 * current entry, which owns its successor through next_, so a queue is a linked chain.
 * addAnimation and update call armSwitch to fix the track time at which the current entry hands
 * over, and update moves along the chain once that time is reached. apply reads the times that
 * update left and changes none of them.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/skeleton/skeleton.h"

namespace skeleton {

std::unique_ptr<TrackEntry>& AnimationState::slotFor(int track) {
    assert(track >= 0);
    size_t index = static_cast<size_t>(track);
    if (index >= tracks_.size()) {
        tracks_.resize(index + 1);
    }
    return tracks_[index];
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    std::unique_ptr<TrackEntry>& current = slotFor(track);
    current = std::make_unique<TrackEntry>(animation, loop, 0.0f);
    return current.get();
}

TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop,
                                         float delay) {
    std::unique_ptr<TrackEntry>& current = slotFor(track);
    auto entry = std::make_unique<TrackEntry>(animation, loop, std::max(delay, 0.0f));
    TrackEntry* added = entry.get();
    if (!current) {
        // A negative track time counts the delay down; apply skips the entry until the time
        // reaches zero.
        entry->trackTime_ = -entry->delay_;
        current = std::move(entry);
        return added;
    }
    TrackEntry* last = current.get();
    while (last->next_) {
        last = last->next_.get();
    }
    last->next_ = std::move(entry);
    // Only the current entry's switch time is armed here; an entry deeper in the queue gets its
    // own when update makes it current.
    if (last == current.get()) {
        armSwitch(*last, false);
    }
    return added;
}

void AnimationState::armSwitch(TrackEntry& current, bool justStarted) {
    if (!current.next_) {
        return;
    }
    float duration = current.getDuration();
    float time = std::max(current.trackTime_, 0.0f);
    float end = duration;
    if (!justStarted) {
        // With a duration of 2 and a track time of 4.5, floor(2.25) + 1 gives 3 cycles, so the
        // switch falls at 6 plus the delay. The duration test avoids dividing by zero.
        if (current.loop_) {
            // Queued behind a loop: at the end of the cycle in progress.
            end = duration > 0 ? duration * (std::floor(time / duration) + 1) : time;
        } else {
            // Behind an entry that already ended and holds its last frame: from now.
            end = std::max(duration, time);
        }
    }
    current.switchTime_ = end + current.next_->delay_;
}

void AnimationState::clearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) {
        tracks_[static_cast<size_t>(track)].reset();
    }
}

void AnimationState::clearTracks() {
    tracks_.clear();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::update(float delta) {
    if (!std::isfinite(delta) || delta < 0) {
        delta = 0;
    }
    for (std::unique_ptr<TrackEntry>& current : tracks_) {
        if (!current) {
            continue;
        }
        current->trackTime_ += delta;
        // A long step may run through several queued entries; each is taken over once.
        while (current->next_ && current->trackTime_ >= current->switchTime_) {
            // The overshoot goes to the next entry: at track time 2.3 with a switch at 2.0, it
            // starts at 0.3.
            float carry = current->trackTime_ - current->switchTime_;
            std::unique_ptr<TrackEntry> next = std::move(current->next_);
            // This destroys the old entry, so pointers to it handed out earlier become invalid.
            current = std::move(next);
            current->trackTime_ = carry;
            armSwitch(*current, true);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setBonesToSetupPose();
    for (const std::unique_ptr<TrackEntry>& current : tracks_) {
        if (current && current->trackTime_ >= 0) {
            applyAnimation(current->getAnimation(), current->getAnimationTime(), skeleton);
        }
    }
}

}  // namespace skeleton
