#pragma once

#include <cstdint>

#include "support/driver.h"

namespace bouquettest {

// Fixture colours (RGBA), so the saved picture's pixels tell the pieces apart.
inline constexpr uint32_t StickerGreen = 0x20c020ffu;

// Art with sizes chosen so that no two of a view's buttons share a point, and a paper the saved
// picture frames exactly (405 x 488).
void writeBouquetFixtures(quilltest::Fixtures& fixtures);

}  // namespace bouquettest
