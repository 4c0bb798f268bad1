#pragma once

#include <vector>

#include "platform/engine/action.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays a frame animation on a sprite: the sprite shows each frame from its start time on, for
// all loops of the animation; at the end it shows the last frame (or its earlier picture when
// the animation restores it). On a node that is not a sprite it only takes time.
class Animate : public ActionInterval {
  public:
    // Retains the animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    // The index of the frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

  protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

  private:
    Animation* animation_ = nullptr;
    // Start time of each frame as a fraction of one loop.
    std::vector<float> splitTimes_;
    int currentFrame_ = -1;
    unsigned executedLoops_ = 0;
    SpriteFrame* originalFrame_ = nullptr;
};

}  // namespace engine
