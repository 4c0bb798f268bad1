/*
 * Launches the shell through the driver and checks what a launch leaves behind: keys in the store,
 * host calls, the design resolution, layout globals and the first screens. The beforeLaunch hook
 * plants stored values ahead of the launch, so a case can stand for a later start of an app
 * already used. Table-driven tests build a new driver for each case, and the results are read back
 * through the same store singleton.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "platform/store/user_default.h"
#include "state/globals.h"
#include "support/driver.h"

namespace {

using quilltest::Driver;
using quilltest::LaunchOptions;

store::UserDefault* stored() {
    return store::UserDefault::getInstance();
}

TEST(ShellLaunch, FreshStoreWritesLaunchKeysAndNoSkeletonFlag) {
    Driver driver;
    EXPECT_EQ(stored()->getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(stored()->getIntegerForKey("SpineIndex"), 1);
    EXPECT_TRUE(stored()->hasKey("IsAppOpenFirsTime_Spine"));
    // Reading with a default of true shows that false was really stored.
    EXPECT_FALSE(stored()->getBoolForKey("IsAppOpenFirsTime_Spine", true));
    EXPECT_FLOAT_EQ(stored()->getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_FLOAT_EQ(stored()->getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(stored()->hasKey("Ad_Gravity_Bottom"));
    for (const std::string& key : stored()->keys()) {
        EXPECT_NE(key.rfind("SpineDataFlag_", 0), 0u) << key;
    }
}

TEST(ShellLaunch, LaterLaunchWritesOneFlagPerStoredSkeletonName) {
    struct Case {
        int bound;
        std::vector<std::pair<std::string, std::string>> names;
        std::vector<std::string> flags;
    };
    // Numbers run from 1000 up to and including bound. A number without a stored name reads as
    // empty and yields the bare flag, as in the second case; a bound of 999 ends before the first
    // number, so nothing is written.
    const std::vector<Case> cases = {
        {1000, {{"1000", "girl"}}, {"SpineDataFlag_girl"}},
        {1000, {}, {"SpineDataFlag_"}},
        {1002,
         {{"1000", "a"}, {"1001", "b"}, {"1002", "c"}},
         {"SpineDataFlag_a", "SpineDataFlag_b", "SpineDataFlag_c"}},
        {999, {{"1000", "never"}}, {}},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        options.beforeLaunch = [&c] {
            stored()->setIntegerForKey("SpineResetData", c.bound);
            for (const auto& [key, value] : c.names) stored()->setStringForKey(key, value);
            // Plants the first flag as true, so a false found later must come from the launch;
            // with bound 999 it stays true and is not collected.
            stored()->setBoolForKey("SpineDataFlag_" + (c.names.empty() ? "" : c.names[0].second),
                                    true);
            stored()->flush();
        };
        // Each driver must start from a cleared store, or girl from the first case would show up
        // in the second.
        Driver driver(options);
        std::vector<std::string> flags;
        for (const std::string& key : stored()->keys()) {
            if (key.rfind("SpineDataFlag_", 0) == 0 && !stored()->getBoolForKey(key, true)) {
                flags.push_back(key);
            }
        }
        EXPECT_EQ(flags, c.flags) << "bound " << c.bound;
        EXPECT_EQ(stored()->getIntegerForKey("SpineResetData"), 1000);
    }
}

// The bound may be anything a store holds: the launch visits the stored keys, not every number,
// and writes each flag once.
TEST(ShellLaunch, SkeletonFlagsComeFromStoredNumberKeysInRangeEachWrittenOnce) {
    struct Case {
        int bound;
        std::vector<std::pair<std::string, std::string>> names;
        std::set<std::string> flags;
    };
    // In the first case 1000, 1005 and 1007 count, with the flag for a written once; "01100" and
    // "1100 " are not plain decimal keys, 1201 and 999 are out of range, and gaps such as 1001
    // give one bare flag. The second case has no gaps and so no bare flag. In the last, 2147483648
    // is one past the largest int and must not wrap into range.
    const std::vector<Case> cases = {
        {1200,
         {{"1000", "a"},
          {"1005", "b"},
          {"1007", "a"},
          {"01100", "padded"},
          {"1100 ", "spaced"},
          {"1201", "above"},
          {"999", "below"},
          {"abc", "word"}},
         {"SpineDataFlag_a", "SpineDataFlag_b", "SpineDataFlag_"}},
        {1001, {{"1000", "a"}, {"1001", "b"}}, {"SpineDataFlag_a", "SpineDataFlag_b"}},
        {std::numeric_limits<int>::max(),
         {{"1000", "girl"}, {"2147483647", "last"}, {"2147483648", "past"}},
         {"SpineDataFlag_girl", "SpineDataFlag_last", "SpineDataFlag_"}},
    };
    for (const Case& c : cases) {
        std::map<std::string, int> writes;
        LaunchOptions options;
        options.beforeLaunch = [&c, &writes] {
            for (const auto& [key, value] : c.names) stored()->setStringForKey(key, value);
            stored()->setIntegerForKey("SpineResetData", c.bound);
            stored()->flush();
            // Attached after the planted writes, so the counts cover the launch alone.
            stored()->setObserver([&writes](const std::string& key, const std::string&) {
                if (key.rfind("SpineDataFlag_", 0) == 0) ++writes[key];
            });
        };
        Driver driver(options);
        stored()->setObserver(nullptr);
        std::set<std::string> flags;
        for (const auto& [key, count] : writes) {
            EXPECT_EQ(count, 1) << key;
            EXPECT_FALSE(stored()->getBoolForKey(key, true)) << key;
            flags.insert(key);
        }
        EXPECT_EQ(flags, c.flags) << "bound " << c.bound;
        EXPECT_EQ(stored()->getIntegerForKey("SpineResetData"), 1000);
    }
}

TEST(ShellLaunch, LanguageComesFromTheStoreOnlyWhenLocalLanguageIsSet) {
    struct Case {
        bool local;
        int stored;
        const char* expected;
    };
    // With the local flag off, the stored 7 is ignored and 13 is sent. A stored 0 counts as a real
    // choice and is passed on.
    for (const Case& c : {Case{false, 7, "13"}, Case{true, 7, "7"}, Case{true, 0, "0"}}) {
        LaunchOptions options;
        options.beforeLaunch = [&c] {
            stored()->setBoolForKey("IsLocalAppLanguage", c.local);
            stored()->setIntegerForKey("MyMultiLanguageID", c.stored);
        };
        Driver driver(options);
        const auto calls = driver.hostCalls();
        ASSERT_FALSE(calls.empty());
        // The language must be the first host call of the launch; the signature means one String
        // argument and no result.
        EXPECT_EQ(calls.front().method, "call_multilang");
        EXPECT_EQ(calls.front().signature, "(Ljava/lang/String;)V");
        EXPECT_EQ(calls.front().argument, c.expected);
        EXPECT_EQ(LanguageID, std::stoi(c.expected));
    }
}

TEST(ShellLaunch, DesignResolutionFollowsTheWindowShape) {
    struct Case {
        engine::Size frame;
        engine::Size design;
    };
    // A square window counts as portrait: only a width greater than the height selects 1024 x 768.
    for (const Case& c : {Case{{720, 1280}, {768, 1024}}, Case{{1280, 720}, {1024, 768}},
                          Case{{900, 900}, {768, 1024}}}) {
        LaunchOptions options;
        options.frameSize = c.frame;
        Driver driver(options);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        EXPECT_EQ(win.width, c.design.width);
        EXPECT_EQ(win.height, c.design.height);
        EXPECT_EQ(driver.view()->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
        EXPECT_EQ(driver.view()->getViewName(), "AndroidSampleProject");
        // The menu screens squeeze along the longer axis.
        driver.advance(1.1f);
        // After 1.1 s the splash, which lasts one second, has given way to the title.
        engine::Node* title = driver.runningLayer();
        ASSERT_NE(title, nullptr);
        const bool wide = c.design.width > c.design.height;
        EXPECT_FLOAT_EQ(title->getScaleX(), wide ? 0.8f : 1.0f);
        EXPECT_FLOAT_EQ(title->getScaleY(), wide ? 1.0f : 0.8f);
    }
}

TEST(ShellLaunch, WithoutAViewTheLaunchMakesOneTitledForTheApp) {
    Driver driver;
    auto* director = engine::Director::getInstance();
    // Takes away the view the driver launched with and launches the app a second time, so the
    // launch has to create its own.
    director->setOpenGLView(nullptr);
    ASSERT_TRUE(driver.app().applicationDidFinishLaunching());
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "AndroidSampleProject");
    EXPECT_EQ(director->getWinSize().width, 768);
}

TEST(ShellLaunch, LayoutGlobalsAndFrameRate) {
    Driver driver;
    EXPECT_TRUE(isIphone5);
    EXPECT_FALSE(isIphone6);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_EQ(I5_Height, 44);
    EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effects, 1);
    auto* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    const auto& attributes = engine::GLView::getSurfaceAttributes();
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    EXPECT_EQ(attributes.multisamples, 0);
}

TEST(ShellLaunch, SplashHandsOverToTheTitleAtOneSecondWithoutFade) {
    Driver driver;
    driver.frames(1);
    EXPECT_EQ(driver.layerClass(), "SplashScreen");
    EXPECT_EQ(driver.hostCallCount("hideMore"), 1);
    // Neither a tap nor the back key may shorten the splash or leave it.
    driver.tap(384, 512);
    driver.backKey();
    driver.advance(0.95f);
    EXPECT_EQ(driver.layerClass(), "SplashScreen");
    driver.advance(0.1f);
    // Checked within 0.1 s of the change, when a fade of ordinary length would still be running.
    EXPECT_FALSE(driver.inTransition());
    EXPECT_EQ(driver.layerClass(), "Mainscreen");
}

}  // namespace
