/*
 * Works the diamond stickers of the ring designer by their body and their four handles: close,
 * scale, flip and rotate. A sticker in use raises the global isStikerInUse and marks the held part
 * with a tag; the end of the touch clears both and starts the delay after which the handles fade.
 * Positions are written in the sticker's own layer units and pass through onScreen before they
 * reach the driver, which takes screen points. Many checks depend on a sticker's age, and a
 * sticker is already about half a second old when add returns.
 */
#include <cmath>

#include "jwellry_fixture.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace gifttest {
namespace {

// Each test works on diamond stickers; the diamond panel is open.
class StickerTest : public RingDesignerTest {
  protected:
    // The order matters: the pictures come first, then the level, then the diamond panel, since
    // add taps a thumbnail that shows only while that panel is open.
    void SetUp() override {
        RingDesignerTest::SetUp();
        level_ = openDesigner();
        openCategory(level_, Jwellry::Diamond);
    }
    // The tap is followed by a wait of 0.5 s and two frames, so the sticker is about 0.53 s old on
    // return and two stickers in a row are that far apart in age.
    ScaleRotSprite* add() { return addDiamond(level_); }
    engine::Vec2 centreOf(ScaleRotSprite* sticker) const {
        return onScreen(sticker, sticker->stickerImage->getPosition());
    }
    engine::Vec2 handleAt(engine::Sprite* handle) const { return driver_->worldCentre(handle); }
    // The frame and the four handles in one list, so that a single part out of step with the
    // others fails the comparison with all().
    std::vector<uint8_t> handleOpacities(ScaleRotSprite* sticker) const {
        return {sticker->stickerFrame->getOpacity(), sticker->closeHandle->getOpacity(),
                sticker->scaleHandle->getOpacity(), sticker->flipHandle->getOpacity(),
                sticker->rotateHandle->getOpacity()};
    }
    static std::vector<uint8_t> all(uint8_t opacity) { return std::vector<uint8_t>(5, opacity); }

    Jwellry* level_ = nullptr;
};

TEST_F(StickerTest, ANewStickerStopsEverySoundAndItsHandlesFadeAfterASecondAndAHalf) {
    markSounds();
    ScaleRotSprite* sticker = add();
    ASSERT_NE(sticker, nullptr);
    const auto sounds = soundsSinceMark();
    // Finds the stop first and then looks for the tap sound only from there on, which proves the
    // order of the two and not just that both happened.
    const auto stopAll = std::find_if(sounds.begin(), sounds.end(), [](const auto& event) {
        return event.kind == "stopAllEffects";
    });
    ASSERT_NE(stopAll, sounds.end());
    EXPECT_NE(std::find_if(stopAll, sounds.end(),
                           [](const auto& event) { return event.file == "Tap Button.mp3"; }),
              sounds.end())
        << "the thumbnail's tap sound comes after the stop";
    EXPECT_EQ(handleOpacities(sticker), all(ReadyOpacity));
    EXPECT_FLOAT_EQ(sticker->scaleHandle->getRotation(), 45.0f);
    // 0.5 s have passed since the thumbnail's tap.
    driver_->advance(0.9f);
    EXPECT_EQ(handleOpacities(sticker), all(ReadyOpacity));
    driver_->advance(0.2f);
    EXPECT_EQ(handleOpacities(sticker), all(0));
    EXPECT_EQ(add()->getTag(), 1001);
}

TEST_F(StickerTest, ATapOnAFadedStickerOnlyBringsItsHandlesBackAndAFadingOneIgnoresTouches) {
    ScaleRotSprite* sticker = add();
    // Half-way through the fade, 1.55 s after the thumbnail's tap.
    driver_->advance(1.0f);
    const uint8_t fading = sticker->closeHandle->getOpacity();
    // These two make sure that the tap really falls within the short fade; at full or zero opacity
    // it would test something else.
    ASSERT_GT(fading, 0);
    ASSERT_LT(fading, ReadyOpacity);
    driver_->tap(handleAt(sticker->closeHandle));
    EXPECT_EQ(level_->getChildByTag(1000), sticker) << "a fading close does nothing";

    driver_->advance(0.2f);
    const int buttons = played("Other button.mp3");
    // A whole drag, not just a tap: the touch that brings the handles back must not go on to move
    // the sticker.
    driver_->drag(centreOf(sticker), centreOf(sticker) + engine::Vec2{-50.0f, 0.0f}, 4);
    EXPECT_EQ(handleOpacities(sticker), all(ReadyOpacity));
    EXPECT_EQ(sticker->stickerImage->getPosition(), (engine::Vec2{384.0f, 512.0f}))
        << "the tap that brings the handles back moves nothing";
    EXPECT_EQ(played("Other button.mp3"), buttons);
    // Twice the usual delay of a second and a half, to show that bringing the handles back does
    // not start the fade by itself.
    driver_->advance(3.0f);
    EXPECT_EQ(handleOpacities(sticker), all(ReadyOpacity)) << "no fade until a use ends";
}

TEST_F(StickerTest, TheBodyFollowsTheFingerUpToItsTwoBounds) {
    ScaleRotSprite* sticker = add();
    // The finger lands 10 units right of the centre at (384, 512) and 10 below it, and that offset
    // is kept for the whole drag: a finger at (310, 402) puts the centre at (300, 412).
    const engine::Vec2 grip = onScreen(sticker, {394.0f, 502.0f});
    driver_->touchBegin(0, grip);
    EXPECT_TRUE(isStikerInUse);
    EXPECT_EQ(sticker->stickerImage->getTag(), ScaleRotSprite::HeldTag);
    driver_->touchMove(0, onScreen(sticker, {310.0f, 402.0f}));
    EXPECT_EQ(sticker->stickerImage->getPosition(), (engine::Vec2{300.0f, 412.0f}));
    driver_->touchMove(0, onScreen(sticker, {-100.0f, 900.0f}));
    EXPECT_EQ(sticker->stickerImage->getPosition(), (engine::Vec2{-110.0f, 910.0f}))
        << "left and up are open";
    driver_->touchMove(0, onScreen(sticker, {700.0f, 0.0f}));
    // With the offset the centre would come to (690, 10); it is held at no more than 420 in x and
    // no less than 70 in y.
    EXPECT_EQ(sticker->stickerImage->getPosition(), (engine::Vec2{420.0f, 70.0f}));
    driver_->touchEnd(0, onScreen(sticker, {700.0f, 0.0f}));
    EXPECT_FALSE(isStikerInUse);
    EXPECT_EQ(sticker->stickerImage->getTag(), ScaleRotSprite::ReleasedTag);
    EXPECT_EQ(lastEffect(), "put tap.mp3");
    driver_->advance(1.7f);
    EXPECT_EQ(handleOpacities(sticker), all(0));
}

// The finger, the sticker's centre and the handle's corner are compared in one space, so under
// the layer's 0.8 squeeze a finger resting on the corner keeps the size.
TEST_F(StickerTest, TheScaleHandleGrowsAndShrinksTheStickerWithTheFingerWithinItsLimits) {
    ScaleRotSprite* sticker = add();
    const engine::Vec2 centre{384.0f, 512.0f};
    // The picture is 150 units square, so its lower right corner is 75 right of the centre and 75
    // below it.
    const engine::Vec2 corner{459.0f, 437.0f};
    const engine::Vec2 outward = (corner - centre) / (corner - centre).length();
    driver_->touchBegin(0, onScreen(sticker, corner));
    EXPECT_EQ(sticker->scaleHandle->getTag(), ScaleRotSprite::HeldTag);
    driver_->touchMove(0, onScreen(sticker, corner));
    EXPECT_FLOAT_EQ(sticker->stickerImage->getScale(), 1.0f);
    EXPECT_EQ(sticker->scaleHandle->getColor(), (engine::Color3B{100, 100, 100}));

    struct Step {
        float beyond;  // units beyond the current corner, along the diagonal
        float scale;
    };
    // The scale changes by 0.01 for each started 5 units between finger and corner, and half a
    // unit is too little to count. So 3 units add one step, 7.5 add two (1.01 to 1.03), and 12
    // inwards take three away (1.03 to 1.0).
    const Step steps[] = {{0.5f, 1.0f}, {3.0f, 1.01f}, {7.5f, 1.03f}, {-12.0f, 1.0f}};
    for (const Step& step : steps) {
        // The corner moves outwards as the sticker grows, so its distance is worked out again for
        // each step: about 106.1 at scale 1 and 107.1 at 1.01.
        const float reach = (corner - centre).length() * sticker->stickerImage->getScale();
        driver_->touchMove(0, onScreen(sticker, centre + outward * (reach + step.beyond)));
        EXPECT_NEAR(sticker->stickerImage->getScale(), step.scale, 1e-5f) << step.beyond;
    }
    driver_->touchMove(0, onScreen(sticker, centre + outward * 2000.0f));
    EXPECT_FLOAT_EQ(sticker->stickerImage->getScale(), 1.5f);
    // Each move shrinks by a step per started 5 units inside the corner, down to the limit.
    for (int move = 0; move < 10; ++move) {
        driver_->touchMove(0, onScreen(sticker, centre));
    }
    EXPECT_FLOAT_EQ(sticker->stickerImage->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(sticker->stickerImage->getScaleY(), 0.5f);
    driver_->touchEnd(0, onScreen(sticker, centre));
    EXPECT_EQ(sticker->scaleHandle->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(sticker->scaleHandle->getTag(), ScaleRotSprite::ReleasedTag);
    EXPECT_EQ(lastEffect(), "put tap.mp3");
}

TEST_F(StickerTest, TheRotateHandleTurnsTheStickerTowardsTheFinger) {
    // Straight up counts as 0 degrees, so the -20 below, with the finger right above the centre,
    // is a fixed turn added to the finger's direction.
    EXPECT_FLOAT_EQ(rotateNodeToPoint({0.0f, 0.0f}, {0.0f, 10.0f}), 0.0f);
    ScaleRotSprite* sticker = add();
    driver_->touchBegin(0, handleAt(sticker->rotateHandle));
    EXPECT_EQ(sticker->rotateHandle->getTag(), ScaleRotSprite::HeldTag);
    driver_->touchMove(0, onScreen(sticker, {384.0f, 800.0f}));
    EXPECT_NEAR(sticker->stickerImage->getRotation(), -20.0f, 1e-3f);
    driver_->touchMove(0, onScreen(sticker, {700.0f, 512.0f}));
    // -290 degrees, or 70 when the finger's height rounds a hair above the centre's.
    EXPECT_NEAR(std::remainder(sticker->stickerImage->getRotation() - 70.0f, 360.0f), 0.0f, 1e-2f);
    EXPECT_EQ(sticker->rotateHandle->getColor(), (engine::Color3B{100, 100, 100}));
    driver_->touchEnd(0, onScreen(sticker, {700.0f, 512.0f}));
    EXPECT_EQ(sticker->rotateHandle->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_FALSE(isStikerInUse);
}

// The flip is tested after the body, so it answers on the part of its handle off the picture.
TEST_F(StickerTest, FlippingTwiceRestoresTheUnmirroredPicture) {
    ScaleRotSprite* sticker = add();
    // The tag has three states: unset before the first flip, then mirrored and unmirrored in turn.
    // It does not go back to unset once the flip has been used.
    EXPECT_EQ(sticker->flipHandle->getTag(), engine::Node::INVALID_TAG);
    // The picture's lower left corner is at (309, 437). This point is 10 units outside it both
    // ways, but still on the 40-unit handle centred there.
    const engine::Vec2 flipAt = onScreen(sticker, {299.0f, 427.0f});
    driver_->tap(flipAt);
    EXPECT_TRUE(sticker->stickerImage->isFlippedX());
    EXPECT_TRUE(sticker->stickerFrame->isFlippedX());
    EXPECT_EQ(sticker->flipHandle->getTag(), ScaleRotSprite::MirroredTag);
    EXPECT_FALSE(isStikerInUse);
    driver_->tap(flipAt);
    EXPECT_FALSE(sticker->stickerImage->isFlippedX());
    EXPECT_FALSE(sticker->stickerFrame->isFlippedX());
    EXPECT_EQ(sticker->flipHandle->getTag(), ScaleRotSprite::UnmirroredTag);
    driver_->advance(1.7f);
    EXPECT_EQ(handleOpacities(sticker), all(0)) << "a flip starts the fade";
}

// The close takes the sticker and its own listener away inside that listener's handler.
TEST_F(StickerTest, TheCloseRemovesTheStickerFromInsideItsOwnTouchAndLeavesAGapInTheTags) {
    ScaleRotSprite* first = add();
    // Taken before the tap, because the sticker is gone afterwards and `first` must not be used
    // again.
    const engine::Vec2 closeAt = handleAt(first->closeHandle);
    const size_t listeners =
        engine::Director::getInstance()->getEventDispatcher()->getListeners().size();
    driver_->tap(closeAt);
    EXPECT_EQ(level_->getChildByTag(1000), nullptr);
    EXPECT_EQ(lastEffect(), "Tap Button.mp3");
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListeners().size(),
              listeners - 1);
    // Taps the empty place and lets two frames pass, so that anything still tied to the removed
    // sticker would show up here.
    driver_->tap(closeAt);
    driver_->frames(2);

    ScaleRotSprite* second = add();
    // Tags are not handed out again: 1000 stays empty after the close, and the drag below checks
    // that touches still reach a sticker beyond the gap.
    EXPECT_EQ(second->getTag(), 1001);
    driver_->drag(centreOf(second), centreOf(second) + engine::Vec2{-30.0f, 0.0f}, 3);
    EXPECT_LT(second->stickerImage->getPositionX(), 384.0f) << "the host skips the missing tag";
}

TEST_F(StickerTest, TheProcessResetPutsTheTagsBackAndFreesAStickerHeldWhenTheRunEnded) {
    ScaleRotSprite* sticker = add();
    driver_->touchBegin(0, centreOf(sticker));
    ASSERT_TRUE(isStikerInUse);
    ASSERT_EQ(stickerTag, 1001);
    // The level goes away with the driver, so the pointer is cleared first. The touch is
    // deliberately left without an end, to show that the reset lowers the flag and not the release
    // of the finger.
    level_ = nullptr;
    driver_.reset();
    EXPECT_FALSE(isStikerInUse);
    EXPECT_EQ(stickerTag, 1000);
}

// The stickers hear a touch top-most first; the first that starts a use holds all the others.
TEST_F(StickerTest, WhileOneStickerIsWorkedTheOthersKeepStillAndLoseTheirHandles) {
    ScaleRotSprite* below = add();
    ScaleRotSprite* above = add();
    // The lower sticker is only about 1.07 s old here, short of its fade, so the loss of its
    // handles below is due to the touch and not to its age.
    ASSERT_EQ(handleOpacities(below), all(ReadyOpacity));
    driver_->touchBegin(0, centreOf(above));
    EXPECT_EQ(above->stickerImage->getTag(), ScaleRotSprite::HeldTag);
    EXPECT_NE(below->stickerImage->getTag(), ScaleRotSprite::HeldTag);
    EXPECT_EQ(handleOpacities(below), all(0)) << "the body drag hides the others' handles";
    driver_->touchMove(0, onScreen(above, {250.0f, 400.0f}));
    // The touch began exactly at the centre, so there is no offset and the sticker lands on the
    // finger's point. The lower one, under the same first touch, has to stay where it was.
    EXPECT_EQ(above->stickerImage->getPosition(), (engine::Vec2{250.0f, 400.0f}));
    EXPECT_EQ(below->stickerImage->getPosition(), (engine::Vec2{384.0f, 512.0f}));
    driver_->touchEnd(0, onScreen(above, {250.0f, 400.0f}));
    EXPECT_FALSE(isStikerInUse);

    // With its handles gone, the lower sticker's tap only shows them.
    driver_->tap(centreOf(below));
    EXPECT_EQ(handleOpacities(below), all(ReadyOpacity));
    EXPECT_EQ(below->stickerImage->getPosition(), (engine::Vec2{384.0f, 512.0f}));
}

}  // namespace
}  // namespace gifttest
