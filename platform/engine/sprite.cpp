/*
 * Builds textured nodes, changes what they show and draws them. The factories run one of the init
 * overloads and return an autoreleased node; the texture inits funnel into the three-argument one.
 * Every change of region ends in the three-argument setTextureRect, which keeps region, rotation
 * flag and content size in step. At draw time that state, with colour, blend function and optional
 * program state, becomes one quad. The sprite holds references to its texture and program state
 * until they are replaced or it is destroyed.
 */
#include "platform/engine/sprite.h"

#include "platform/engine/director.h"
#include "platform/engine/gl_program.h"
#include "platform/engine/render_affine.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/canvas.h"

namespace engine {

namespace {

Texture* textureForFile(const std::string& fileName) {
    return Director::getInstance()->getTextureCache()->addImage(fileName);
}

// getFileName returns a reference, so its answer for a sprite without a texture has to be an
// object that outlives the call.
const std::string kNoFile;

}  // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    return autoreleased(s);
}

Sprite* Sprite::create(const std::string& fileName) {
    auto* s = new Sprite();
    s->initWithFile(fileName);
    return autoreleased(s);
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    auto* s = new Sprite();
    s->initWithTexture(textureForFile(fileName), rect);
    return autoreleased(s);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->initWithTexture(texture);
    return autoreleased(s);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect, rotated);
    return autoreleased(s);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    s->initWithSpriteFrame(frame);
    return autoreleased(s);
}

// An unknown name gives nullptr here, whereas createWithSpriteFrame with a null frame still
// returns a sprite, one without an image.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (programState_) programState_->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    return initWithTexture(textureForFile(fileName));
}

// A null texture is accepted: the region becomes zero and draw returns early.
bool Sprite::initWithTexture(Texture* texture) {
    Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    // The qualified call runs this class's init even when a subclass overrides init, so an
    // override cannot be entered halfway through this set-up.
    Sprite::init();
    assignRetained(texture_, texture);
    setTextureRect(rect, rotated, rect.size);
    // Virtual, so a subclass's override already runs during initialisation, after texture and
    // region are in place.
    updateColor();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return Sprite::init();
    bool ok = initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    // The init above sized the node by the region; this second step sizes it by the frame's
    // original size. A 30x20 region cut from a 40x40 original ends with a content size of 40x40.
    setSpriteFrame(frame);
    return ok;
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(textureForFile(fileName));
}

void Sprite::setTexture(Texture* texture) {
    assignRetained(texture_, texture);
    // The old region belonged to the previous image, so it is replaced by the whole new one, and
    // the rotation flag is cleared.
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

const std::string& Sprite::getFileName() const {
    return texture_ ? texture_->getFileName() : kNoFile;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    textureRect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame leaves the current image showing. The overload taking a name relies on this
    // when the cache has no such frame.
    if (!frame) return;
    if (frame->getTexture() != texture_) assignRetained(texture_, frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(texture_, textureRect_, rectRotated_, Vec2::ZERO,
                                          getContentSize());
}

// Compares texture and region, not rotation or original size, so a separately made frame of the
// same region also counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == textureRect_;
}

void Sprite::setGLProgram(GLProgram* program) {
    // Each call makes a fresh state, so uniform values set on the previous state do not carry
    // over. A null program clears the state.
    GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
    setGLProgramState(state);
}

void Sprite::setGLProgramState(GLProgramState* state) {
    assignRetained(programState_, state);
}

void Sprite::setOpacity(uint8_t opacity) {
    // The base class stores the value first, so that updateColor overrides read the new one.
    Node::setOpacity(opacity);
    updateColor();
}

void Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    updateColor();
}

// Nothing to refresh here, because draw reads colour and opacity anew each time.
void Sprite::updateColor() {}

void Sprite::draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) {
    // The empty-region test also protects the divisions by the region's width and height below.
    if (!texture_ || textureRect_.isEmpty()) return;
    render::TexturedQuad quad;
    quad.source = {textureRect_.origin.x, textureRect_.origin.y, textureRect_.size.width,
                   textureRect_.size.height};
    quad.rotated = rectRotated_;
    quad.flipX = flippedX_;
    quad.flipY = flippedY_;
    // The region fills the content box.
    const Size& content = getContentSize();
    // The content size can be set apart from the region: a 50x20 region in a 100x60 content box
    // gives sx = 2 and sy = 3. The scale comes first in the concatenation, so it acts in the
    // node's own space.
    float sx = content.width / textureRect_.size.width;
    float sy = content.height / textureRect_.size.height;
    AffineTransform local =
        AffineTransformConcat(AffineTransformMake(sx, 0, 0, sy, 0, 0), nodeToCanvas);
    quad.transform = toRenderAffine(local);
    const Color3B& color = getColor();
    quad.color = render::vertexColor(color.r, color.g, color.b, getOpacity());
    quad.state.blend = blendFunc_;
    quad.state.sampling = texture_->getSampling();
    // Declared outside the branch because the quad keeps a pointer to it, which must stay valid
    // until the canvas call below.
    render::Uniforms uniforms;
    if (programState_ && programState_->getGLProgram()) {
        uniforms = programState_->uniformsForDraw();
        quad.state.program = &programState_->getGLProgram()->getFragmentProgram();
        quad.state.uniforms = &uniforms;
    }
    // getImage waits if the pixels are still decoding, so the first draw of a new texture can
    // block.
    canvas.drawTexturedQuad(texture_->getImage(), quad);
}

}  // namespace engine
