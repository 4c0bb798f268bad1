#include <gtest/gtest.h>

#include "level_scripts.h"
#include "levels/conversation/bffpartynight.h"
#include "shell/globals.h"
#include "support/driver.h"
#include "toolkit/helpers.h"
#include "toolkit/setting_panel.h"

namespace leveltest {
namespace {

struct Squeeze {
    int level;
    engine::Vec2 portrait;
    engine::Vec2 landscape;
};

// Level 1 squeezes along the window's longer side, levels 5 and 6 also sideways on a wide
// window, level 2 only vertically.
TEST(ConversationLayoutTest, EachLevelSqueezesItsLayerForTheWindowItIsGiven) {
    const std::vector<Squeeze> cases{{1, {1.0f, 0.8f}, {0.8f, 1.0f}},
                                     {2, {1.0f, 0.8f}, {1.0f, 0.8f}},
                                     {5, {1.0f, 0.8f}, {0.8f, 0.8f}},
                                     {6, {1.0f, 0.8f}, {0.8f, 0.8f}}};
    for (bool wide : {false, true}) {
        quilltest::LaunchOptions options;
        if (wide) options.frameSize = {1024, 768};
        quilltest::Driver driver(options);
        for (const Squeeze& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (wide ? " wide" : " tall"));
            ASSERT_TRUE(driver.openLevel(c.level));
            engine::Node* layer = driver.runningLayer();
            const engine::Vec2 expected = wide ? c.landscape : c.portrait;
            EXPECT_FLOAT_EQ(layer->getScaleX(), expected.x);
            EXPECT_FLOAT_EQ(layer->getScaleY(), expected.y);
        }
    }
}

TEST(ConversationLayoutTest, TheSettingsPanelsPreviousButtonIsParkedOrMovedUp) {
    quilltest::Driver driver;
    for (int level : {1, 2, 5, 6}) {
        ASSERT_TRUE(driver.openLevel(level));
        auto* panel = driver.findFirst<SettingPanel>();
        ASSERT_NE(panel, nullptr) << level;
        const engine::Vec2 expected =
            level == 1 ? ParkedPosition : engine::Vec2(160.35f, 970.0f + 3.0f * 44.0f);
        EXPECT_EQ(panel->previousButton->getPosition(), expected) << level;
        EXPECT_EQ(panel->getLocalZOrder(), 1000) << level;
    }
}

}  // namespace
}  // namespace leveltest
