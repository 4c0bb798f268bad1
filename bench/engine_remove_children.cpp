/*
 * Times how long a parent in a running scene takes to lose its children, by the order of removal
 * and by what each child has registered elsewhere. The benchmarks at the end only pick an order
 * and a load; removeChildren does the rest. Each iteration builds a new family with the clock
 * stopped, times the removal alone and then discards the parent untimed. Running this over growing
 * counts lets the library fit a complexity curve.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace {

enum class Order { AllAtOnce, FirstToLast, Shuffled };

// Busy children each run an action, a timer and a touch listener, so their cleanup reaches the
// action manager, the scheduler and the event dispatcher too.
enum class Load { Idle, Busy };

// Removing n children of a running node: the time should grow linearly with n.
void removeChildren(benchmark::State& state, Order order, Load load = Load::Idle) {
    engine::resetEngine(1);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("bench"));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    const auto count = static_cast<std::size_t>(state.range(0));
    // The fixed seed gives the same shuffles from run to run; as the generator lives outside the
    // loop, each iteration still draws a new order.
    std::mt19937 shuffle(7);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        std::vector<engine::Node*> children;
        for (std::size_t i = 0; i < count; ++i) {
            engine::Node* child = engine::Node::create();
            parent->addChild(child, static_cast<int>(i % 5));
            if (load == Load::Busy) {
                child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
                child->schedule([](float) {}, 0.5f, "tick");
                auto* listener = engine::EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
                director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                       child);
            }
            // Bare pointers in the order of adding, whatever the z-order; they rely on the parent
            // keeping each child until its one removal below.
            children.push_back(child);
        }
        if (order == Order::Shuffled) std::shuffle(children.begin(), children.end(), shuffle);
        // Stepped while the clock is stopped, so that work left over from adding the children is
        // not charged to their removal.
        director->stepFrame();
        state.ResumeTiming();
        if (order == Order::AllAtOnce) {
            parent->removeAllChildren();
        } else {
            for (engine::Node* child : children) child->removeFromParent();
        }
        state.PauseTiming();
        // The emptied parent goes too, or the scene would gain a node with every iteration.
        parent->removeFromParent();
        state.ResumeTiming();
    }
    // The child count is the n that Complexity() fits the times against.
    state.SetComplexityN(state.range(0));
    engine::resetEngine();
}

void BM_RemoveAllChildren(benchmark::State& state) {
    removeChildren(state, Order::AllAtOnce);
}
void BM_RemoveChildrenFirstToLast(benchmark::State& state) {
    removeChildren(state, Order::FirstToLast);
}
void BM_RemoveChildrenShuffled(benchmark::State& state) {
    removeChildren(state, Order::Shuffled);
}

void BM_RemoveBusyChildrenFirstToLast(benchmark::State& state) {
    removeChildren(state, Order::FirstToLast, Load::Busy);
}
void BM_RemoveBusyChildrenShuffled(benchmark::State& state) {
    removeChildren(state, Order::Shuffled, Load::Busy);
}

// The multiplier fills the range with the powers of two between its ends: 1250, 2048, 4096, 8192
// and 10000 children.
BENCHMARK(BM_RemoveAllChildren)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();
BENCHMARK(BM_RemoveChildrenFirstToLast)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();
BENCHMARK(BM_RemoveChildrenShuffled)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();
BENCHMARK(BM_RemoveBusyChildrenFirstToLast)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();
BENCHMARK(BM_RemoveBusyChildrenShuffled)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();

}  // namespace
