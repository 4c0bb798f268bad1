/*
 * Chains a delay and a Show into one action, which the caller must run on a node.
 */
#include "levels/cinema/cinema_actions.h"

engine::Action* showAfter(float seconds) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::Show::create());
}
