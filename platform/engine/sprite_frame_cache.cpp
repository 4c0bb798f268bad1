/*
 * Keeps a process-wide table of named frames. Adding takes a reference, each removal path gives it
 * back, and lookups return borrowed pointers that a caller must retain to keep past a removal.
 */
#include "platform/engine/sprite_frame_cache.h"

#include "platform/engine/sprite_frame.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Indexing creates a null slot for a new name; for a known name the new frame replaces the
    // old. Null frames are skipped before a slot appears.
    if (frame) assignRetained(frames_[name], frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

bool SpriteFrameCache::isSpriteFrameInCache(const std::string& name) const {
    return frames_.contains(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    SpriteFrame* frame = found->second;
    frames_.erase(found);
    frame->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Emptying the member before releasing keeps entries for destroyed frames out of the table.
    auto frames = std::move(frames_);
    frames_.clear();
    for (auto& [name, frame] : frames) frame->release();
}

}  // namespace engine
