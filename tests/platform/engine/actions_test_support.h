#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace actions_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// What a probe action saw: its starts, progress values and stops.
struct ProbeLog {
    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
};

// An interval action written the way game code writes its own (start, update, stop, clone,
// reverse), recording every call.
class ProbeAction : public engine::ActionInterval {
  public:
    static ProbeAction* create(float duration, ProbeLog* log) {
        auto* action = new ProbeAction();
        action->initWithDuration(duration);
        action->log_ = log;
        return engine::autoreleased(action);
    }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++log_->starts;
    }
    void update(float t) override { log_->updates.push_back(t); }
    void stop() override {
        ++log_->stops;
        ActionInterval::stop();
    }
    ProbeAction* clone() const override { return create(getDuration(), log_); }
    ProbeAction* reverse() const override { return create(getDuration(), log_); }

  private:
    ProbeLog* log_ = nullptr;
};

// A running scene with one node in it; frames are stepped by hand.
class ActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::resetEngine();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        node_ = engine::Node::create();
        scene_->addChild(node_);
    }
    void TearDown() override { engine::resetEngine(); }

    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->stepFrame(dt);
    }

    // Steps frames until the node runs no action; returns how many it took (or limit + 1).
    int framesUntilIdle(engine::Node* node, int limit = 10000, float dt = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            frames(1, dt);
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return limit + 1;
    }

    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
};

}  // namespace actions_test
