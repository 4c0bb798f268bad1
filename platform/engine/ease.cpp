/*
 * Implements the easing actions: a wrapper that starts, stops and steps an inner interval action,
 * but hands it curved progress in place of linear progress. The shared part lives in ActionEase,
 * with thin layers that store a rate or a period. Three macros then generate create, clone,
 * reverse and ease for the concrete classes, one macro for each kind of parameter. Creation runs
 * through initWithAction, which must succeed before clone or reverse is called, because both use
 * the inner action without a null check.
 */
#include "platform/engine/ease.h"

#include "platform/engine/ease_curves.h"

namespace engine {

// Gives back the reference taken in initWithAction. inner_ is still null when that call was
// refused or never made, hence the check.
ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

// A null action is refused before anything is changed. Run it once per object, since inner_ is
// assigned without releasing an earlier action.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    // The exact duration has to be handed over separately, because initWithDuration received only
    // the plain one.
    setExactDuration(action->getExactDuration());
    // The wrapper holds its own reference, so the inner action lives at least as long as the
    // wrapper does.
    action->retain();
    inner_ = action;
    return true;
}

// Both actions get the same target: the wrapper keeps the time, while the inner action does the
// work on the node.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target is left alone. The inner one is stopped before the base
    // class ends the wrapper itself.
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// Only the value passed on is bent, not the timing. With EaseIn at rate 2, t = 0.5 reaches the
// inner action as 0.25. Back and elastic curves also pass values below 0 or above 1, so the inner
// action has to cope with those.
void ActionEase::update(float t) {
    if (inner_) inner_->update(ease(t));
}

// The rate is stored unchecked; the curve functions decide what a rate of 0 means.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

// A period of 0 or less is stored as it is and replaced only when the curve is evaluated, so
// getPeriod, clone and reverse still see the original number.
bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    period_ = period;
    return ActionEase::initWithAction(action);
}

// Each ease reverses into its mirror image over the reversed action.
#define QUILL_DEFINE_RATE_EASE(Name, Mirror, curve)                                              \
    Name* Name::create(ActionInterval* action, float rate) {                                     \
        return makeAutoreleased(new Name(),                                                      \
                                [&](Name* made) { return made->initWithAction(action, rate); }); \
    }                                                                                            \
    Name* Name::clone() const {                                                                  \
        return create(getInnerAction()->clone(), getRate());                                     \
    }                                                                                            \
    EaseRateAction* Name::reverse() const {                                                      \
        ActionInterval* back = getInnerAction()->reverse();                                      \
        return back ? Mirror::create(back, getRate()) : nullptr;                                 \
    }                                                                                            \
    float Name::ease(float t) const {                                                            \
        return curve(t, getRate());                                                              \
    }

// The variant without a parameter. clone wraps a clone of the inner action, so the two eases don't
// share one. reverse gives nullptr when the inner action has no reverse, and its return type is
// ActionEase because the mirror is a sibling class, not a subclass.
#define QUILL_DEFINE_PLAIN_EASE(Name, Mirror, curve)                                       \
    Name* Name::create(ActionInterval* action) {                                           \
        return makeAutoreleased(new Name(),                                                \
                                [&](Name* made) { return made->initWithAction(action); }); \
    }                                                                                      \
    Name* Name::clone() const {                                                            \
        return create(getInnerAction()->clone());                                          \
    }                                                                                      \
    ActionEase* Name::reverse() const {                                                    \
        ActionInterval* back = getInnerAction()->reverse();                                \
        return back ? Mirror::create(back) : nullptr;                                      \
    }                                                                                      \
    float Name::ease(float t) const {                                                      \
        return curve(t);                                                                   \
    }

// The elastic variant carries the stored period into clones and reversals. ease reads it at each
// evaluation, so a changed period counts from the next update.
#define QUILL_DEFINE_ELASTIC_EASE(Name, Mirror, curve)                                             \
    Name* Name::create(ActionInterval* action, float period) {                                     \
        return makeAutoreleased(new Name(),                                                        \
                                [&](Name* made) { return made->initWithAction(action, period); }); \
    }                                                                                              \
    Name* Name::clone() const {                                                                    \
        return create(getInnerAction()->clone(), getPeriod());                                     \
    }                                                                                              \
    EaseElastic* Name::reverse() const {                                                           \
        ActionInterval* back = getInnerAction()->reverse();                                        \
        return back ? Mirror::create(back, getPeriod()) : nullptr;                                 \
    }                                                                                              \
    float Name::ease(float t) const {                                                              \
        return curve(t, getPeriod());                                                              \
    }

// The second argument is the class that reverse builds: In and Out name each other, and InOut
// names itself. The parameter is kept, so an EaseIn of rate 2 reverses into an EaseOut of rate 2,
// which turns 0.25 into 0.5. A mirror may be defined further down, because the header has already
// declared all the classes.
QUILL_DEFINE_RATE_EASE(EaseIn, EaseOut, ::engine::ease::in)
QUILL_DEFINE_RATE_EASE(EaseOut, EaseIn, ::engine::ease::out)
QUILL_DEFINE_RATE_EASE(EaseInOut, EaseInOut, ::engine::ease::inOut)

QUILL_DEFINE_PLAIN_EASE(EaseBackIn, EaseBackOut, ::engine::ease::backIn)
QUILL_DEFINE_PLAIN_EASE(EaseBackOut, EaseBackIn, ::engine::ease::backOut)
QUILL_DEFINE_PLAIN_EASE(EaseBackInOut, EaseBackInOut, ::engine::ease::backInOut)

QUILL_DEFINE_ELASTIC_EASE(EaseElasticIn, EaseElasticOut, ::engine::ease::elasticIn)
QUILL_DEFINE_ELASTIC_EASE(EaseElasticOut, EaseElasticIn, ::engine::ease::elasticOut)
QUILL_DEFINE_ELASTIC_EASE(EaseElasticInOut, EaseElasticInOut, ::engine::ease::elasticInOut)

QUILL_DEFINE_PLAIN_EASE(EaseBounceIn, EaseBounceOut, ::engine::ease::bounceIn)
QUILL_DEFINE_PLAIN_EASE(EaseBounceOut, EaseBounceIn, ::engine::ease::bounceOut)
QUILL_DEFINE_PLAIN_EASE(EaseBounceInOut, EaseBounceInOut, ::engine::ease::bounceInOut)

QUILL_DEFINE_PLAIN_EASE(EaseSineIn, EaseSineOut, ::engine::ease::sineIn)
QUILL_DEFINE_PLAIN_EASE(EaseSineOut, EaseSineIn, ::engine::ease::sineOut)
QUILL_DEFINE_PLAIN_EASE(EaseSineInOut, EaseSineInOut, ::engine::ease::sineInOut)

QUILL_DEFINE_PLAIN_EASE(EaseExponentialIn, EaseExponentialOut, ::engine::ease::exponentialIn)
QUILL_DEFINE_PLAIN_EASE(EaseExponentialOut, EaseExponentialIn, ::engine::ease::exponentialOut)
QUILL_DEFINE_PLAIN_EASE(EaseExponentialInOut, EaseExponentialInOut,
                        ::engine::ease::exponentialInOut)

#undef QUILL_DEFINE_RATE_EASE
#undef QUILL_DEFINE_PLAIN_EASE
#undef QUILL_DEFINE_ELASTIC_EASE

}  // namespace engine
