/*
 * Checks when the promotion button appears and when a tap on it is reported to the host. The
 * button needs two shared values, the image path in MoreAppPath and the permission in
 * isMoreAppShowFromService, and also the file itself on disk. Most tests put it on a bare layer so
 * that no other screen code interferes, and the last one tests it as part of the level screen.
 */
#include <gtest/gtest.h>

#include "screenkit/more_app_btn_common.h"
#include "shell/level_screen.h"
#include "state/globals.h"
#include "support/driver.h"

namespace {

using quilltest::Driver;

class PromotionButtonTest : public ::testing::Test {
  protected:
    // Computes the image path but writes no file, so each test decides when the file appears. The
    // button is moved to (688, 110), the point the tests tap.
    void SetUp() override {
        image = (folder.path() / "promo.png").string();
        engine::Scene* scene = engine::Scene::create();
        stage = engine::Layer::create();
        scene->addChild(stage);
        ASSERT_TRUE(driver.enterScene(scene));
        button = MoreAppBTNCommon::create();
        stage->addChild(button, 100);
        button->button->setPosition(688, 110);
        driver.clearHostCalls();
    }

    Driver driver;
    quilltest::TempFolder folder;
    std::string image;
    engine::Layer* stage = nullptr;
    MoreAppBTNCommon* button = nullptr;
};

// The file and path are ready from the start, which leaves the permission as the missing
// condition. Until it is given, the button has no size and a tap at its position hits nothing.
TEST_F(PromotionButtonTest, ShowsOnlyOnceAllowedAndTheImageExists) {
    quilltest::Fixtures(folder.path()).png("promo.png", 100, 50);
    MoreAppPath = image;
    driver.advance(0.5f);
    EXPECT_FALSE(button->button->isVisible()) << "not allowed yet";
    driver.tap(688, 110);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 0) << "no size, no hit";

    isMoreAppShowFromService = true;
    driver.frames(1);
    EXPECT_TRUE(button->button->isVisible());
    EXPECT_EQ(button->button->getContentSize().width, 100);
    driver.tap(688, 110);
    // A tap well outside the 100 by 50 image, so the count of one below also shows that the button
    // does not react to touches elsewhere.
    driver.tap(500, 500);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 1);
}

// The button looks for the file again as time passes instead of giving up after a first failure.
// One frame after the file is written it must be visible.
TEST_F(PromotionButtonTest, KeepsCheckingUntilTheNamedFileAppears) {
    MoreAppPath = image;
    isMoreAppShowFromService = true;
    driver.advance(1.0f);
    EXPECT_FALSE(button->button->isVisible());
    quilltest::Fixtures(folder.path()).png("promo.png", 60, 60);
    driver.frames(1);
    EXPECT_TRUE(button->button->isVisible());
}

TEST_F(PromotionButtonTest, DoesNotSwallowAndIsDeafWhileSwitchedOff) {
    quilltest::Fixtures(folder.path()).png("promo.png", 100, 50);
    MoreAppPath = image;
    isMoreAppShowFromService = true;
    driver.frames(1);
    int stageTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&stageTouches](engine::Touch*, engine::Event*) {
        ++stageTouches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, stage);
    // Touch_Method(2) makes the button deaf for two seconds and then switches it on again.
    button->Touch_Method(2);
    driver.tap(688, 110);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 0);
    driver.advance(1.0f);
    // Called 1 s into the first wait, this restarts it, so the button stays deaf until 3 s. The
    // tap at 2.5 s comes after the first wait would have ended at 2 s and must still go
    // unreported. The one at 3.1 s is reported.
    button->Touch_Method(2);
    driver.advance(1.5f);
    driver.tap(688, 110);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 0)
        << "the earlier switch-on is cancelled";
    driver.advance(0.6f);
    driver.tap(688, 110);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 1);
    // All three taps reach the layer below, including the one the button reported, so the button
    // does not swallow touches.
    EXPECT_EQ(stageTouches, 3);
}

TEST(PromotionButtonOnLevelScreen, TapsInTheFirstTwoSecondsAreNotReported) {
    Driver driver;
    quilltest::TempFolder folder;
    quilltest::Fixtures(folder.path()).png("promo.png", 100, 50);
    MoreAppPath = (folder.path() / "promo.png").string();
    isMoreAppShowFromService = true;
    ASSERT_TRUE(driver.enterScene(LevelScreen::createScene()));
    auto* screen = driver.layerAs<LevelScreen>();
    // Gives the button time to load its image, so that its centre is worked out from the real
    // size.
    driver.frames(2);
    const engine::Vec2 where = driver.worldCentre(screen->moreApp->button);
    driver.tap(where);
    // Still inside the level screen's two-second hold. The button shares that hold with the cards
    // and arrows, and the 0.3 s step further down ends it.
    driver.advance(1.8f);
    driver.tap(where);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 0);
    driver.advance(0.3f);
    driver.tap(where);
    EXPECT_EQ(driver.hostCallCount("MoreAppBTNOnClickListenerF"), 1);
}

}  // namespace
