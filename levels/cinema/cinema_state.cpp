/*
 * Holds the one CinemaState; its reset assigns defaults in place, so the header's references stay
 * bound to it.
 */
#include "levels/cinema/cinema_state.h"

#include "state/group_state_reset.h"

CinemaState cinemaState;

namespace {
const GroupStateReset cinemaStateReset{[] { cinemaState = CinemaState{}; }};
}  // namespace
