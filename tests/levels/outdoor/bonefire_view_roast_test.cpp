/*
 * Roasts sausages over the bonfire frame by frame and checks when sounds, labels, skewer pictures
 * and counters change. SetUp plays the level as far as the plate of sausages, so a test starts
 * with spearSausage(), which leaves the finger down, and then steers that same touch with
 * overFire() and moveFinger(). Where the exact frame matters, framesUntil() steps the driver and
 * watches the play count of a sound.
 */
#include <cmath>

#include "bonefire_view_fixture.h"
#include "levels/outdoor/bonefire_view_layout.h"

namespace outdoortest {
namespace {

class BonfireRoastTest : public BonfireTest {
  protected:
    void SetUp() override {
        BonfireTest::SetUp();
        openBonfire();
        playToFire();
        waitForRoasting();
    }
    // Frames until `file` has played once more, counting the frame that moved the finger.
    int framesUntil(const std::string& file, int counted, int limit = 200) {
        // The count on entry is the baseline, so an earlier play of the same sound does not end
        // the wait. A call with `counted` 21 that returns 65 has run 44 frames; handing the last
        // result to the next call keeps one running frame number.
        const int before = played(file);
        for (int frame = counted; frame < limit; ++frame) {
            if (played(file) > before) return frame;
            driver_->frames(1);
        }
        // No frame number is negative, so a sound that never came fails the exact comparisons and
        // the >= 0 checks alike.
        return -1;
    }
};

// From 0 the progress climbs 0.5 a frame over the fire: "hold it" comes on the 21st frame,
// ready on the 65th, burnt on the 121st.
TEST_F(BonfireRoastTest, OverTheFireASausageIsHeldReadyAndBurntOnTheirFrames) {
    spearSausage();
    EXPECT_TRUE(bonfire->Food_On_Skewer);
    EXPECT_EQ(bonfire->Skewer->getFileName(), "mash_Rom_With.png");
    overFire();
    // The move over the fire is itself frame 1, so the progress is 0.5 x frame: 10.5 on frame 21,
    // 32.5 on 65, 60.5 on 121.
    EXPECT_EQ(framesUntil("hold it.mp3", 1), 21);
    EXPECT_EQ(bonfire->Hold_Label->getString(), "hold it");
    EXPECT_EQ(framesUntil("ready.mp3", 21), 65);
    EXPECT_EQ(bonfire->Hold_Label->getTag(), Bonefire_View::Ready);
    EXPECT_EQ(framesUntil("it's burnt.mp3", 65), 121);
    EXPECT_EQ(bonfire->Hold_Label->getString(), "burned");
    EXPECT_EQ(bonfire->Eat_Hint->getOpacity(), 0);
    lift();
    // The extra frame carries the clock past 1.5 s, so that rounding cannot leave a step due then
    // still waiting.
    driver_->advance(1.5f + Frame);
    EXPECT_EQ(bonfire->Items_Done, 1) << "a burnt sausage counts";
    EXPECT_FLOAT_EQ(roast(), 0.0f);
    driver_->advance(1.0f);
    EXPECT_EQ(bonfire->Skewer->getPosition(), bonfire_layout::SkewerHome);
    EXPECT_EQ(bonfire->Skewer->getFileName(), "mash_Rom_Without.png");
}

// A raw sausage taken away cools, and runs down to nothing in the second after the lift; brought
// back over the fire meanwhile it stands off the 0.5 steps. It still becomes ready and burns.
TEST_F(BonfireRoastTest, ASausageBroughtBackDuringItsCoolDownStillBecomesReadyAndBurns) {
    spearSausage();
    overFire();
    driver_->frames(40);
    // The frame of the move and the 40 after it give 41 x 0.5 = 20.5: past "hold it", short of
    // ready.
    EXPECT_FLOAT_EQ(roast(), 20.5f);
    moveFinger(fingerForTip(bonfire_layout::SkewerHome));
    lift();
    driver_->frames(8);
    EXPECT_TRUE(bonfire->Food_On_Skewer) << "a raw sausage stays on the skewer";

    spearSausage();
    const float cooled = roast();
    ASSERT_GT(cooled, 10.0f);
    // Progress off the 0.5 grid can pass a threshold without ever equalling it. On the grid the
    // rest would repeat the test above, hence the assertion.
    ASSERT_NE(std::fmod(cooled, 0.5f), 0.0f) << "off the 0.5 steps when it comes back";
    overFire();
    EXPECT_GE(framesUntil("ready.mp3", 1), 0);
    EXPECT_GE(framesUntil("it's burnt.mp3", 1), 0);
    EXPECT_EQ(played("hold it.mp3"), 1) << "each event once per sausage";
}

TEST_F(BonfireRoastTest, AReadySausageKeepsAwayFromTheFireAndEachMouthBitesOncePerThreeSeconds) {
    spearSausage();
    overFire();
    // One frame more than ready needs, and far from the 121 that burn.
    driver_->frames(65);
    ASSERT_EQ(bonfire->Hold_Label->getTag(), Bonefire_View::Ready);
    const float ready = roast();
    moveFinger(fingerForTip(bonfire_layout::SkewerHome));
    driver_->frames(30);
    EXPECT_FLOAT_EQ(roast(), ready);

    moveFinger(fingerForMouth(bonfire_layout::BoyMouth));
    EXPECT_EQ(played("Bonefire_Boy_Eat.mp3"), 1);
    EXPECT_EQ(bonfire->Skewer->getFileName(), "Bone_Fire_View_02.png");
    driver_->advance(1.0f);
    EXPECT_EQ(played("Bonefire_Boy_Eat.mp3"), 1) << "the boy bites once per 3 s";
    moveFinger(fingerForMouth(bonfire_layout::GirlMouth));
    EXPECT_EQ(played("Bonefire_girl_Eat.mp3"), 1);
    EXPECT_EQ(bonfire->Skewer->getFileName(), "Bone_Fire_View_03.png");
    moveFinger(fingerForMouth(bonfire_layout::BoyMouth));
    EXPECT_EQ(played("Bonefire_Boy_Eat.mp3"), 1);
    // With the 1.0 s above this completes the boy's 3 s. The finger already stands on his mouth,
    // so the bite comes without a new move.
    driver_->advance(2.0f);
    EXPECT_EQ(played("Bonefire_Boy_Eat.mp3"), 2);
    EXPECT_EQ(bonfire->Skewer->getFileName(), "mash_Rom_Without.png");
    EXPECT_EQ(bonfire->Hold_Label->getTag(), Bonefire_View::Finished);
    driver_->advance(1.5f + Frame);
    EXPECT_EQ(bonfire->Items_Done, 1);
    EXPECT_EQ(bonfire->Bites, 0);
    // No lift() was called: finishing the sausage ends the drag by itself.
    EXPECT_FALSE(bonfire->Is_Dragging);
}

TEST_F(BonfireRoastTest, OnlyOneSausageGoesOnTheSkewer) {
    spearSausage();
    for (engine::Sprite* other : {bonfire->Sausages[1], bonfire->Sausages[2]}) {
        moveFinger(fingerForTip(other->getPosition()));
        // A scale of 0 is how a sausage leaves the plate, so a positive one shows it was not
        // speared.
        EXPECT_GT(other->getScale(), 0.0f);
    }
    EXPECT_FLOAT_EQ(bonfire->Sausages[0]->getScale(), 0.0f);
}

}  // namespace
}  // namespace outdoortest
