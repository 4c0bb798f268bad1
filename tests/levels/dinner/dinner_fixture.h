#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../level_fixture.h"

namespace dinnertest {

// The dinner levels over art of the sizes their hit tests need; every other picture is the
// 128 x 128 placeholder.
class DinnerTest : public leveltest::LevelTest {
  protected:
    void SetUp() override;

    // A seed whose first draws, modulo their divisors, give the values asked for.
    static std::uint64_t seedDrawing(const std::vector<std::pair<long, long>>& draws);
    // Seeds the platform's random source so its next draws give those values.
    static void scriptRandom(const std::vector<std::pair<long, long>>& draws);

    int stopAllCount() const;
    // The index of the last event of that kind and file in the sound log, -1 when none.
    int lastSoundIndex(const std::string& kind, const std::string& file = "") const;
};

}  // namespace dinnertest
