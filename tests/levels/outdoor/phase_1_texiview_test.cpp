/*
 * Drives the ride layer with a simulated finger on the joystick and reads the result from
 * positions, opacities, running actions, listeners and the list of playing sounds. Tests of the
 * ride proper start from readyToRide, which skips the story and waits for the bike to stop. The
 * others open the layer directly, because they need the story, the ride-in or the clouds' first
 * seconds. Time moves when the driver advances it, so the order of presses, waits and checks is
 * part of each test.
 */
#include <cmath>

#include "level14_fixture.h"
#include "levels/outdoor/vehicals.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

namespace leveltest {
namespace {

class RideTest : public Level14Test {
  protected:
    // The ride with its story skipped, once the bike has ridden in and stopped.
    Phase_1_TexiView* readyToRide() {
        Phase_1_TexiView* ride = openRide();
        skipRideStory(ride);
        // The bike counts as stopped once it has no running action. The wait gives up after 4 s
        // without failing here, so a test that depends on the resting height has to assert it.
        driver_->runUntil([ride] { return ride->vehicle->getNumberOfRunningActions() == 0; }, 4.0f);
        driver_->advance(0.1f);
        return ride;
    }
    void pressStick(Phase_1_TexiView* ride) { press(driver_->worldCentre(ride->joystick)); }
    void liftStick(Phase_1_TexiView* ride) { lift(driver_->worldCentre(ride->joystick)); }
    bool panelShown(Phase_1_TexiView* ride) const { return ride->settingPanel->menu->isVisible(); }
    // Reads track 0. With nothing playing it returns an empty string, so a comparison fails with a
    // readable message instead of following a null entry.
    std::string bikeAnimation(Phase_1_TexiView* ride) const {
        const skeleton::TrackEntry* entry = ride->vehicle->bikeSkeleton->getCurrent(0);
        return entry == nullptr ? "" : entry->getAnimationName();
    }
    // Counts looping effects that are playing now, so a one-shot of the same file is left out. A
    // result of 1 therefore also proves that a press did not stack a second loop.
    int loopsPlaying(const std::string& file) const {
        int count = 0;
        for (const auto& effect : audio::AudioEngine::getInstance()->playingEffects()) {
            if (effect.file == file && effect.loop) ++count;
        }
        return count;
    }
};

TEST_F(RideTest, TheStoryOpensOnTheFirstFrameAndHoldsTheJoystickBack) {
    // A puzzle flag left over from an earlier run does not outlive the level's entry.
    dot = true;
    Phase_1_TexiView* ride = openRide();
    ASSERT_NE(ride, nullptr);
    EXPECT_FALSE(dot);
    EXPECT_EQ(replace_scene_value, 14);
    EXPECT_EQ(driver_->hostCallCount("multitouchoff"), 1);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(played("11 Night Out_intro_1.mp3"), 1);
    EXPECT_FLOAT_EQ(ride->getScaleY(), 1.0f) << "the ride is not squeezed";
    EXPECT_FLOAT_EQ(ride->settingPanel->getScaleY(), BtnScaleY);
    EXPECT_FLOAT_EQ(ride->story.popup->getScaleY(), BtnScaleY);
    EXPECT_FLOAT_EQ(ride->story.skipButton->getScaleY(), BtnScaleY);
    EXPECT_EQ(ride->story.skipButton->getPosition(),
              (engine::Vec2{384, 236 + static_cast<float>(I5_Width)}));

    // The panel is hidden first so that its return after the release can be noticed. The press in
    // between must neither start the ride nor make the tap sound while the story is open.
    ride->settingPanel->HideSettingPanel();
    pressStick(ride);
    EXPECT_FALSE(ride->isDriving);
    EXPECT_EQ(played("Tap Button.mp3"), 0);
    liftStick(ride);
    EXPECT_TRUE(panelShown(ride)) << "a release brings the panel back while the story shows";

    // With no skip the story runs by itself: the second narration has started after 10.1 s, and
    // after 19.6 s in all the popup is parked and the joystick answers.
    driver_->advance(10.1f);
    EXPECT_EQ(played("11 Night Out_intro_2.mp3"), 1);
    driver_->advance(9.5f);
    EXPECT_FALSE(yes_open);
    EXPECT_TRUE(ride->input.touchListener()->isEnabled());
    EXPECT_EQ(ride->story.popup->getPosition(), ParkedPosition);
    pressStick(ride);
    EXPECT_TRUE(ride->isDriving);
}

TEST_F(RideTest, HoldingRidesTwentyUnitsAFrameUntil5000ThenThePicnicComesThroughTheIris) {
    Phase_1_TexiView* ride = readyToRide();
    ASSERT_FLOAT_EQ(ride->vehicle->getPositionY(), 100.0f);
    pressStick(ride);
    EXPECT_TRUE(ride->isDriving);
    EXPECT_EQ(ride->hintHand->getPosition(), ParkedPosition);
    EXPECT_FALSE(panelShown(ride));
    EXPECT_EQ(loopsPlaying("bike sfx.mp3"), 1);
    EXPECT_EQ(loopsPlaying("Car sound.mp3"), 1);
    EXPECT_EQ(bikeAnimation(ride), "Tap");

    // The road and the bike dim in bands of the bike's height, read before each frame's step.
    uint8_t road = ride->road->getOpacity();
    uint8_t bike = ride->vehicle->bikeSkeleton->getOpacity();
    // From 100 the bike climbs 20 a frame, so 244 frames bring it to 100 + 20 * 244 = 4980, one
    // step short of 5000. The last step and the arrival are checked one by one after the loop.
    for (int frame = 1; frame <= 244; ++frame) {
        const float height = ride->vehicle->getPositionY();
        const float layerBefore = ride->getPositionY();
        // Between bands the last values stay, which is why both variables live outside the loop. A
        // band is 50 high and a step is 20, so no band is jumped over: 1960 sets the road to 180,
        // and it holds that until 2960 sets 110. The bike keeps 200 from 1960 on.
        if (height < 1950) {
            road = bike = 230;
        } else if (height < 2000) {
            road = 180;
            bike = 200;
        } else if (height >= 2950 && height < 3000) {
            road = 110;
        } else if (height >= 3950 && height < 4000) {
            road = 80;
        }
        driver_->frames(1);
        ASSERT_EQ(ride->road->getOpacity(), road) << "height " << height;
        ASSERT_EQ(ride->vehicle->bikeSkeleton->getOpacity(), bike) << "height " << height;
        ASSERT_FLOAT_EQ(ride->vehicle->getPositionY(), 100.0f + 20.0f * static_cast<float>(frame));
        // The layer sinks by as much as the bike climbs, so on the screen the bike stays at 100
        // while the road passes.
        ASSERT_FLOAT_EQ(ride->getPositionY(), -20.0f * static_cast<float>(frame));
        // The overlays are put back on the screen before the frame's step: they trail it by one.
        ASSERT_FLOAT_EQ(ride->joystick->getPositionY() + layerBefore, 850.0f);
        ASSERT_FLOAT_EQ(ride->settingPanel->getPositionY() + layerBefore, 0.0f);
    }
    EXPECT_EQ(ride->tapSegment, 2) << "the riding animation was queued again once, at 3562.5";
    EXPECT_FALSE(ride->isReached);
    driver_->frames(1);
    EXPECT_FLOAT_EQ(ride->vehicle->getPositionY(), 5000.0f);
    EXPECT_FALSE(ride->isReached) << "the arrival comes on the next frame";
    driver_->frames(1);
    EXPECT_TRUE(ride->isReached);
    EXPECT_FALSE(ride->isDriving);
    EXPECT_FLOAT_EQ(ride->joystick->getScale(), 0.0f);
    EXPECT_FALSE(ride->input.touchListener()->isEnabled());
    EXPECT_EQ(loopsPlaying("bike sfx.mp3"), 0);
    // The finger is still down from the start of the ride. Arrival has switched the listener off,
    // so this release cannot bring the panel back as it does in mid-ride.
    liftStick(ride);
    EXPECT_FALSE(panelShown(ride)) << "the held release is never heard";
    const int taps = played("Tap Button.mp3");
    pressStick(ride);
    liftStick(ride);
    EXPECT_EQ(played("Tap Button.mp3"), taps);

    // The ride layer stays for another 0.9 s, the transition has to begin within the next 0.15 s,
    // and the picnic has to be the current layer at most 0.35 s after that.
    driver_->advance(0.9f);
    EXPECT_EQ(driver_->layerAs<Phase_1_TexiView>(), ride);
    EXPECT_TRUE(driver_->runUntil([this] { return driver_->inTransition(); }, 0.15f));
    EXPECT_TRUE(
        driver_->runUntil([this] { return driver_->layerAs<OutingView>() != nullptr; }, 0.35f));
}

TEST_F(RideTest, AReleaseStopsBikeRoadAndSoundsAtOnceAndIgnoresTouchesForHalfASecond) {
    Phase_1_TexiView* ride = readyToRide();
    pressStick(ride);
    driver_->advance(0.5f);
    ASSERT_GT(ride->road->getNumberOfRunningActions(), 0u);
    const float height = ride->vehicle->getPositionY();
    liftStick(ride);
    EXPECT_FALSE(ride->isDriving);
    EXPECT_EQ(ride->road->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(loopsPlaying("bike sfx.mp3"), 0);
    EXPECT_EQ(loopsPlaying("Car sound.mp3"), 0);
    EXPECT_EQ(bikeAnimation(ride), "Idle");
    EXPECT_TRUE(panelShown(ride));
    // Three frames without a finger down would add 60 units if the ride were still stepping.
    driver_->frames(3);
    EXPECT_FLOAT_EQ(ride->vehicle->getPositionY(), height);

    // With the three frames before it, this comes to about 0.45 s after the release, just inside
    // the lock. The refused press and its release do not start the lock anew, since a press 0.1 s
    // later is accepted.
    driver_->advance(0.4f);
    pressStick(ride);
    EXPECT_FALSE(ride->isDriving) << "still locked";
    liftStick(ride);
    driver_->advance(0.1f);
    pressStick(ride);
    EXPECT_TRUE(ride->isDriving);
    EXPECT_EQ(loopsPlaying("bike sfx.mp3"), 1);
}

TEST_F(RideTest, APressWhileTheBikeRidesInRidesWithoutEngineOrBikeSound) {
    Phase_1_TexiView* ride = openRide();
    // A skip in the first second: the clouds' timer and the key's switch-on go for good.
    tapNode(ride->story.skipButton);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    driver_->advance(1.05f);
    ASSERT_TRUE(ride->input.touchListener()->isEnabled());
    ASSERT_GT(ride->vehicle->getNumberOfRunningActions(), 0u) << "still riding in";
    ASSERT_EQ(bikeAnimation(ride), "Tap");
    // The ride-in has already started the engine sound, so the test compares with the count before
    // the press instead of with zero.
    const int engines = played("Car sound.mp3");

    pressStick(ride);
    EXPECT_TRUE(ride->isDriving);
    EXPECT_EQ(played("bike sfx.mp3"), 0);
    EXPECT_EQ(played("Car sound.mp3"), engines);
    // Sixty frames of riding overlap the rest of the ride-in. Both move the same bike, so the
    // height is converted to the screen, where a lost or doubled step would show as the bike
    // leaving the band.
    for (int frame = 0; frame < 60; ++frame) {
        driver_->frames(1);
        const float onScreen = ride->convertToWorldSpace(ride->vehicle->getPosition()).y;
        ASSERT_GE(onScreen, -100.0f) << "the ride adds to the ride-in and the bike stays in view";
        ASSERT_LE(onScreen, 100.0f);
    }
    // Remembers the length of the sound log so that the loop looks just at what the release adds.
    // As no bike sound was started, the release must not log one being stopped either.
    const auto stops = driver_->sounds().size();
    liftStick(ride);
    for (size_t i = stops; i < driver_->sounds().size(); ++i) {
        EXPECT_NE(driver_->sounds()[i].file, "bike sfx.mp3");
    }

    // Twelve seconds is longer than a whole 8 s drift period, so clouds still at their starting
    // places have no drift pending.
    driver_->advance(12.0f);
    EXPECT_FLOAT_EQ(ride->cloud1->getPositionX(), 1024.0f) << "the clouds never drift";
    EXPECT_FLOAT_EQ(ride->cloud2->getPositionX(), 1080.0f);
    EXPECT_FALSE(ride->input.keyboardListener()->isEnabled());
}

TEST_F(RideTest, EachCloudDriftsSidewaysAtItsHeightWithOneDriftAtATime) {
    Phase_1_TexiView* ride = openRide();
    driver_->advance(1.05f);
    ASSERT_EQ(ride->cloud1->getNumberOfRunningActions(), 1u);
    float lastX = ride->cloud2->getPositionX();
    for (int period = 0; period < 3; ++period) {
        // Off its height only in the frame in which the drift starts again.
        int offHeight = 0;
        // These 420 frames are 7 s at 60 frames a second. The second advanced at the end of the
        // loop completes the 8 s period, so each round holds at most one restart.
        for (int frame = 0; frame < 8 * 60 - 60; ++frame) {
            driver_->frames(1);
            if (std::abs(ride->cloud2->getPositionY() - 1050.0f) > 1.0f) ++offHeight;
        }
        EXPECT_LE(offHeight, 1) << period;
        EXPECT_EQ(ride->cloud1->getNumberOfRunningActions(), 1u) << period;
        EXPECT_EQ(ride->cloud2->getNumberOfRunningActions(), 1u) << period;
        // Compares with the place noted before the 7 s began. The value is taken again after the
        // eighth second, so each round has its own starting point.
        EXPECT_LT(ride->cloud2->getPositionX(), lastX) << "drifting left";
        driver_->advance(1.0f);
        lastX = ride->cloud2->getPositionX();
    }
}

}  // namespace
}  // namespace leveltest
