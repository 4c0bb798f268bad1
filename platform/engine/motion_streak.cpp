/*
 * Draws a fading ribbon behind a moving node. On each update the recorded positions age, expired
 * ones are dropped and the current one may be added; visit turns what remains into a strip of
 * triangles. points_ runs from oldest to newest, and both the trimming and the drawing rely on
 * that order.
 */
#include "platform/engine/motion_streak.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/engine/director.h"
#include "platform/engine/render_affine.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/canvas.h"

namespace engine {
namespace {

// Bounds the ribbon whatever the fade and frame rate: older points go first.
constexpr std::size_t kMaxPoints = 4096;

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return makeAutoreleased(new (std::nothrow) MotionStreak(), [&](MotionStreak* made) {
        return made->initWithFade(fade, minSegment, stroke, color, textureFile);
    });
}

MotionStreak::~MotionStreak() {
    if (texture_) texture_->release();
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile) {
    if (!Node::init()) return false;
    // NaN, infinite and negative values become 0. With fade_ at 0, points expire at the next
    // update and visit draws no ribbon.
    fade_ = std::isfinite(fade) && fade > 0 ? fade : 0;
    minSegment_ = std::isfinite(minSegment) && minSegment > 0 ? minSegment : 0;
    stroke_ = std::isfinite(stroke) && stroke > 0 ? stroke : 0;
    setColor(color);
    setAnchorPoint(Vec2::ZERO);
    if (!textureFile.empty()) {
        assignRetained(texture_, Director::getInstance()->getTextureCache()->addImage(textureFile));
    }
    scheduleUpdate();
    return true;
}

// Without points the next update starts afresh at the node's position, so a jump leaves no ribbon
// across the gap.
void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::update(float dt) {
    for (Point& point : points_) point.age += dt;
    std::erase_if(points_, [this](const Point& point) { return point.age >= fade_; });
    const Vec2& here = getPosition();
    // With minSegment_ at 0 the distance test passes even at rest; the inequality keeps a still
    // node from adding a duplicate each frame.
    if (points_.empty() || (points_.back().position != here &&
                            points_.back().position.distance(here) >= minSegment_)) {
        points_.push_back({here, 0});
    }
    if (points_.size() > kMaxPoints) {
        points_.erase(points_.begin(),
                      points_.begin() + static_cast<std::ptrdiff_t>(points_.size() - kMaxPoints));
    }
}

void MotionStreak::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    if (!isVisible()) return;
    if (points_.size() >= 2 && stroke_ > 0 && fade_ > 0) {
        vertices_.clear();
        const Color3B& color = getColor();
        const float half = stroke_ / 2;
        const auto count = points_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The ribbon's width lies across the direction of travel at each point.
            const Vec2 before = points_[i == 0 ? 0 : i - 1].position;
            const Vec2 after = points_[i + 1 < count ? i + 1 : i].position;
            Vec2 along = after - before;
            // Coinciding neighbours give no direction, so a fixed one avoids normalising a zero
            // vector.
            along = along.lengthSquared() > 0 ? along.getNormalized() : Vec2{1, 0};
            const Vec2 across{-along.y * half, along.x * half};
            // Age 0.25 with a fade of 1 leaves life 0.75: at opacity 255 that is 191.25, stored as
            // 191.
            const float life = 1.0f - points_[i].age / fade_;
            const auto alpha = static_cast<uint8_t>(
                std::clamp(life, 0.0f, 1.0f) * static_cast<float>(getOpacity()) + 0.5f);
            const render::Color vertexColor = render::vertexColor(color.r, color.g, color.b, alpha);
            // Runs from 0 at the oldest point to 1 at the newest; count is at least 2 here, so the
            // divisor is not zero.
            const float v = static_cast<float>(i) / static_cast<float>(count - 1);
            const Vec2 left = points_[i].position + across;
            const Vec2 right = points_[i].position - across;
            vertices_.push_back({left.x, left.y, 0, v, vertexColor});
            vertices_.push_back({right.x, right.y, 1, v, vertexColor});
        }
        indices_.clear();
        // Point i owns vertices 2i and 2i + 1, so each gap becomes two triangles: the first gap
        // uses 0, 1, 2 and 1, 3, 2.
        for (uint32_t i = 0; i + 1 < count; ++i) {
            const uint32_t k = i * 2;
            for (uint32_t index : {k, k + 1, k + 2, k + 1, k + 3, k + 2}) indices_.push_back(index);
        }
        render::DrawState state;
        state.blend = render::kPremultipliedAlpha;
        if (texture_) state.sampling = texture_->getSampling();
        // Points hold positions in the parent's space, so the ribbon takes the parent's transform;
        // the children below take the node's own as well.
        canvas.drawTriangles(texture_ ? &texture_->getImage() : nullptr, vertices_, indices_,
                             toRenderAffine(parentToCanvas), state);
    }
    visitChildren(canvas, AffineTransformConcat(getNodeToParentTransform(), parentToCanvas));
}

}  // namespace engine
