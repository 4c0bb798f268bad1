/*
 * Plays the board stage of the tent level on a launched app and checks steps, sounds, pictures and
 * positions as parts go on. The set-up brings the level to step 4, where the first pole waits, and
 * the tests start from there. An even step means a part is waiting and the odd step after it means
 * that part is held: a release on the target moves on to the next even step, a miss returns to the
 * one before. Poles use steps 4 to 11, spikes 12 to 19 and hammer blows 20 to 27; 28 is reached
 * when the last blow lands.
 */
#include "phase1_make_tent_view_fixture.h"
#include "screenkit/helpers.h"
#include "toolkit/hint_animation.h"

namespace outdoortest {
namespace {

// Added to a wait whose effect falls right at its end, so the check does not come a frame early.
constexpr float Frame = 1.0f / 60.0f;
// Where poles and spikes wait their turn, in the board's space; a part that misses its target
// comes back here.
const engine::Vec2 Tray{162.0f, 454.0f};
const engine::Vec2 HammerRest{352.0f, 750.0f};

class TentBoardTest : public TentTest {
  protected:
    void SetUp() override {
        TentTest::SetUp();
        openTent();
        skipStory();
        unroll();
    }
    // The ring is hidden by moving it far off the screen, so its position is compared and not a
    // visibility flag.
    bool ringShows() const {
        return tent->hintLayer->ring->getPosition() != engine::Vec2{10000.0f, 100000.0f};
    }
};

TEST_F(TentBoardTest, PolesSpikesAndBlowsGoOnOneAtATimeAndTheBoardFoldsAway) {
    for (int pole = 0; pole < 4; ++pole) {
        SCOPED_TRACE("pole " + std::to_string(pole + 1));
        placeBoardPart();
        EXPECT_EQ(tent->ViewStep, 6 + 2 * pole);
        driver_->advance(1.2f);
        EXPECT_EQ(played("handle drag.mp3"), pole + 1);
        // The three waits of a pole add up to 2.6 s and a frame, the time after which the next
        // pole can be pressed.
        driver_->advance(0.6f + Frame);
        EXPECT_GT(tent->folds[static_cast<size_t>(pole)]->getScaleX(), 0.99f);
        driver_->advance(0.8f);
        if (pole == 0) {
            EXPECT_EQ(tent->buildBoard->getLocalZOrder(), 2) << "over the girl from now on";
            EXPECT_EQ(tent->tentSkeleton->getLocalZOrder(), 1);
        }
    }
    EXPECT_EQ(tent->spikes[0]->getPosition(), Tray);
    for (int spike = 0; spike < 4; ++spike) {
        placeBoardPart();
        EXPECT_EQ(played("nail put in handle hole.mp3"), spike + 1);
        EXPECT_EQ(tent->ViewStep, 14 + 2 * spike);
        driver_->advance(0.7f);
    }
    EXPECT_EQ(tent->hammer->getPosition(), HammerRest);
    driver_->advance(0.2f);
    EXPECT_EQ(lastEffect(), "Hammer the spikes one by one.mp3");

    for (int blow = 0; blow < 4; ++blow) {
        SCOPED_TRACE("blow " + std::to_string(blow + 1));
        // The count runs over the whole test, so it is taken before the blow and only the
        // difference is judged.
        const int nextPrompts = played("let's do the next one.mp3");
        placeBoardPart();
        EXPECT_EQ(tent->ViewStep, 22 + 2 * blow);
        driver_->advance(1.7f + Frame);
        EXPECT_EQ(tent->spikes[static_cast<size_t>(blow)]->getFileName(), "p1_nail_2.png");
        driver_->advance(0.9f);
        EXPECT_EQ(played("nail tap.mp3"), 2 * (blow + 1)) << "two swings";
        // The fourth blow's prompt gives way to the one armed 3 s after it.
        EXPECT_LE(played("let's do the next one.mp3") - nextPrompts, blow < 3 ? 1 : 0);
    }
    EXPECT_EQ(tent->hammer->getOpacity(), 0) << "the last blow fades the hammer where it struck";
    EXPECT_EQ(tent->ViewStep, 28);
    driver_->advance(1.0f);
    EXPECT_FLOAT_EQ(tent->buildBoard->getScale(), 0.0f);
    EXPECT_TRUE(tent->tentFrame->isVisible());
    EXPECT_FALSE(tent->rolledTent->isVisible());
}

TEST_F(TentBoardTest, APartLetGoShortOfItsTargetGoesBackWithTheStep) {
    struct Case {
        int step;
        engine::Vec2 home;
    };
    for (const Case& c : {Case{4, Tray}, Case{12, Tray}, Case{20, HammerRest}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // From step 4 it takes four parts to reach 12 and four more to reach 20; the first case
        // starts at 4 and places nothing.
        while (tent->ViewStep < c.step) {
            placeBoardPart();
            driver_->advance(2.6f);
        }
        engine::Sprite* part = waitingBoardPart();
        dragBoardPartShort();
        EXPECT_EQ(tent->ViewStep, c.step);
        EXPECT_FALSE(ringShows());
        driver_->advance(0.2f + Frame);
        EXPECT_EQ(part->getPosition(), c.home);
        driver_->touchBegin(
            0, tent->buildBoard->convertToWorldSpace(c.home + engine::Vec2{0.0f, 20.0f}));
        // The press alone makes the step odd, for example 12 to 13, and the release without a move
        // takes it back to 12.
        driver_->advance(0.1f + Frame);
        EXPECT_EQ(tent->ViewStep, c.step + 1);
        EXPECT_TRUE(ringShows()) << "the ring shows again at the next tap";
        driver_->touchEnd(
            0, tent->buildBoard->convertToWorldSpace(c.home + engine::Vec2{0.0f, 20.0f}));
        driver_->frames(1);
        EXPECT_EQ(tent->ViewStep, c.step);
    }
}

TEST_F(TentBoardTest, TheTrayAnswersOnceTheNextPoleHasArrived) {
    placeBoardPart();
    ASSERT_EQ(tent->ViewStep, 6);
    driver_->advance(2.0f);
    tapInTent(tent->convertToNodeSpace(boardToWorld(Tray)));
    // At 2.0 s the second pole is not yet in the tray, so a press there must not take the step to
    // 7.
    EXPECT_EQ(tent->ViewStep, 6);
    driver_->advance(0.6f);
    EXPECT_EQ(tent->poles[1]->getPosition(), Tray);
    placeBoardPart();
    EXPECT_EQ(tent->ViewStep, 8);
}

// The hammered picture looks the step up when it comes, 1.7 s after the blow: a blow cut short
// by the next tap leaves its spike unhammered.
TEST_F(TentBoardTest, AHammerTakenUpDuringItsSwingLeavesThatSpikeUnhammered) {
    while (tent->ViewStep < 20) {
        placeBoardPart();
        driver_->advance(2.6f);
    }
    placeBoardPart();
    ASSERT_EQ(tent->ViewStep, 22);
    driver_->advance(0.6f);
    // The hammer swings at the first spike; a press on it takes it up again.
    driver_->touchBegin(0, driver_->worldCentre(tent->hammer));
    driver_->frames(1);
    EXPECT_EQ(tent->ViewStep, 23);
    // Together with the 0.6 s before, this passes the 1.7 s mark while the step is 23, so the
    // picture change finds no finished blow.
    driver_->advance(1.5f);
    EXPECT_EQ(tent->spikes[0]->getFileName(), "p1_nail_1.png");
    driver_->touchEnd(0, driver_->worldCentre(tent->hammer));
    driver_->frames(1);
    EXPECT_EQ(tent->ViewStep, 22);
}

}  // namespace
}  // namespace outdoortest
