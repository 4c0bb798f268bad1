/*
 * Declares the easing actions as a small hierarchy over ActionInterval. ActionEase owns the
 * wrapped action and forwards start, stop and update to it, asking the virtual ease for the curved
 * progress. EaseRateAction and EaseElastic add one stored number that the curve reads. The
 * concrete classes are stamped out by macros and are built through their static create.
 */
#pragma once

#include "platform/engine/action.h"

namespace engine {

// Wraps an interval action and bends its progress through a curve. It lasts as long as the
// wrapped action; a 0 s ease finishes on its first step like any other 0 s action.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Lends the pointer without an extra reference. It is null until initWithAction has succeeded.
    ActionInterval* getInnerAction() const { return inner_; }

    ActionEase* clone() const override = 0;
    // Gives nullptr when the wrapped action can't be reversed, so callers must check the result.
    ActionEase* reverse() const override = 0;

  protected:
    bool initWithAction(ActionInterval* action);
    // The one step a concrete ease supplies: linear progress in, curved progress out. It runs on
    // each update that has an inner action.
    virtual float ease(float t) const = 0;

  private:
    // Owned through retain and release: taken in initWithAction, given back in the destructor.
    ActionInterval* inner_ = nullptr;
};

// An ease with a rate (the power of the in/out curves).
class EaseRateAction : public ActionEase {
  public:
    float getRate() const { return rate_; }
    // Works on a running action too, but the progress jumps: at t = 0.5, going from rate 2 to 3
    // moves an EaseIn from 0.25 to 0.125.
    void setRate(float rate) { rate_ = rate; }

  protected:
    bool initWithAction(ActionInterval* action, float rate);

  private:
    // Replaced by initWithAction, as create has no default rate.
    float rate_ = 2.0f;
};

// An ease with the period of the elastic curves.
class EaseElastic : public ActionEase {
  public:
    float getPeriod() const { return period_; }
    // Not checked here; 0 or less selects the curve's own fallback when it is evaluated.
    void setPeriod(float period) { period_ = period; }

  protected:
    bool initWithAction(ActionInterval* action, float period);

  private:
    float period_ = 0.3f;
};

// Declares the class only. The bodies come from the matching macro in ease.cpp, so a name added
// here needs a line there, along with its mirror class.
#define QUILL_DECLARE_RATE_EASE(Name)                            \
    class Name : public EaseRateAction {                         \
      public:                                                    \
        static Name* create(ActionInterval* action, float rate); \
        Name* clone() const override;                            \
        EaseRateAction* reverse() const override;                \
                                                                 \
      protected:                                                 \
        float ease(float t) const override;                      \
    };

// As above without a parameter; reverse can promise no more than an ActionEase.
#define QUILL_DECLARE_PLAIN_EASE(Name)               \
    class Name : public ActionEase {                 \
      public:                                        \
        static Name* create(ActionInterval* action); \
        Name* clone() const override;                \
        ActionEase* reverse() const override;        \
                                                     \
      protected:                                     \
        float ease(float t) const override;          \
    };

// The default of 0.3 goes for the in-out class as well. Its curve uses the fallback of 0.45 only
// when a period of 0 or less is passed explicitly.
#define QUILL_DECLARE_ELASTIC_EASE(Name)                                  \
    class Name : public EaseElastic {                                     \
      public:                                                             \
        static Name* create(ActionInterval* action, float period = 0.3f); \
        Name* clone() const override;                                     \
        EaseElastic* reverse() const override;                            \
                                                                          \
      protected:                                                          \
        float ease(float t) const override;                               \
    };

// t^rate, t^(1/rate) and the two halves joined.
QUILL_DECLARE_RATE_EASE(EaseIn)
QUILL_DECLARE_RATE_EASE(EaseOut)
QUILL_DECLARE_RATE_EASE(EaseInOut)

// Overshooting: back-out passes the end and settles back onto it.
QUILL_DECLARE_PLAIN_EASE(EaseBackIn)
QUILL_DECLARE_PLAIN_EASE(EaseBackOut)
QUILL_DECLARE_PLAIN_EASE(EaseBackInOut)

QUILL_DECLARE_ELASTIC_EASE(EaseElasticIn)
QUILL_DECLARE_ELASTIC_EASE(EaseElasticOut)
QUILL_DECLARE_ELASTIC_EASE(EaseElasticInOut)

QUILL_DECLARE_PLAIN_EASE(EaseBounceIn)
QUILL_DECLARE_PLAIN_EASE(EaseBounceOut)
QUILL_DECLARE_PLAIN_EASE(EaseBounceInOut)

QUILL_DECLARE_PLAIN_EASE(EaseSineIn)
QUILL_DECLARE_PLAIN_EASE(EaseSineOut)
QUILL_DECLARE_PLAIN_EASE(EaseSineInOut)

QUILL_DECLARE_PLAIN_EASE(EaseExponentialIn)
QUILL_DECLARE_PLAIN_EASE(EaseExponentialOut)
QUILL_DECLARE_PLAIN_EASE(EaseExponentialInOut)

#undef QUILL_DECLARE_RATE_EASE
#undef QUILL_DECLARE_PLAIN_EASE
#undef QUILL_DECLARE_ELASTIC_EASE

}  // namespace engine
