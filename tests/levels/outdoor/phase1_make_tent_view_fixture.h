#pragma once

#include "levels/level_fixture.h"
#include "phase1_make_tent_view_play.h"

namespace outdoortest {

// The tent's tests: a launched app and the player's steps on it.
class TentTest : public leveltest::LevelTest, public TentPlay {
  protected:
    void SetUp() override;
    // Art a test needs with sizes of its own, written before the launch.
    virtual void writeArt(quilltest::Fixtures& /*fixtures*/) {}
};

}  // namespace outdoortest
