#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;

// Sprite frames by name. Holds one reference to each; "unused" frames are the ones only the
// cache holds.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    ~SpriteFrameCache();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFrameInCache(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
