#pragma once

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

// A move that adds each step's progress to wherever the target stands, so a position the target
// was given meanwhile (by game code or another move) is kept and carried along. Alone it moves
// exactly like MoveBy; next to a per-frame position change the two add up.
class StackingMoveBy : public ActionInterval {
  public:
    static StackingMoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    StackingMoveBy* clone() const override;
    StackingMoveBy* reverse() const override;

  protected:
    Vec2 delta_;

  private:
    Vec2 start_;
    Vec2 previous_;
};

// The offset is the way from where the target stands at the start to the point; alone it ends
// exactly on the point.
class StackingMoveTo : public StackingMoveBy {
  public:
    static StackingMoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    StackingMoveTo* clone() const override;
    StackingMoveTo* reverse() const override;

  private:
    Vec2 end_;
};

}  // namespace engine
