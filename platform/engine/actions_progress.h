#pragma once

#include "platform/engine/action.h"

namespace engine {

// Moves a progress timer's percentage from one value to another. On any other node it does
// nothing.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

  private:
    float from_ = 0.0f;
    float to_ = 100.0f;
};

// Moves a progress timer's percentage from its current value to a value.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

  private:
    float to_ = 100.0f;
    float from_ = 0.0f;
};

}  // namespace engine
