#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace {

enum class Order { AllAtOnce, FirstToLast, Shuffled };

// Removing n children of a running node: the time should grow linearly with n.
void removeChildren(benchmark::State& state, Order order) {
    engine::resetEngine(1);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("bench"));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::mt19937 shuffle(7);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = engine::Node::create();
        scene->addChild(parent);
        std::vector<engine::Node*> children;
        for (std::size_t i = 0; i < count; ++i) {
            engine::Node* child = engine::Node::create();
            parent->addChild(child, static_cast<int>(i % 5));
            children.push_back(child);
        }
        if (order == Order::Shuffled) std::shuffle(children.begin(), children.end(), shuffle);
        director->stepFrame();
        state.ResumeTiming();
        if (order == Order::AllAtOnce) {
            parent->removeAllChildren();
        } else {
            for (engine::Node* child : children) child->removeFromParent();
        }
        state.PauseTiming();
        parent->removeFromParent();
        state.ResumeTiming();
    }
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

BENCHMARK(BM_RemoveAllChildren)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();
BENCHMARK(BM_RemoveChildrenFirstToLast)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();
BENCHMARK(BM_RemoveChildrenShuffled)->RangeMultiplier(2)->Range(1250, 10000)->Complexity();

}  // namespace
