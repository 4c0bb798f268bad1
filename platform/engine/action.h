#pragma once

#include "platform/engine/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps it once per frame until it
// is done, then calls stop(). Game code derives from ActionInterval for its own timed actions.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override = default;

    // A fresh action with the same parameters and no running state.
    virtual Action* clone() const = 0;
    // The action that undoes this one, or nullptr when there is none (absolute "to" actions).
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    // Overrides must call the base first: it records the target.
    virtual void startWithTarget(Node* target);
    // Runs at the natural end, on stop-all and when the target goes away. Overrides must call the
    // base last: it forgets the target, which is how composites notice a stop from inside a step.
    virtual void stop();
    // dt is the frame time in seconds.
    virtual void step(float dt) = 0;
    // t is the progress, 0 at the start and exactly 1 at the end; eases may pass values outside.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;

  private:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action that takes a known time (possibly 0 s).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return static_cast<float>(duration_); }
    void setDuration(float duration);
    // The same duration at double precision: repeats with 2^32-1 runs need it.
    double getExactDuration() const { return duration_; }

    // Sets the state the action has `time` seconds after its start. Composites drive their
    // members through this so that long repeats keep full precision; time may lie outside
    // [0, duration] under an ease. The default maps it onto update().
    virtual void updateTime(double time);

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

  protected:
    FiniteTimeAction() = default;
    void setExactDuration(double duration);

  private:
    double duration_ = 0.0;
};

// A timed action: progress is elapsed time over duration. Start values are read when the action
// is run; the first step already counts its frame's time, so a 0 s action (and one shorter than
// the frame) reaches its end on its first step, and until that step the node runs it. The last
// step lands exactly on update(1), whatever the rounding of the summed frame times.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);

    float getElapsed() const { return static_cast<float>(elapsed_); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

  protected:
    ActionInterval() = default;

  private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

// An action that happens at once: its single step applies update(1).
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void updateTime(double time) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

  protected:
    ActionInstant() = default;

  private:
    bool done_ = false;
};

// True when `time` has reached `duration`, allowing for the rounding of summed float frame times.
bool reachedEnd(double time, double duration);
// True when `time` is `duration` up to that rounding.
bool isAtEnd(double time, double duration);

}  // namespace engine
