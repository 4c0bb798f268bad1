#pragma once

#include <memory>
#include <vector>

#include "platform/skeleton/animation.h"
#include "platform/skeleton/track_entry.h"

namespace skeleton {

class Skeleton;

// Tracks of entries, indexed from 0. Each track plays its current entry; queued entries take
// over when the one before ends (behind a loop: at the end of the cycle in progress).
// A non-looping entry that has ended stays current and holds its last frame.
class AnimationState {
  public:
    // Replaces the track's current entry and everything queued on it.
    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
    // Queues behind the track's last entry; `delay` seconds after that one ends. On an empty
    // track the entry becomes current at once and waits out its delay there.
    TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }

    void update(float delta);
    // Poses the skeleton from the setup pose with every track, in track order.
    void apply(Skeleton& skeleton) const;

  private:
    std::unique_ptr<TrackEntry>& slotFor(int track);
    // Sets when the entry queued behind `current` takes over. An entry that just took over
    // hands on after one full play; one already playing, at the end of its cycle in progress.
    static void armSwitch(TrackEntry& current, bool justStarted);

    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

// Writes the animation's values at `time` into the skeleton.
void applyAnimation(const Animation& animation, float time, Skeleton& skeleton);

}  // namespace skeleton
