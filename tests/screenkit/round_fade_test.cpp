/*
 * Checks a scene transition that swaps the two scenes halfway through while its iris node shrinks,
 * with input switched off until the end. The test runs once with half a second and once with a
 * full second, sampling just before the midpoint, just after it and past the end. Taps at the
 * screen centre, counted by the two fake levels, show that neither scene receives input in
 * between.
 */
#include <gtest/gtest.h>

#include "screenkit/round_fade_transition.h"
#include "support/driver.h"
#include "support/fake_level.h"

namespace {

using quilltest::Driver;
using quilltest::FakeLevel;

TEST(RoundFade, SwapsAtHalfItsDurationWithInputOffThroughout) {
    for (float duration : {0.5f, 1.0f}) {
        Driver driver;
        ASSERT_TRUE(driver.enterScene(FakeLevel::createScene(1)));
        engine::Scene* out = driver.runningScene();
        engine::Scene* in = FakeLevel::createScene(2);
        auto* incoming = dynamic_cast<FakeLevel*>(in->getChildren().front());
        auto* outgoing = driver.layerAs<FakeLevel>();
        auto* transition = RoundFadeTransition::create(duration, in);
        transition->retain();  // to look at it after the director let it go
        engine::Director::getInstance()->replaceScene(transition);
        driver.frames(1);
        ASSERT_EQ(driver.runningScene(), transition);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto* iris = transition->getChildByTag(RoundFadeTransition::IrisTag);
        ASSERT_NE(iris, nullptr);
        EXPECT_EQ(iris->getLocalZOrder(), 2);
        EXPECT_EQ(iris->getPosition(), (engine::Vec2{384, 512}));
        EXPECT_NEAR(iris->getScale(), 17.0f, 0.5f);
        EXPECT_FALSE(in->isVisible());
        EXPECT_TRUE(out->isVisible());

        // With a duration of 0.5 this advances 0.22 s, short of the swap at 0.25 s, and the 0.06 s
        // below crosses it. The margin of 0.03 s also absorbs the frame already run.
        driver.advance(duration / 2 - 0.03f);
        EXPECT_FALSE(dispatcher->isEnabled());
        EXPECT_FALSE(in->isVisible());
        driver.tap(384, 512);
        driver.advance(0.06f);
        EXPECT_TRUE(in->isVisible()) << duration;
        EXPECT_FALSE(out->isVisible());
        EXPECT_LT(iris->getScale(), 5.0f) << "the iris is nearly closed at the swap";
        EXPECT_FALSE(dispatcher->isEnabled());
        driver.tap(384, 512);
        EXPECT_EQ(incoming->touchesSeen + outgoing->touchesSeen, 0);

        driver.advance(duration / 2);
        EXPECT_FALSE(driver.inTransition());
        EXPECT_EQ(driver.runningScene(), in);
        EXPECT_TRUE(dispatcher->isEnabled());
        EXPECT_EQ(transition->getChildByTag(RoundFadeTransition::IrisTag), nullptr);
        // Balances the retain above, so transition must not be used after this.
        transition->release();
        driver.tap(384, 512);
        EXPECT_EQ(incoming->touchesSeen, 1);
    }
}

}  // namespace
