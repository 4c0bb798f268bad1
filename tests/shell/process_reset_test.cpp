/*
 * Changes shared globals, a level group's own value and the level table, then checks that one
 * resetProcess call restores them, seeds the random source and leaves no running scene. A
 * default-constructed ProcessState supplies the expected globals, so the test need not repeat
 * their defaults.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/store/user_default.h"
#include "shell/level_table.h"
#include "shell/process_reset.h"
#include "state/globals.h"
#include "state/group_state_reset.h"
#include "support/driver.h"

namespace {

// A level group's own value, registered the way a group registers it.
int groupValue = 0;
const GroupStateReset groupValueReset{[] { groupValue = 0; }};

TEST(ProcessReset, PutsEverySharedValueEachGroupsOwnTheLevelTableAndTheRandomSourceBack) {
    quilltest::Driver driver;
    I5_Width = 130;
    yes_open = true;
    IsWellDonePopup = true;
    Current_score = 120;
    dot = true;
    FlagViewOpen = true;
    MoreAppImgPath = {"a.png"};
    groupValue = 7;
    ASSERT_TRUE(hasLevel(2));
    removeLevelRowForRun(2);
    ASSERT_FALSE(hasLevel(2));

    resetProcess(7);
    const ProcessState fresh;
    EXPECT_EQ(I5_Width, fresh.I5_Width);
    EXPECT_EQ(yes_open, fresh.yes_open);
    EXPECT_EQ(IsWellDonePopup, fresh.IsWellDonePopup);
    EXPECT_EQ(Current_score, fresh.Current_score);
    EXPECT_EQ(dot, fresh.dot);
    EXPECT_EQ(FlagViewOpen, fresh.FlagViewOpen);
    EXPECT_TRUE(MoreAppImgPath.empty());
    EXPECT_EQ(groupValue, 0) << "a level group's own values go back too";
    EXPECT_TRUE(hasLevel(2)) << "the registered rows come back";
    // Seeding again with 7, the argument given to resetProcess, and drawing the same number shows
    // that the reset seeded the source with it.
    const auto first = engine::random();
    engine::setRandomSeed(7);
    EXPECT_EQ(engine::random(), first);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
