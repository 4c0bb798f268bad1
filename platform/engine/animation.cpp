/*
 * Holds the data of a frame animation: an ordered list of pictures with their lengths, a delay per
 * unit and a loop count. It shows nothing itself. New objects are handed out autoreleased. An
 * animation holds one reference on each of its frames, taken when the frame is added and dropped
 * in the destructor.
 */
#include "platform/engine/animation.h"

#include <cmath>
#include <new>

#include "platform/engine/director.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    auto* frame = new (std::nothrow) AnimationFrame();
    if (!frame) return nullptr;
    frame->setSpriteFrame(spriteFrame);
    frame->setDelayUnits(delayUnits);
    return autoreleased(frame);
}

AnimationFrame::~AnimationFrame() {
    if (spriteFrame_) spriteFrame_->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* spriteFrame) {
    assignRetained(spriteFrame_, spriteFrame);
}

AnimationFrame* AnimationFrame::clone() const {
    return create(spriteFrame_, delayUnits_);
}

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    if (animation) animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    // Null pictures are skipped, so the animation can have fewer frames than the vector has
    // entries.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (AnimationFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(fileName);
    if (!texture) return;
    const Size size = texture->getContentSize();
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    AnimationFrame* animationFrame = AnimationFrame::create(frame, 1);
    // create() returns an autoreleased object, so without this reference frames_ would point to a
    // freed frame once the pool drains.
    animationFrame->retain();
    frames_.push_back(animationFrame);
}

void Animation::setDelayPerUnit(float seconds) {
    // Infinity passes the test against 0, so it needs the separate finite check.
    delayPerUnit_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

float Animation::getTotalDelayUnits() const {
    float units = 0;
    for (const AnimationFrame* frame : frames_) units += frame->getDelayUnits();
    return units;
}

float Animation::getDuration() const {
    // Units of 1, 2 and 1 at 0.1 s per unit give 0.4 s. Loops are left out here; Animate
    // multiplies by them.
    return getTotalDelayUnits() * delayPerUnit_;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    if (!copy) return nullptr;
    for (const AnimationFrame* frame : frames_) {
        // Each frame is copied, so a delay changed in the copy leaves this animation alone. The
        // pictures themselves are shared.
        AnimationFrame* frameCopy = frame->clone();
        frameCopy->retain();
        copy->frames_.push_back(frameCopy);
    }
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace engine
