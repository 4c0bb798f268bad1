/*
 * Plays the tent level from its card or from an opened scene and checks what the player meets: the
 * story, the colour choice, unrolling, the idle animations, raising the tent, the bedding, the
 * flag and the closing popup. The tests move the level on with the shared play steps, let time
 * pass through the driver, then read the scene's fields, its scheduled timers and the log of
 * played sounds. Sound counts add up for the whole launch, so a test that opens the level twice
 * sees the sum of both rounds. The board's own steps are passed through here without close checks.
 */
#include <algorithm>
#include <filesystem>

#include "phase1_make_tent_view_fixture.h"
#include "platform/audio/audio_engine.h"
#include "platform/engine/picture_saves.h"
#include "platform/store/user_default.h"
#include "screenkit/helpers.h"
#include "screenkit/round_fade_transition.h"
#include "shell/level_screen.h"
#include "state/globals.h"
#include "toolkit/dialogue.h"
#include "toolkit/exit_popup.h"
#include "toolkit/setting_panel.h"

namespace outdoortest {
namespace {

// Margin for deadlines that fall on the end of a wait; with two of them it is also the tolerance
// for measured times.
constexpr float Frame = 1.0f / 60.0f;
constexpr const char* Narration =
    "Night is not over yet. There are so much left in this night for this beautiful couple.mp3";

// A track with nothing playing has no entry, so null is checked before the name is read.
std::string currentAnimation(skeleton::SkeletonAnimation* skeleton) {
    const skeleton::TrackEntry* entry = skeleton->getCurrent(0);
    return entry != nullptr ? entry->getAnimationName() : "";
}

// The dispatcher belongs to the director, not to the tent, so turning it off stops touches for the
// whole running scene.
bool dispatcherOn() {
    return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

TEST_F(TentTest, FromItsCardTheTentArrivesAtOnceAndPlaysToTheWellDonePopup) {
    // Set before the level screen is created, and still 15 when the tent has arrived. The cards
    // are counted from 0, so card 14 is level 15.
    replace_scene_value = 15;
    ASSERT_TRUE(driver_->enterScene(LevelScreen::createScene()));
    driver_->advance(2.05f);
    tapNode(driver_->layerAs<LevelScreen>()->cards[14]);
    ASSERT_TRUE(driver_->runUntil([this] { return driver_->layerClass() == "LoadingScene"; }, 2));
    // The loading screen swaps the tent in without the iris.
    bool sawTransition = false;
    // The condition runs as time passes and notes a transition seen on the way; a check after the
    // arrival would miss one that had already ended.
    ASSERT_TRUE(driver_->runUntil(
        [this, &sawTransition] {
            sawTransition = sawTransition || driver_->inTransition();
            return driver_->layerClass() == "Phase1_makeTentView";
        },
        3.0f));
    EXPECT_FALSE(sawTransition);
    // The level was entered through its card and not through openTent, so the pointer has to be
    // set here before playToDone can use it.
    tent = driver_->layerAs<Phase1_makeTentView>();
    EXPECT_EQ(replace_scene_value, 15);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_FLOAT_EQ(tent->getPositionX(), 44.0f);
    EXPECT_FLOAT_EQ(tent->getScaleY(), 1.0f) << "the tent's layer is not squeezed";
    driver_->frames(1);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(played(Narration), 1);

    playToDone();
    EXPECT_EQ(played("wow.mp3"), 1);
    EXPECT_FALSE(FlagViewOpen);
    EXPECT_FALSE(dispatcherOn()) << "no touch reaches the scene until the popup is up";
    // The pictures are written over several frames, so the files are looked for only after the
    // number of frames a save may take.
    driver_->frames(static_cast<int>(engine::PictureSaves::kFramesToFinish));
    for (const char* file : {"Image_Save1.png", "Photo_click_0.png"}) {
        EXPECT_TRUE(std::filesystem::exists(driver_->writablePath() / file)) << file;
    }
    EXPECT_EQ(store::UserDefault::getInstance()->getIntegerForKey("levelNoSeq"), 2);
    ASSERT_NE(tent->maskedFlag, nullptr);
    EXPECT_EQ(tent->maskedFlag->getParent(), tent);
    EXPECT_FLOAT_EQ(tent->maskedFlag->getScaleX(), 0.5f);

    // Half a second brings the particle sound but no popup yet; the 2.5 s after it bring the popup
    // and turn touch on again.
    driver_->advance(0.5f + Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(tent->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(2.5f);
    engine::Node* popup = tent->getChildByTag(ExitPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getScaleY(), BtnScaleY);
    EXPECT_TRUE(dispatcherOn());
    expectWellDone(tent, "Wow!! You have made a beautiful tent for the couple.mp3");

    // Replay comes through the iris into a fresh tent with its story.
    tapNode(dynamic_cast<ExitPopup*>(popup)->replayButton);
    // Waits for the iris to be the running scene first, so the replay is known to go through it,
    // unlike the arrival from the card.
    ASSERT_TRUE(driver_->runUntil(
        [this] { return dynamic_cast<RoundFadeTransition*>(driver_->runningScene()) != nullptr; },
        1.0f));
    auto* fresh = replay<Phase1_makeTentView>(tent);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ViewStep, WaitStep);
    // The second count is the new tent's story: replay starts the level from its beginning and not
    // from the colours.
    EXPECT_EQ(played(Narration), 2);
}

// The close holds yes_open 2.5 s after the popup is parked, whichever way it closes; a skip
// also cancels the scene's timers for good, the idle cycle and the forced scene scale with them.
TEST_F(TentTest, TheStoryHoldsItsCloseAndASkipEndsTheIdleCycleAndTheScaleForGood) {
    // Both rounds run in one launch. The natural close goes first, so the single button sound
    // expected in the second round can come only from the skip.
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "natural close");
        openTent();
        const float opened = driver_->elapsed();
        EXPECT_TRUE(tent->isScheduled("rand_animation"));
        EXPECT_TRUE(tent->isScheduled("ScaleView"));
        if (skip) {
            driver_->advance(2.0f);
            tapNode(tent->story.skipButton);
            EXPECT_EQ(played("Tap Button.mp3"), 1);
            EXPECT_TRUE(tent->input.touchListener()->isEnabled()) << "the skip leaves touch on";
        }
        // The limit of 17 s leaves room for the story's full 16.16 s; a skipped story is parked
        // much sooner.
        ASSERT_TRUE(driver_->runUntil(
            [this] { return tent->story.popup->getPosition() == ParkedPosition; }, 17.0f));
        if (!skip) {
            // Measured from the opening, which openTent has already followed with one frame; two
            // frames of tolerance take that in.
            EXPECT_NEAR(driver_->elapsed() - opened, 16.16f, 2 * Frame);
        }
        const float parked = driver_->elapsed();
        // The condition also checks, for as long as yes_open holds, that the step has not moved
        // on. The colours must not come up before the hold is over.
        EXPECT_TRUE(driver_->runUntil(
            [this] {
                if (!yes_open) return true;
                EXPECT_EQ(tent->ViewStep, WaitStep);
                return false;
            },
            3.0f));
        EXPECT_NEAR(driver_->elapsed() - parked, 2.5f, 2 * Frame);
        EXPECT_EQ(tent->ViewStep, 0) << "the colours come up";
        EXPECT_TRUE(tent->isScheduled("idel_incress"));
        // The idle count runs after either close, but the other two timers survive only the
        // natural one.
        EXPECT_EQ(tent->isScheduled("rand_animation"), !skip);
        EXPECT_EQ(tent->isScheduled("ScaleView"), !skip);
        driver_->advance(0.1f + Frame);
        EXPECT_EQ(lastEffect(), "Choose your favourite tent.mp3");
        driver_->advance(1.0f);
        EXPECT_TRUE(tent->input.keyboardListener()->isEnabled());
    }
}

TEST_F(TentTest, ATapElsewhereWhileTheStoryShowsChangesNothing) {
    openTent();
    tapInTent({100.0f, 900.0f});
    tapInTent({384.0f, 512.0f});
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(tent->ViewStep, WaitStep);
    // Neither point lies on the skip button; the missing button sound shows that the taps did not
    // reach it.
    EXPECT_EQ(played("Tap Button.mp3"), 0);
}

TEST_F(TentTest, TheTentUnrollsOnTwoTapsOfItsTargetAndATapOnItOpensTheBoard) {
    openTent();
    skipStory();
    // A colour other than the first is used, so that the file names below prove the choice was
    // carried along: colour 3 at stage 1 is p1_cl3_tent_1.png, and the board's tent follows it
    // too.
    chooseColor(3);
    EXPECT_EQ(tent->tentColor, 3);
    EXPECT_EQ(tent->ViewStep, 1);
    driver_->advance(0.8f + 2 * Frame);
    ASSERT_NE(tent->rolledTent, nullptr);
    EXPECT_EQ(tent->rolledTent->getFileName(), "p1_cl3_tent_1.png");
    EXPECT_EQ(lastEffect(), "Drag to open it.mp3");

    // The visible tent is not what a tap hits: only the invisible target is.
    tapInTent(tent->dropTarget->getPosition() + engine::Vec2{0.0f, 200.0f});
    EXPECT_EQ(tent->ViewStep, 1);
    tapInTent(tent->dropTarget->getPosition());
    EXPECT_EQ(tent->ViewStep, 2);
    // The step changes with the tap, but the picture follows 0.3 s later, so the two are checked
    // apart.
    driver_->advance(0.3f + Frame);
    EXPECT_EQ(tent->rolledTent->getFileName(), "p1_cl3_tent_2.png");
    tapInTent(tent->dropTarget->getPosition());
    EXPECT_EQ(tent->ViewStep, 3);
    driver_->advance(0.3f + Frame);
    EXPECT_EQ(tent->rolledTent->getFileName(), "p1_cl3_tent_3.png");
    EXPECT_EQ(lastEffect(), "Keep the bedding inside.mp3");
    // The board does not exist until the tent is fully unrolled and tapped; code that reads it at
    // step 3 would meet null.
    EXPECT_EQ(tent->buildBoard, nullptr);
    tapInTent(tent->dummyTent->getPosition());
    EXPECT_EQ(tent->ViewStep, 4);
    ASSERT_NE(tent->buildBoard, nullptr);
    EXPECT_EQ(tent->boardTent->getFileName(), "p1_color_3.png");
    driver_->advance(1.0f + Frame);
    EXPECT_FLOAT_EQ(tent->buildBoard->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(tent->buildBoard->getScaleY(), BtnScaleY);
    EXPECT_EQ(lastEffect(), "Insert the tent poles through the frames.mp3");
}

TEST_F(TentTest, SevenAndAHalfSecondsWithoutATouchMakeTheCoupleSadUntilATouchBegins) {
    openTent();
    skipStory();
    // skipStory may end a frame or two after the colours come up. Stopping four frames short keeps
    // this check before the deadline, and the four frames that follow carry it to the full 7.5 s.
    driver_->advance(7.5f - 4 * Frame);
    EXPECT_FALSE(tent->isScheduled("rand_animation_sad"));
    driver_->advance(4 * Frame);
    EXPECT_TRUE(tent->isScheduled("rand_animation_sad"));
    EXPECT_FALSE(tent->isScheduled("rand_animation"));
    // Either of two sad animations may come, so both names are accepted, and the wait is open
    // within a limit.
    ASSERT_TRUE(driver_->runUntil(
        [this] {
            const std::string now = currentAnimation(tent->tentSkeleton);
            return now == "Ideal_Sad" || now == "Ideal_Sad2";
        },
        2.5f));

    // The point hits nothing that takes part in the play; the beginning of a touch is enough to
    // end the sad cycle.
    tapInTent({100.0f, 900.0f});
    EXPECT_EQ(currentAnimation(tent->tentSkeleton), "Ideal");
    EXPECT_FALSE(tent->isScheduled("rand_animation_sad"));
    EXPECT_TRUE(tent->isScheduled("rand_animation")) << "even after a skip the cycle returns";
}

TEST_F(TentTest, OneDragRaisesTheTentInThreeStagesAndTheBeddingGoesBackOnAMiss) {
    openTent();
    skipStory();
    unroll();
    buildOnBoard();
    ASSERT_EQ(tent->ViewStep, 28);
    EXPECT_FALSE(tent->rolledTent->isVisible());
    EXPECT_TRUE(tent->tentFrame->isVisible());
    // One press with three moves passes through all three stages, which is why the sound is
    // counted three times and the picture ends at number 4.
    raiseTent();
    EXPECT_EQ(tent->ViewStep, 31);
    EXPECT_EQ(played("tent Up.mp3"), 3);
    EXPECT_EQ(tent->tentFrame->getFileName(), "p1_cl1_make_tent_4.png");
    EXPECT_FLOAT_EQ(tent->dummyTent->getScaleY(), 5.5f);
    EXPECT_TRUE(tent->closedMattress->isVisible());
    driver_->advance(0.3f);
    EXPECT_EQ(lastEffect(), "Raise the tent.mp3");

    const engine::Vec2 corner = tent->closedMattress->getPosition();
    driver_->touchBegin(0, tentToWorld(corner));
    driver_->frames(1);
    EXPECT_EQ(tent->ViewStep, 32);
    // A release 20 units above the corner is far from the tent and counts as a miss: the step goes
    // from 32 back to 31 and the mattress slides home in 0.2 s.
    driver_->touchMove(0, tentToWorld({corner.x, corner.y + 20.0f}));
    driver_->frames(1);
    driver_->touchEnd(0, tentToWorld({corner.x, corner.y + 20.0f}));
    driver_->advance(0.2f + 2 * Frame);
    EXPECT_EQ(tent->ViewStep, 31);
    EXPECT_EQ(tent->closedMattress->getPosition(), corner);

    // Starts again from step 31, so it also shows that a missed bedding can be picked up a second
    // time.
    bedTent();
    EXPECT_EQ(tent->ViewStep, 33);
    EXPECT_EQ(played("bad put in tent.mp3"), 1);
    EXPECT_TRUE(tent->openMattress->isVisible());
    EXPECT_EQ(tent->closedMattress->getOpacity(), 0);
    EXPECT_GT(tent->tentFlag->getScale(), 0.85f);
    EXPECT_EQ(lastEffect(), "Tap on the flag to colour it.mp3");

    // The flag: its tap silences that prompt (number 10 plays nothing) and opens the painter.
    const unsigned promptId = tent->promptSoundId;
    openPainter();
    EXPECT_EQ(tent->ViewStep, 34);
    EXPECT_TRUE(FlagViewOpen);
    EXPECT_EQ(played("open flag popUp window.mp3"), 1);
    const auto sounds = driver_->sounds();
    // The stop is matched by the sound's id, since other effects may have been stopped earlier in
    // the test.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [promptId](const auto& sound) {
        return sound.kind == "stopEffect" && sound.id == promptId;
    }));
    EXPECT_EQ(lastEffect(), "open flag popUp window.mp3");
}

// Art whose thumbnails are wide enough to overlap their neighbours.
class TentWithWideThumbsTest : public TentTest {
  protected:
    // Runs from the set-up before the launch. At 300 wide instead of the usual 128, neighbouring
    // thumbs share a strip that one finger can hit.
    void writeArt(quilltest::Fixtures& fixtures) override {
        for (int n = 1; n <= 4; ++n) {
            fixtures.png("p1_tent_" + std::to_string(n) + ".png", 300, 100);
        }
    }
};

// Every thumb under the finger acts, and the highest number is the colour; the tent itself is
// laid out once, in that colour.
TEST_F(TentWithWideThumbsTest, ALiftOverTwoThumbsLaysOneTentOutInTheHigherColour) {
    openTent();
    skipStory();
    // Halfway between the first two thumbs: with centres at 100 and 250 this gives 175, which is
    // inside both when each reaches 150 to either side.
    const float between =
        (tent->tentThumbs[0]->getPositionX() + tent->tentThumbs[1]->getPositionX()) / 2.0f;
    tapInTent({between, tent->tentThumbs[0]->getPositionY()});
    EXPECT_EQ(tent->tentColor, 2);
    EXPECT_EQ(played("Tap Button.mp3"), 3) << "the skip and both thumbs";
    driver_->advance(0.5f + 3 * Frame);
    // Two thumbs were hit, so a layout made for each hit would leave two of these sprites. One
    // dummy, one flag and no tent of colour 1 show that a single layout took place.
    EXPECT_EQ(driver_->spritesWithFile("p1_tent_dummy_img.png", tent).size(), 1u);
    EXPECT_EQ(driver_->spritesWithFile("p1_cl2_tent_1.png", tent).size(), 1u);
    EXPECT_TRUE(driver_->spritesWithFile("p1_cl1_tent_1.png", tent).empty());
    EXPECT_EQ(driver_->spritesWithFile("p1_flag.png", tent).size(), 1u);
    driver_->advance(0.2f);
    // The prompt is counted as well, because a second layout could repeat it without leaving a
    // sprite behind.
    EXPECT_EQ(played("Drag to open it.mp3"), 1);
}

}  // namespace
}  // namespace outdoortest
