#pragma once

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

class Texture;

// A region of a texture that a sprite can show (a frame of an animation or of a sheet).
class SpriteFrame : public Ref {
  public:
    // The image file through the texture cache; rect in texels.
    static SpriteFrame* create(const std::string& fileName, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    SpriteFrame* clone() const;

  private:
    SpriteFrame() = default;

    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
