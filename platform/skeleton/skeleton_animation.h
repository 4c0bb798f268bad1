#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/node.h"
#include "platform/render/canvas.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/slot.h"
#include "platform/skeleton/track_entry.h"

namespace engine {
class Texture;
}

namespace skeleton {

// A skeleton as a scene node: loads "x.json" with its atlas, plays animations on tracks and
// draws the current pose. A missing or malformed file gives a placeholder that answers any
// animation name (with kPlaceholderDuration) and any slot name, and draws a tinted box.
class SkeletonAnimation : public engine::Node {
  public:
    static constexpr float kPlaceholderDuration = 1.0f;
    static constexpr float kPlaceholderWidth = 100.0f;
    static constexpr float kPlaceholderHeight = 200.0f;

    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas,
                                                 float scale = 1);
    ~SkeletonAnimation() override;

    // Tracks run from 0 to kMaxTracks - 1. Null (logged once per name) when the skeleton has no
    // such animation or the track is out of range; the track is then left as it was.
    static constexpr int kMaxTracks = 16;
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    TrackEntry* getCurrent(int track = 0) const;

    // Duration of the first animation with that name; 0 when there is none.
    float findAnimation(const std::string& name) const;
    // All animations with their durations, in file order.
    std::vector<std::pair<std::string, float>> getAnimations() const;
    Slot* findSlot(const std::string& name);
    // Every slot in setup order.
    const std::vector<Slot*>& getSlots() const { return slots_; }

    bool isPlaceholder() const { return placeholder_; }
    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    AnimationState& getState() { return state_; }

    // Box of the current pose's visible attachments in the parent's space.
    engine::Rect getBoundingBox() const override;
    void update(float delta) override;
    void draw(render::Canvas& canvas, const engine::AffineTransform& nodeToCanvas) override;

    bool initWithFiles(const std::string& json, const std::string& atlas, float scale);

  protected:
    SkeletonAnimation();

  private:
    const Animation* animationFor(const std::string& name) const;
    bool trackInRange(int track) const;
    // Once per skeleton node, so that each node's log tells what it was asked for.
    void logNameOnce(const std::string& line) const;
    // Box of the pose in the node's own space.
    engine::Rect localBounds() const;
    void drawPlaceholder(render::Canvas& canvas, const engine::AffineTransform& nodeToCanvas);

    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
    std::vector<Slot*> slots_;
    std::vector<engine::Texture*> pages_;  // from acquirePageTexture
    std::vector<bool> pageNearest_;
    bool placeholder_ = false;
    float scale_ = 1;
    std::string fileName_;
    std::unique_ptr<render::Image> placeholderImage_;
    // Kept between draws so that drawing does not allocate.
    std::vector<float> scratchPositions_;
    std::vector<render::Vertex> scratchVertices_;
    std::vector<uint32_t> scratchIndices_;
    // Placeholder-only: animations and slots made up on first request.
    mutable std::vector<std::unique_ptr<Animation>> madeUpAnimations_;
    std::vector<std::unique_ptr<SlotData>> madeUpSlotData_;
    std::vector<std::unique_ptr<Slot>> madeUpSlots_;
    mutable std::set<std::string> missingNamesLogged_;
};

// Whether a track plays nothing: no entry, or a complete non-looping entry with nothing queued
// behind it. Refills that wait for "the track is empty" use this.
bool isTrackEmpty(const SkeletonAnimation& skeleton, int track);

}  // namespace skeleton
