/*
 * Hangs a bare node in the level and hooks a claimer into its touch chain to stop and restart the
 * node's idle reminder; setUp() must come before arm(), which uses that node.
 */
#include "levels/cinema/idle_carrier.h"

#include "bridge/demo_class.h"
#include "state/globals.h"
#include "toolkit/level_view.h"

namespace {
constexpr const char* IdleCarrierClaimer = "idle carrier";
}  // namespace

void IdleCarrier::setUp(LevelView& level, const engine::Vec2& position, int z) {
    node = engine::Node::create();
    node->setPosition(position);
    level.addChild(node, z);

    TouchClaimer claimer;
    claimer.name = IdleCarrierClaimer;
    // The handlers capture this, so the carrier must stay at its address as long as the chain can
    // call them.
    claimer.began = [this](engine::Touch*) {
        node->stopAllActions();
        return TouchAnswer::Pass;
    };
    claimer.ended = [this](engine::Touch*) {
        if (!yes_open) demoClass::startIdleVocal(node);
        return TouchAnswer::Pass;
    };
    level.touchChain.insertBefore(touch_claimers::StorySkip, std::move(claimer));
}

void IdleCarrier::arm() {
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(ArmingDelay),
        engine::CallFunc::create([this] { demoClass::startIdleVocal(node); })));
}
