/*
 * Draws the part of a sprite that a percentage uncovers. The setters clamp and store; draw asks
 * getVisibleFraction for the shown box, then turns it into a source rectangle in texels and a
 * transform that places that piece in the node. The sprite serves as a source of texture,
 * rectangle, flips and blending, while size, colour and opacity are the node's own, copied when
 * the sprite is set.
 */
#include "platform/engine/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/engine/render_affine.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/render/canvas.h"

namespace engine {
namespace {

float clamp01(float value) {
    // std::clamp would let NaN through, so non-finite values are sorted out first; infinity
    // becomes 0 as well, not 1.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return makeAutoreleased(new (std::nothrow) ProgressTimer(),
                            [&](ProgressTimer* made) { return made->initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer() {
    // Gives back the reference that setSprite took.
    if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)};
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Setting the same sprite again copies nothing, so a size, colour or opacity changed on it
    // since is not picked up this way.
    if (sprite == sprite_) return;
    assignRetained(sprite_, sprite);
    if (sprite_) {
        setContentSize(sprite_->getContentSize());
        setColor(sprite_->getColor());
        setOpacity(sprite_->getOpacity());
    } else {
        setContentSize(Size::ZERO);
    }
}

Rect ProgressTimer::getVisibleFraction() const {
    const float alpha = percentage_ / 100.0f;
    // Per axis, the shown share is 1 where the rate is 0 and the percentage where it is 1,
    // centred on the midpoint and then pushed back inside the box.
    auto axis = [alpha](float mid, float rate, float& low, float& high) {
        // With rate 1 and 25 percent, half is 0.125, so a midpoint of 0.5 shows 0.375 to 0.625.
        const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
        low = mid - half;
        high = mid + half;
        // Shifting both ends keeps the length: a midpoint of 0 at 25 percent gives -0.125 to
        // 0.125, which becomes 0 to 0.25, a bar growing from the left or bottom edge.
        if (low < 0) {
            high -= low;
            low = 0;
        }
        if (high > 1) {
            low -= high - 1;
            high = 1;
        }
        // The share is at most 1, so only rounding in the shift above can leave low under 0.
        low = std::max(low, 0.0f);
    };
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    axis(midpoint_.x, barChangeRate_.x, minX, maxX);
    axis(midpoint_.y, barChangeRate_.y, minY, maxY);
    return {minX, minY, maxX - minX, maxY - minY};
}

void ProgressTimer::draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const Rect fraction = getVisibleFraction();
    const Rect texels = sprite_->getTextureRect();
    const Size size = getContentSize();
    // An empty texel rectangle must stop here because its sides are divisors below. The negated
    // comparisons also turn away a NaN size.
    if (fraction.isEmpty() || texels.isEmpty() || !(size.width > 0) || !(size.height > 0)) return;

    // Fractions are y-up in the node; texels count from the top row, and a flip mirrors them.
    const float u0 = sprite_->isFlippedX() ? 1.0f - fraction.getMaxX() : fraction.getMinX();
    // For a bar showing the bottom quarter, y from 0 to 0.25, this gives 0.75 unflipped, the last
    // quarter of the texel rows, and 0 when flipped.
    const float v0 = sprite_->isFlippedY() ? fraction.getMinY() : 1.0f - fraction.getMaxY();
    render::TexturedQuad quad;
    quad.source = {
        texels.getMinX() + u0 * texels.size.width, texels.getMinY() + v0 * texels.size.height,
        fraction.size.width * texels.size.width, fraction.size.height * texels.size.height};
    quad.flipX = sprite_->isFlippedX();
    quad.flipY = sprite_->isFlippedY();
    // Scales texels to node units and moves the piece to its place in the box. A 100-texel sprite
    // in a node 200 wide has scale 2, so a 25-texel piece covers 50 units.
    const render::Affine local{size.width / texels.size.width,
                               0,
                               0,
                               size.height / texels.size.height,
                               fraction.getMinX() * size.width,
                               fraction.getMinY() * size.height};
    quad.transform = render::concat(local, toRenderAffine(nodeToCanvas));
    const Color3B& color = getColor();
    quad.color = render::vertexColor(color.r, color.g, color.b, getOpacity());
    quad.state.blend = sprite_->getBlendFunc();
    quad.state.sampling = sprite_->getTexture()->getSampling();
    canvas.drawTexturedQuad(sprite_->getTexture()->getImage(), quad);
}

}  // namespace engine
