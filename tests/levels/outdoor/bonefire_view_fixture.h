#pragma once

#include "bonefire_view_play.h"
#include "levels/level_fixture.h"

namespace outdoortest {

// The bonfire's tests: a launched app and the player's steps on it.
class BonfireTest : public leveltest::LevelTest, public BonfirePlay {
  protected:
    using BonfirePlay::Frame;
    using BonfirePlay::played;
    void SetUp() override;
};

}  // namespace outdoortest
