/*
 * Runs the level 14 script to its end, then checks the flags and one-time sounds it leaves behind,
 * and finally replays from the closing popup, which has to lead to the ride, not the picnic.
 */
#include "level14_fixture.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace leveltest {
namespace {

using Level14Playthrough = Level14Test;

TEST_F(Level14Playthrough, FromTheCardOverTheRideAndThePicnicToTheWellDonePopupAndBack) {
    OutingView* picnic = level14script::playLevel14(*driver_);
    ASSERT_NE(picnic, nullptr);
    EXPECT_EQ(replace_scene_value, 14);
    for (bool done : picnic->itemDone) EXPECT_TRUE(done);
    EXPECT_EQ(played("11 Night Out_intro_1.mp3"), 1);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    expectWellDone(picnic, nightOutProfile().closing->voice);
    // Replay starts the ride again.
    auto* ride = replay<Phase_1_TexiView>(picnic);
    ASSERT_NE(ride, nullptr);
    EXPECT_FALSE(dot);
    EXPECT_TRUE(yes_open);
}

}  // namespace
}  // namespace leveltest
