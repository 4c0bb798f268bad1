/*
 * Checks the hint layer, whose hand, press hand, ring and arrow show the player where to touch.
 * The same sprites serve hint after hint, so a new call has to replace the running actions and a
 * hide has to cancel them. Each test starts a hint, steps the clock past a delay or a slide, and
 * reads opacity, position or the number of running actions. Idle sprites are parked at coordinates
 * of 10000 and more, far outside the screen.
 */
#include "toolkit/hint_animation.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class HintAnimationTest : public ToolkitTest {
  protected:
    // The layer joins the stage before a hint is started, because actions advance only on nodes in
    // the running scene.
    HintAnimation* hints() {
        engine::Layer* stage = openStage();
        HintAnimation* layer = HintAnimation::create();
        stage->addChild(layer, 10);
        return layer;
    }
};

// The sprites are concealed in different ways: hand and ring by opacity 0, the press hand by its
// visible flag, the arrow by its position. Code that shows one of them has to undo the right one.
TEST_F(HintAnimationTest, StartsWithEverySpriteParkedAndTransparent) {
    HintAnimation* layer = hints();
    EXPECT_EQ(layer->hand->getOpacity(), 0);
    EXPECT_EQ(layer->ring->getOpacity(), 0);
    EXPECT_FALSE(layer->pressHand->isVisible());
    EXPECT_EQ(layer->arrow->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    EXPECT_EQ(layer->arrow->getLocalZOrder(), 20);
}

TEST_F(HintAnimationTest, OneWaySlidesOnceBesideThePointsThenParks) {
    HintAnimation* layer = hints();
    layer->OneWayHintAnimation(0.5f, 100.0f, 200.0f, 300.0f, 400.0f, 1, 1);
    // The hand starts 50 to the right of the given point: 100 + 50 = 150, with y unchanged.
    EXPECT_EQ(layer->hand->getPosition(), engine::Vec2(150.0f, 200.0f));
    driver_->advance(0.5f + 3 * Frame);
    EXPECT_EQ(layer->hand->getOpacity(), 255);
    driver_->advance(1.0f);
    EXPECT_FALSE(layer->hand->isVisible());
    driver_->advance(0.3f);
    EXPECT_EQ(layer->hand->getPosition(), engine::Vec2(10000.0f, 10000.0f));
}

TEST_F(HintAnimationTest, OneWayStartedAgainRestartsFromTheNewStart) {
    HintAnimation* layer = hints();
    layer->OneWayHintAnimation(0.0f, 100.0f, 200.0f, 300.0f, 400.0f, -1, 2);
    driver_->advance(1.0f);
    layer->OneWayHintAnimation(0.0f, 500.0f, 600.0f, 700.0f, 800.0f, -1, 2);
    EXPECT_EQ(layer->hand->getPosition(), engine::Vec2(550.0f, 600.0f));
    driver_->advance(1.0f);
    // The slide runs from 550 to 750 in 2 s, so after 1 s the hand is halfway, at 650. Had the
    // first slide kept running, it would pull the hand away from there.
    EXPECT_NEAR(layer->hand->getPositionX(), 650.0f, 3.0f);
}

TEST_F(HintAnimationTest, ArrowBobsByItsDirectionAndStandsStillForAnyOther) {
    // Offsets are in layer units with y pointing up: direction 0 bobs down by 15, 5 up and right,
    // 7 up and left. Values outside the table, such as 8 and -1, give a zero offset instead of an
    // error.
    const struct {
        int direction;
        engine::Vec2 offset;
    } cases[] = {{0, {0, -15}}, {5, {15, 15}}, {7, {-15, 15}}, {8, {0, 0}}, {-1, {0, 0}}};
    HintAnimation* layer = hints();
    const engine::Vec2 point(300.0f, 300.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(arrowHintOffset(c.direction), c.offset);
        layer->ShowArrowHint(point, 0.0f, 0.2f, c.direction);
        driver_->advance(0.2f + 2 * Frame);
        EXPECT_NEAR(layer->arrow->getPositionX(), point.x, 1.0f);
        driver_->advance(0.5f);
        // For direction 5 the arrow has gone from 300 to 315 on both axes by now. The tolerance of
        // 1 allows for whole frames not meeting the turning point exactly.
        EXPECT_NEAR(layer->arrow->getPositionX(), point.x + c.offset.x, 1.0f);
        EXPECT_NEAR(layer->arrow->getPositionY(), point.y + c.offset.y, 1.0f);
    }
}

TEST_F(HintAnimationTest, RingPulsesFromTheStartButShowsOnlyAfterItsDelay) {
    HintAnimation* layer = hints();
    layer->RoundHint({200.0f, 200.0f}, 2.0f);
    EXPECT_EQ(layer->ring->getLocalZOrder(), 100000);
    driver_->advance(0.5f);
    EXPECT_EQ(layer->ring->getOpacity(), 0);
    EXPECT_LT(layer->ring->getScale(), 0.5f);
    // The clock stands at 1.9 s, just short of the 2 s delay; the next step takes it to 2.1 s. The
    // scale has been changing all along, so only the opacity waits.
    driver_->advance(1.4f);
    EXPECT_EQ(layer->ring->getOpacity(), 0);
    driver_->advance(0.2f);
    EXPECT_EQ(layer->ring->getOpacity(), 255);
    layer->HideRoundHint();
    EXPECT_EQ(layer->ring->getOpacity(), 0);
    // The ring is parked at y 100000, not at 10000 like the hand.
    EXPECT_EQ(layer->ring->getPosition(), engine::Vec2(10000.0f, 100000.0f));
}

TEST_F(HintAnimationTest, HideHintRightAfterATapHintKeepsThePressHandHidden) {
    HintAnimation* layer = hints();
    layer->ShowTapHintHand({300.0f, 300.0f}, 30.0f, 0.5f);
    EXPECT_FLOAT_EQ(layer->pressHand->getRotation(), 30.0f);
    layer->HideHint();
    // Leaves time for whatever the tap hint had queued. An action that outlived HideHint could
    // make the press hand visible again, hence also the check for zero running actions.
    driver_->advance(2.0f);
    EXPECT_FALSE(layer->pressHand->isVisible());
    EXPECT_EQ(layer->pressHand->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    EXPECT_EQ(layer->pressHand->getNumberOfRunningActions(), 0u);
}

TEST_F(HintAnimationTest, BlinkFadesTheHandInAndOutTheGivenTimes) {
    HintAnimation* layer = hints();
    layer->BlinkHint({300.0f, 300.0f}, 2);
    driver_->advance(0.5f + 2 * Frame);
    EXPECT_EQ(layer->hand->getOpacity(), 255);
    // Faded out by 1.3 s, in again from 1.5 s, out for good by 2.8 s, done at 3 s.
    driver_->advance(0.8f);
    EXPECT_EQ(layer->hand->getOpacity(), 0);
    driver_->advance(1.5f);
    EXPECT_EQ(layer->hand->getOpacity(), 0);
    // At about 2.83 s the hand is already transparent, but the closing pause of the second blink
    // still runs until 3 s.
    EXPECT_EQ(layer->hand->getNumberOfRunningActions(), 1u);
    driver_->advance(0.2f);
    EXPECT_EQ(layer->hand->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace toolkittest
