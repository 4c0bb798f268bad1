/*
 * Checks which share of its box a ProgressTimer shows for a given percentage, first as plain
 * numbers and then as drawn pixels. The number tests create timers without a sprite, since the
 * midpoint, change rate and percentage are enough for getVisibleFraction. The pixel tests wrap a
 * sprite in a timer, draw it into an image and probe pixels near the edges where the fill or the
 * colour should change.
 */
#include "platform/engine/progress_timer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "node_kinds_fixture.h"
#include "platform/engine/actions_progress.h"
#include "platform/engine/sprite.h"

namespace engine {
namespace {

using node_kinds_test::NodeKindsTest;

// An axis with rate 1 shows percentage / 100 of its length, one with rate 0 its full length. The
// shown part starts at midpoint * (1 - size), so the midpoint is the point that stays put:
// midpoint 1 at 25 % starts at 1 * (1 - 0.25) = 0.75, and midpoint 0.5 at 50 % starts at 0.25.
TEST(ProgressTimerFraction, BarGrowsFromItsMidpointAlongItsChangeRate) {
    const struct {
        const char* what;
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        Rect expected;  // shown share of the box: origin and size, 0..1
    } cases[] = {
        {"left to right, empty", {0, 1}, {1, 0}, 0, {0, 0, 0, 1}},
        {"left to right, 30 %", {0, 1}, {1, 0}, 30, {0, 0, 0.3f, 1}},
        {"left to right, full", {0, 0.5f}, {1, 0}, 100, {0, 0, 1, 1}},
        {"right to left", {1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"top down", {0.5f, 1}, {0, 1}, 40, {0, 0.6f, 1, 0.4f}},
        {"bottom up", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"from the centre out", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"both axes", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(nullptr);
        timer->setType(ProgressTimer::Type::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        const Rect shown = timer->getVisibleFraction();
        EXPECT_NEAR(shown.getMinX(), c.expected.getMinX(), 1e-6) << c.what;
        EXPECT_NEAR(shown.getMinY(), c.expected.getMinY(), 1e-6) << c.what;
        EXPECT_NEAR(shown.size.width, c.expected.size.width, 1e-6) << c.what;
        EXPECT_NEAR(shown.size.height, c.expected.size.height, 1e-6) << c.what;
    }
}

TEST(ProgressTimerFraction, PercentageStaysWithinTheBar) {
    ProgressTimer* timer = ProgressTimer::create(nullptr);
    // Finite values are clamped to 0..100, but infinity goes to 0 as NaN does, not to 100 as 250
    // does.
    const struct {
        float in;
        float out;
    } cases[] = {{-5, 0}, {0.5f, 0.5f}, {32, 32}, {100, 100}, {250, 100}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& c : cases) {
        timer->setPercentage(c.in);
        EXPECT_EQ(timer->getPercentage(), c.out) << c.in;
    }
}

class ProgressTimerTest : public NodeKindsTest {};

TEST_F(ProgressTimerTest, DrawsOnlyTheFilledPartOfItsSprite) {
    // Left half red, right half blue: a 40 % bar from the left shows red then a bit of blue.
    render::Image picture(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            picture.at(x, y) =
                x < 10 ? render::Color{255, 0, 0, 255} : render::Color{0, 0, 255, 255};
    }
    Sprite* sprite = Sprite::create(writePicture("bar.png", picture));
    ProgressTimer* bar = ProgressTimer::create(sprite);
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    // With the bottom-left corner at (5, 5), the full bar covers columns 5 to 24 and rows 5 to 14,
    // counted from the bottom.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(5, 5);
    EXPECT_EQ(bar->getContentSize(), Size(20, 10));

    bar->setPercentage(0);
    render::Image empty = drawn(bar, 30, 20);
    EXPECT_EQ(pixel(empty, 6, 10).a, 0);

    bar->setPercentage(60);  // 12 of 20 columns
    render::Image image = drawn(bar, 30, 20);
    // The 12 shown columns are 5 to 16: red up to 14, blue in 15 and 16, nothing from 17 on.
    EXPECT_EQ(pixel(image, 5, 10), (render::Color{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 14, 10), (render::Color{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 16, 10), (render::Color{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, 18, 10).a, 0);
    EXPECT_EQ(pixel(image, 24, 10).a, 0);
    EXPECT_EQ(pixel(image, 10, 3).a, 0);  // below the sprite

    // The same bar flipped shows the blue half's far edge first.
    sprite->setFlippedX(true);
    // The flip mirrors the picture but not the fill, which still covers columns 5 to 16.
    render::Image flipped = drawn(bar, 30, 20);
    EXPECT_EQ(pixel(flipped, 5, 10), (render::Color{0, 0, 255, 255}));
    EXPECT_EQ(pixel(flipped, 16, 10), (render::Color{255, 0, 0, 255}));
}

TEST_F(ProgressTimerTest, VerticalBarFromTheTopAndTheProgressAction) {
    Sprite* sprite = Sprite::create(writePicture("fill.png", 10, 20, {0, 255, 0, 255}));
    // setType is not called here, so the result depends on the type a new timer starts with.
    ProgressTimer* fill = ProgressTimer::create(sprite);
    fill->setMidpoint({0, 1});
    fill->setBarChangeRate({0, 1});
    fill->setAnchorPoint({0, 0});
    scene_->addChild(fill);
    fill->runAction(ProgressFromTo::create(1, 0, 25));
    // The action lasts 1 s, which is 60 frames; one more makes sure it has reached its end.
    frames(61);
    EXPECT_EQ(fill->getPercentage(), 25);
    render::Image image = drawn(fill, 10, 20);
    // 25 % of 20 rows is 5 rows, 15 to 19.
    EXPECT_EQ(pixel(image, 5, 19).g, 255);  // top row filled
    EXPECT_EQ(pixel(image, 5, 15).g, 255);
    EXPECT_EQ(pixel(image, 5, 14).a, 0);  // a quarter only
    EXPECT_EQ(pixel(image, 5, 0).a, 0);
}

}  // namespace
}  // namespace engine
