/*
 * Replaces the running scene over and over through short fades and reports how much resident
 * memory grew. Each replacement builds a new scene with endless actions and timers, so whatever
 * outlasts its scene adds up in the counter.
 */
#include <benchmark/benchmark.h>

#include "bench/resident_memory.h"
#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/transition.h"

namespace {

// A scene like a level's: some nodes with actions and timers.
engine::Scene* makeScene() {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 50; ++i) {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        node->schedule([node](float) { node->setPositionX(node->getPositionX() + 1); }, "step");
    }
    return scene;
}

// 1,000 scene replacements through fades; resident memory should stay flat.
void BM_SceneChurnThroughTransitions(benchmark::State& state) {
    engine::resetEngine(1);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("bench"));
    director->runWithScene(makeScene());
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // The first reading comes after 100 replacements (i = 0 to 99), so early allocations
            // are left out and the growth covers the last 900.
            if (i == 100) before = bench::residentKilobytes();
            director->replaceScene(engine::TransitionFade::create(0.05f, makeScene()));
            for (int frame = 0; frame < 6; ++frame) director->stepFrame();
        }
        after = bench::residentKilobytes();
    }
    state.counters["rss_growth_kb"] = static_cast<double>(after - before);
    engine::resetEngine();
}
// One iteration is already the full 1,000 replacements; with more, both readings would be
// overwritten and the counter would show the last iteration alone.
BENCHMARK(BM_SceneChurnThroughTransitions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
