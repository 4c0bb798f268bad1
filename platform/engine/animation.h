#pragma once

#include <string>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class SpriteFrame;

// One picture of a frame animation and how long it stays, in delay units.
class AnimationFrame : public Ref {
  public:
    // Retains the sprite frame.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }
    void setSpriteFrame(SpriteFrame* spriteFrame);
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units; }
    AnimationFrame* clone() const;

  protected:
    AnimationFrame() = default;

  private:
    SpriteFrame* spriteFrame_ = nullptr;
    float delayUnits_ = 1;
};

// A list of pictures shown one after another, each for its delay units times the delay per
// unit, played `loops` times. Run on a sprite through Animate.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned loops = 1);
    ~Animation() override;

    // A frame of one delay unit showing the whole image file.
    void addSpriteFrameWithFile(const std::string& fileName);
    void addSpriteFrame(SpriteFrame* frame);

    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Negative or non-finite delays read as 0.
    void setDelayPerUnit(float seconds);
    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const;
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // When set, the sprite shows its earlier picture again when the animation stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    Animation* clone() const;

  protected:
    Animation() = default;

  private:
    std::vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
