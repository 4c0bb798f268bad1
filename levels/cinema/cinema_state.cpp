#include "levels/cinema/cinema_state.h"

#include "state/process_state.h"

CinemaState cinemaState;

namespace {
const ProcessStateReset cinemaStateReset{[] { cinemaState = CinemaState{}; }};
}  // namespace
