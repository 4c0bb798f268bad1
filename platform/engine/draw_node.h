#pragma once

#include <vector>

#include "platform/engine/node.h"
#include "platform/render/canvas.h"

namespace engine {

// A node that draws shapes given to it in its own space; for now segments with round ends.
// What it was asked to draw stays readable, and clear() forgets it.
class DrawNode : public Node {
  public:
    struct Segment {
        Vec2 from;
        Vec2 to;
        float radius = 0;
        Color4F color;
    };

    static DrawNode* create(float defaultLineWidth = 2);

    bool initWithLineWidth(float defaultLineWidth);

    // Every point within `radius` of the line from `from` to `to`, in one colour.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    const std::vector<Segment>& getSegments() const { return segments_; }
    float getLineWidth() const { return lineWidth_; }

    void draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) override;

  protected:
    DrawNode() = default;

  private:
    void addSegmentTriangles(const Segment& segment);

    float lineWidth_ = 2;
    std::vector<Segment> segments_;
    // Kept between draws so a frame allocates nothing.
    std::vector<render::Vertex> vertices_;
};

}  // namespace engine
