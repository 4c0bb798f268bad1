/*
 * Times one director step over a scene crowded with endless actions and repeating timers. The
 * engine is started afresh, given a view and set running before the loop, so the loop holds
 * nothing but steps.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace {

// One frame of a busy scene: 2,000 nodes each running a three-step sequence, plus 200 timers.
void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::resetEngine(1);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("bench"));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    int ticks = 0;
    for (int i = 0; i < 2000; ++i) {
        engine::Node* node = engine::Node::create();
        scene->addChild(node, i % 10);
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(10, 0)), engine::ScaleTo::create(0.5f, 1.5f),
            engine::RotateBy::create(0.5f, 90))));
        // Nodes 0, 10, 20 up to 1990 get a timer, which makes the 200; each holds ticks by
        // reference, so ticks must outlive them.
        if (i % 10 == 0) node->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    }
    // The first step is taken untimed, which keeps its one-off work out of the figure.
    director->stepFrame();
    for (auto _ : state) director->stepFrame();
    benchmark::DoNotOptimize(ticks);
    engine::resetEngine();
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMillisecond);

}  // namespace
