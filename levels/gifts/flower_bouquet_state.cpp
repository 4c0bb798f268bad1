/*
 * Owns the bouquet's flags and registers a reset that assigns in place, so references to its
 * fields stay valid.
 */
#include "levels/gifts/flower_bouquet_state.h"

#include "state/group_state_reset.h"

FlowerBouquetState flowerBouquetState;

namespace {
const GroupStateReset flowerBouquetStateReset{[] { flowerBouquetState = FlowerBouquetState{}; }};
}  // namespace
