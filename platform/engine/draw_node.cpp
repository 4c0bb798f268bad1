/*
 * Stores line segments in node space and turns them into coloured triangles at each draw. The
 * triangles are rebuilt every time, so a changed node opacity shows in segments added earlier,
 * while the node's transform is handed to the canvas with the whole batch. Segments stay until
 * they are cleared.
 */
#include "platform/engine/draw_node.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "platform/engine/render_affine.h"

namespace engine {

namespace {

// Triangles in each round end.
constexpr int kCapSteps = 12;

uint8_t toByte(float unit) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return makeAutoreleased(new (std::nothrow) DrawNode(), [defaultLineWidth](DrawNode* made) {
        return made->initWithLineWidth(defaultLineWidth);
    });
}

bool DrawNode::initWithLineWidth(float defaultLineWidth) {
    if (!Node::init()) return false;
    lineWidth_ = std::isfinite(defaultLineWidth) && defaultLineWidth > 0 ? defaultLineWidth : 0;
    return true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // A radius that is zero, negative or not finite adds no segment.
    if (!std::isfinite(radius) || radius <= 0) return;
    segments_.push_back({from, to, radius, color});
}

void DrawNode::clear() {
    segments_.clear();
}

// Appends 78 vertices a segment: 6 for the body and 36 for each of the two ends.
void DrawNode::addSegmentTriangles(const Segment& segment) {
    // The segment's alpha is scaled by the node's opacity: 0.5 at opacity 128 gives a byte of 64.
    const uint8_t alpha = toByte(segment.color.a * static_cast<float>(getOpacity()) / 255.0f);
    const render::Color color = render::vertexColor(
        toByte(segment.color.r), toByte(segment.color.g), toByte(segment.color.b), alpha);
    const auto vertex = [&color](const Vec2& p) { return render::Vertex{p.x, p.y, 0, 0, color}; };
    Vec2 along = segment.to - segment.from;
    // A segment of zero length has no direction to normalize. With a fixed one its body is flat
    // and the two half discs form a full dot.
    along = along.lengthSquared() > 0 ? along.getNormalized() : Vec2{1, 0};
    // The direction turned by a quarter and scaled to the radius: along (1, 0) with radius 3 gives
    // (0, 3).
    const Vec2 across{-along.y * segment.radius, along.x * segment.radius};
    // The body: a quad as two triangles.
    const Vec2 corners[4] = {segment.from + across, segment.from - across, segment.to - across,
                             segment.to + across};
    // The two triangles share the diagonal from corner 0 to corner 2.
    for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(vertex(corners[index]));
    // The ends: half discs turned away from the body.
    const float start = std::atan2(across.y, across.x);
    // Half a turn in 12 steps, 15 degrees each.
    const float step = std::numbers::pi_v<float> / kCapSteps;
    for (int end = 0; end < 2; ++end) {
        const Vec2 centre = end == 0 ? segment.from : segment.to;
        // For a segment pointing along +x, the first end sweeps from 90 to 270 degrees, through
        // -x, and the second from 270 to 450, through +x.
        const float first = end == 0 ? start : start + std::numbers::pi_v<float>;
        for (int i = 0; i < kCapSteps; ++i) {
            const float a = first + step * static_cast<float>(i);
            const float b = a + step;
            vertices_.push_back(vertex(centre));
            vertices_.push_back(vertex(centre + Vec2{std::cos(a), std::sin(a)} * segment.radius));
            vertices_.push_back(vertex(centre + Vec2{std::cos(b), std::sin(b)} * segment.radius));
        }
    }
}

void DrawNode::draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) {
    if (segments_.empty()) return;
    vertices_.clear();
    for (const Segment& segment : segments_) addSegmentTriangles(segment);
    canvas.drawTriangles(nullptr, vertices_, {}, toRenderAffine(nodeToCanvas));
}

}  // namespace engine
