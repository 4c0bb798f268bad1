/*
 * Makes immutable descriptions of texture regions. Each factory, and clone, ends in the
 * five-argument createWithTexture, which fills the fields and takes the reference that the
 * destructor gives back.
 */
#include "platform/engine/sprite_frame.h"

#include "platform/engine/director.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(fileName), rect);
}

// Without trimming data the frame counts as unrotated and untrimmed, its original size equal to
// the region's.
SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    assignRetained(frame->texture_, texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return autoreleased(frame);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// The copy shares the texture rather than duplicating pixels, and holds its own reference to it.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
