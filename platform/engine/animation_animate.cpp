/*
 * Plays a frame animation on a sprite. Initialising turns the frames' delays into start points
 * between 0 and 1 within a loop. Each update maps the progress to a place in the current loop and
 * sets a picture only when a new frame is due. The last frame and loop are remembered between
 * updates and reset on start. If the animation asks for it, the earlier picture is kept at the
 * start and put back in stop().
 */
#include "platform/engine/animation_animate.h"

#include <cmath>
#include <new>

#include "platform/engine/animation.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return makeAutoreleased(new (std::nothrow) Animate(),
                            [&](Animate* made) { return made->initWithAnimation(animation); });
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

// Split times are worked out once here and update() indexes them by frame, so frames have to be
// added before this call.
bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    const double loops = animation->getLoops();
    if (!initWithDuration(static_cast<float>(animation->getDuration() * loops))) return false;
    assignRetained(animation_, animation);
    const float totalUnits = animation->getTotalDelayUnits();
    float accumulated = 0;
    splitTimes_.clear();
    for (const AnimationFrame* frame : animation->getFrames()) {
        // Units of 1, 2 and 1 give 0, 0.25 and 0.75. With no units at all, each frame starts at 0
        // and the first update goes straight to the last one.
        splitTimes_.push_back(totalUnits > 0 ? accumulated / totalUnits : 0.0f);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
    executedLoops_ = 0;
    SpriteFrame* original = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target);
        sprite && animation_->getRestoreOriginalFrame()) {
        original = sprite->getSpriteFrame();
    }
    // Assigned even when null, so a picture kept from an earlier run is not put back by this one.
    assignRetained(originalFrame_, original);
}

void Animate::stop() {
    // The picture goes back before the base stop, while getTarget() still gives the sprite.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const std::vector<AnimationFrame*>& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    float inLoop = t;
    // Within each loop the frames start over; the very end shows the last frame.
    const unsigned loops = animation_->getLoops();
    if (t < 1.0f && loops > 1) {
        // With 3 loops, t 0.5 scales to 1.5: one loop is done and the second is half over.
        const double scaled = static_cast<double>(t) * loops;
        const auto loop = static_cast<unsigned>(std::floor(scaled));
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            currentFrame_ = -1;
        }
        inLoop = static_cast<float>(scaled - std::floor(scaled));
    }
    int next = currentFrame_ + 1;
    int shown = currentFrame_;
    // Passes over the frames whose start has come but sets only the last of them, so a long step
    // skips pictures. Within a loop the search only goes forward, so a smaller t keeps the current
    // picture.
    while (next < static_cast<int>(frames.size()) &&
           splitTimes_[static_cast<std::size_t>(next)] <= inLoop) {
        shown = next;
        ++next;
    }
    if (shown != currentFrame_ && shown >= 0) {
        currentFrame_ = shown;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(shown)]->getSpriteFrame());
    }
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    Animation* reversed = Animation::create();
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) {
        reversed->addSpriteFrame((*it)->getSpriteFrame());
    }
    // addSpriteFrame() gives each frame one unit, so a second pass in the same order carries the
    // delays over: 1, 2, 3 become 3, 2, 1.
    std::size_t i = 0;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend();
         ++it, ++i) {
        reversed->getFrames()[i]->setDelayUnits((*it)->getDelayUnits());
    }
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
