/*
 * Plays the popcorn scene through simulated seconds and touches, then checks which voices were
 * heard, where the sprites stand and when the scene moves on. Tests start either from the scene
 * just faded in or from popped kernels with the tubs ready to take. A tub is then dragged towards
 * the outlet, and the pour is measured by counting the pieces that have left their parking place.
 * Waits add up within a test, so an extra one shifts the checks after it.
 */
#include "cinema_fixture.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/pop_corn_flavour_view.h"
#include "levels/cinema/pop_corn_layout.h"
#include "levels/cinema/pop_corn_view.h"
#include "screenkit/helpers.h"
#include "toolkit/hint_animation.h"

namespace cinematest {
namespace {

class PopcornMachineTest : public CinemaTest {
  protected:
    // As the cash counter leaves for it.
    PopCornView* fadeIn() { return CinemaTest::fadeIn<PopCornView>(&PopCornView::createScene); }
    // The switch ignores taps until 4.5 s, hence 4.6. The 10.7 s after the tap outlast the popping
    // and the slide of the tubs, because a tub still refuses a touch 9.25 s after it.
    PopCornView* poppedAndReady() {
        PopCornView* level = fadeIn();
        driver().advance(4.6f);
        tapNode(level->machineSwitch());
        driver().advance(10.7f);
        return level;
    }
    // Tubs are numbered from 1 here, so tub 3 is tubs[2]. The release point allows for the gap
    // between the tub's centre and its position: with a centre 60 above the position the finger
    // lets go at (630, 491).
    void dropTub(PopCornView* level, int tub) {
        engine::Sprite* chosen = level->tubs[static_cast<size_t>(tub - 1)];
        const engine::Rect box = chosen->getBoundingBox();
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        cinemascript::dragIn(driver(), level->playLayer, centre,
                             engine::Vec2{630.0f, 551.0f} - (centre - chosen->getPosition()));
    }
    // A piece counts from the moment it leaves its parking place, whether or not it has landed;
    // the comparison itself adds 1 or 0.
    int piecesPoured(PopCornView* level) {
        int count = 0;
        for (engine::Sprite* piece : level->pieces) count += piece->getPosition() != ParkedPosition;
        return count;
    }
};

TEST_F(PopcornMachineTest, ItsVoicesAskedForDuringTheFadeInAreHeard) {
    fadeIn();
    driver().advance(0.75f);
    EXPECT_EQ(played("Movie is incomplete without popcorn.mp3"), 0);
    // Waiting for the voice itself makes its start the zero for what follows: the second voice is
    // absent 3.45 s later and heard by 3.55 s.
    ASSERT_TRUE(driver().runUntil(
        [this] { return played("Movie is incomplete without popcorn.mp3") == 1; }, 0.2f));
    // The second is asked for with a delay of 3.5 s while the fade still runs.
    driver().advance(3.45f);
    EXPECT_EQ(played("Switch on the popcorn maker.mp3"), 0);
    driver().advance(0.1f);
    EXPECT_EQ(played("Switch on the popcorn maker.mp3"), 1);
    // On the voice channel the second voice cuts the first.
    EXPECT_EQ(stopped("Movie is incomplete without popcorn.mp3"), 1);
}

TEST_F(PopcornMachineTest, TheSwitchAnswersOnceAfterFourAndAHalfSecondsAndPopsFortyFourKernels) {
    PopCornView* level = fadeIn();
    driver().advance(4.0f);
    tapNode(level->machineSwitch());
    EXPECT_EQ(played("popcorn machine on off.mp3"), 0);
    driver().advance(0.1f);
    EXPECT_EQ(level->handHints->pressHand->isVisible(), true);
    // The clock now stands at 4.6 s. Two taps with no time between them must give one sound, so
    // the first has to use up the switch at once.
    driver().advance(0.5f);
    tapNode(level->machineSwitch());
    tapNode(level->machineSwitch());
    EXPECT_EQ(played("popcorn machine on off.mp3"), 1);
    EXPECT_EQ(level->machineSwitch()->getOpacity(), MarkedOpacity);
    driver().advance(0.25f);
    EXPECT_EQ(played("popcorn pop.mp3"), 1);
    // While popping and while the tubs slide in, no tub can be taken.
    driver().advance(9.0f);
    tapNode(level->tubs[0]);
    EXPECT_FALSE(level->isDragging);
    EXPECT_EQ(stopped("popcorn pop.mp3"), 1);
    EXPECT_EQ(level->machineSwitch()->getOpacity(), PopCornView::SwitchUsedUp);
    driver().advance(1.5f);

    // Forty slots are shuffled: the last four kernels all rest on point 0, points 41-43 on none.
    for (size_t i = 40; i < KernelCount; ++i) {
        EXPECT_EQ(level->kernels[i]->getPosition(), KernelPoints[0]);
    }
    for (size_t point = 41; point < KernelCount; ++point) {
        for (engine::Sprite* kernel : level->kernels) {
            EXPECT_NE(kernel->getPosition(), KernelPoints[point]);
        }
    }
    EXPECT_EQ(level->tubs[1]->getPosition(), engine::Vec2(357.0f, 171.0f));
    EXPECT_EQ(played("Choose the size of the tub.mp3"), 1);
}

TEST_F(PopcornMachineTest, ATubReleasedAwayFromTheOutletGoesBackAndCanBeTakenAgain) {
    PopCornView* level = poppedAndReady();
    engine::Sprite* tub = level->tubs[2];
    const engine::Vec2 home = tub->getPosition();
    cinemascript::dragIn(driver(), level->playLayer, home + engine::Vec2{0.0f, 60.0f},
                         {400.0f, 400.0f});
    driver().advance(0.4f);
    EXPECT_EQ(tub->getPosition(), home);
    EXPECT_TRUE(level->tubLabels[2]->isVisible());
    EXPECT_EQ(tub->getLocalZOrder(), 30);
    // The same tub is taken again, which proves that the miss did not use it up. Once it is
    // accepted, tub 1 drops to opacity 150.
    dropTub(level, 3);
    EXPECT_EQ(tub->getOpacity(), MarkedOpacity);
    EXPECT_EQ(level->tubs[0]->getOpacity(), 150);
}

TEST_F(PopcornMachineTest, EachTubPoursItsPiecesAndTheSceneLeavesFromTheSecondToLast) {
    struct Case {
        int tub;
        int pieces;
    };
    for (const Case& c : {Case{1, 13}, Case{2, 17}, Case{3, 19}}) {
        SCOPED_TRACE(c.tub);
        PopCornView* level = poppedAndReady();
        dropTub(level, c.tub);
        driver().advance(0.4f);
        EXPECT_EQ(played("pop corn take in bucket.mp3"), 1);
        // The first piece a second after the drop, then one every 0.2 s.
        driver().advance(0.6f + 0.2f * static_cast<float>(c.pieces - 2) + 0.05f);
        // With 13 pieces the clock is 3.25 s after the drop: piece 12 left at 1 + 11 * 0.2 = 3.2 s
        // and piece 13 is due at 3.4 s. The pouring sound has already stopped by then.
        EXPECT_EQ(piecesPoured(level), c.pieces - 1);
        EXPECT_EQ(stopped("pop corn take in bucket.mp3"), 1);
        EXPECT_FALSE(driver().inTransition());
        driver().advance(0.2f);
        EXPECT_EQ(piecesPoured(level), c.pieces);
        EXPECT_EQ(level->fillCount, c.pieces);
        // The wait ends 1.55 s after the second to last piece left, since the departure is timed
        // from that one and not from the last.
        driver().advance(1.3f);
        EXPECT_TRUE(driver().inTransition());
        EXPECT_NE(cinemascript::waitFor<PopCornFlavourView>(driver(), 2.0f), nullptr);
        relaunch();
    }
}

}  // namespace
}  // namespace cinematest
