// Level 4, the whole cinema chain, played headless from the level table to the movie hall's
// well-done popup by the script of its end-to-end test.
#include "bench/playthrough_rate.h"
#include "levels/cinema/cinema_scripts.h"

namespace {

bool playLevel4(quilltest::Driver& driver) {
    return cinemascript::playCinemaOuting(driver, cinemascript::OutingScript{}) != nullptr;
}

void BM_Level4Headless(benchmark::State& state) {
    measurePlaythrough(state, NoDrawing, cinemascript::writeCinemaFixtures, playLevel4);
}

void BM_Level4DrawingEveryFrame(benchmark::State& state) {
    measurePlaythrough(state, DrawEveryFrame, cinemascript::writeCinemaFixtures, playLevel4);
}

}  // namespace

BENCHMARK(BM_Level4Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level4DrawingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
