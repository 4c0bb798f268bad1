// Level 10 played headless from its card through the dinner, the proposal and the kiss to its
// well-done popup, by the script of its end-to-end test. "game_seconds" is game time per real
// second (how many times faster than real time the run goes, without drawing); the drawn run
// reports its slowest frame in "busiest_frame_ms" (its game_seconds counts each frame drawn
// three times).
#include <benchmark/benchmark.h>

#include "levels/dinner/dinner_script.h"
#include "levels/level_scripts.h"
#include "playthrough_rate.h"

namespace {

bool playLevel10(quilltest::Driver& driver) {
    return dinnerscript::playLevel10(driver);
}

void BM_Level10Headless(benchmark::State& state) {
    measurePlaythrough(state, NoDrawing, levelscript::writeConversationFixtures, playLevel10);
}

void BM_Level10DrawingEveryFrame(benchmark::State& state) {
    measurePlaythrough(state, PlaythroughDrawing{3}, levelscript::writeConversationFixtures,
                       playLevel10);
}

}  // namespace

BENCHMARK(BM_Level10Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level10DrawingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
