#pragma once

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

// Moves the target by an offset from where it stands when the action starts.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    Vec2 delta_;
    Vec2 start_;
};

// Moves the target to a point; it ends exactly on the point.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

  private:
    Vec2 end_;
};

// Hops the target along an offset in `jumps` parabolic jumps of the given height.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  protected:
    Vec2 start_;
    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

// Hops the target to a point.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

  private:
    Vec2 end_;
};

// A cubic curve: two control points and an end point.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Moves the target along a cubic curve whose points are offsets from its start.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

  protected:
    Vec2 pointAt(float t) const;

    BezierConfig config_;
    Vec2 start_;
};

// Moves the target along a cubic curve given in the parent's space; it ends on the end point.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

  private:
    BezierConfig absolute_;
};

}  // namespace engine
