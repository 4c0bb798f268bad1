// Level 1 played headless from its card on the level screen to its well-done popup, by the
// script its end-to-end test uses.
#include "bench/playthrough_rate.h"
#include "levels/level_scripts.h"

namespace {

bool playLevel1(quilltest::Driver& driver) {
    return levelscript::playLevel1(driver) != nullptr;
}

void BM_Level1Headless(benchmark::State& state) {
    measurePlaythrough(state, NoDrawing, levelscript::writeConversationFixtures, playLevel1);
}

void BM_Level1DrawingEveryFrame(benchmark::State& state) {
    measurePlaythrough(state, DrawEveryFrame, levelscript::writeConversationFixtures, playLevel1);
}

}  // namespace

BENCHMARK(BM_Level1Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1DrawingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
