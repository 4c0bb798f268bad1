#include <gtest/gtest.h>

#include "shell/process_reset.h"
#include "state/globals.h"
#include "state/group_state_reset.h"

namespace {

// A level group's own value, registered the way a group registers it.
int groupValue = 0;
const GroupStateReset groupValueReset{[] { groupValue = 0; }};

TEST(ShellProcessReset, PutsBackTheSharedValuesAndEveryLevelGroupsOwn) {
    groupValue = 7;
    replace_scene_value = 7;
    resetProcess(1);
    EXPECT_EQ(groupValue, 0);
    EXPECT_EQ(replace_scene_value, 0);
}

}  // namespace
