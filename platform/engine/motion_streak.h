#pragma once

#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/render/canvas.h"

namespace engine {

class Texture;

// A fading ribbon that follows the node as it moves: every frame the node's position (in its
// parent's space) is added when it lies at least the minimum segment from the last point, and
// points older than the fade time drop off. Drawn in the parent's space as a triangle strip.
class MotionStreak : public Node {
  public:
    struct Point {
        Vec2 position;
        float age = 0;  // seconds since the point was added
    };

    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    ~MotionStreak() override;

    bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                      const std::string& textureFile);

    // Forgets every point: the next frame starts a new ribbon where the node stands.
    void reset();
    const std::vector<Point>& getPoints() const { return points_; }
    float getFade() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    Texture* getTexture() const { return texture_; }

    void update(float dt) override;
    void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) override;

  protected:
    MotionStreak() = default;

  private:
    float fade_ = 0;
    float minSegment_ = 0;
    float stroke_ = 0;
    Texture* texture_ = nullptr;
    std::vector<Point> points_;
    // Kept between draws so a frame allocates nothing.
    std::vector<render::Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
