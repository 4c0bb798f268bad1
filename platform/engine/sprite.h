#pragma once

#include <string>

#include "platform/engine/node.h"
#include "platform/render/blend.h"

namespace engine {

class GLProgram;
class GLProgramState;
class SpriteFrame;
class Texture;

using BlendFunc = render::BlendFunc;

// A node that shows (a region of) a texture. Its content size is the region's size; changing the
// image changes the size. A sprite made with no image has no size, so no hit test finds it.
// Flipping mirrors only the sprite's own image. Textures are drawn premultiplied with the blend
// function (default: one, one minus source alpha), through the program when one is set.
class Sprite : public Node {
  public:
    static Sprite* create();
    // A file that cannot be found or decoded shows the placeholder (and is reported once).
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr when the cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole image of the file; the content size follows it.
    void setTexture(const std::string& fileName);
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // The name of the shown image file ("" without a texture).
    const std::string& getFileName() const;

    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new autoreleased frame of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // A program state of its own for the program (nullptr: the standard textured drawing).
    void setGLProgram(GLProgram* program);
    void setProgram(GLProgram* program) { setGLProgram(program); }
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_; }

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    // Runs whenever colour or opacity change; subclasses refresh derived drawing state here.
    virtual void updateColor();

    void draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) override;

  protected:
    Sprite() = default;

  private:
    Texture* texture_ = nullptr;
    Rect textureRect_;
    bool rectRotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_ = render::kPremultipliedAlpha;
    GLProgramState* programState_ = nullptr;
};

}  // namespace engine
