/*
 * Plays the bonfire level from its card or its story to the well-done popup and checks narration,
 * subtitles, sounds and layout on the way. The tests share the scripted steps of BonfirePlay,
 * which act on the `bonfire` pointer, so a level has to be opened before any other step. Times are
 * simulated: the driver advances by seconds or frames, and the expectations are placed just before
 * or just after the moment at which something is due.
 */
#include "bonefire_view_fixture.h"
#include "levels/outdoor/bonefire_view_layout.h"
#include "screenkit/helpers.h"
#include "shell/level_screen.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace outdoortest {
namespace {

constexpr const char* LineOne =
    "Let's have some more fun! Let's do a bonfire to make this evening more special!";

// Reads track 1, where the talking and listening animations run. An idle track gives an empty
// name, so a comparison fails with a readable message instead of reading through null.
std::string lipAnimation(skeleton::SkeletonAnimation* character) {
    const skeleton::TrackEntry* entry = character->getCurrent(1);
    return entry != nullptr ? entry->getAnimationName() : "";
}

TEST_F(BonfireTest, FromItsCardTheBonfirePlaysToThePopupWithTheBurstHalfASecondAfterIt) {
    ASSERT_TRUE(levelscript::openFromCard(*driver_, 16, "Bonefire_View"));
    // The level was opened through its card and not by openBonfire(), so the pointer the scripted
    // steps work on is set here.
    bonfire = driver_->layerAs<Bonefire_View>();
    EXPECT_EQ(replace_scene_value, 16);
    // The two factors cancel: 0.8 x 1.25 = 1.
    EXPECT_FLOAT_EQ(bonfire->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(bonfire->background->getScaleY(), 1.25f);
    driver_->frames(1);
    EXPECT_TRUE(yes_open);
    playToFire();
    EXPECT_EQ(played("bonfire.mp3"), 1);
    waitForRoasting();

    // The first sausage is eaten, the others burn.
    spearSausage();
    overFire();
    driver_->advance(65 * Frame);
    moveFinger(fingerForMouth(bonfire_layout::BoyMouth));
    moveFinger(fingerForMouth(bonfire_layout::GirlMouth));
    // The tip waits away from both mouths, so the boy's second bite comes from the move after the
    // 3 s and not during them.
    moveFinger(fingerForTip(bonfire_layout::SkewerHome));
    driver_->advance(3.0f);
    moveFinger(fingerForMouth(bonfire_layout::BoyMouth));
    lift();
    EXPECT_EQ(played("Bonefire_Boy_Eat.mp3"), 2);
    EXPECT_EQ(played("Bonefire_girl_Eat.mp3"), 1);
    driver_->advance(3.0f);
    EXPECT_EQ(bonfire->Items_Done, 1);
    for (int burnt = 1; burnt <= 3; ++burnt) {
        spearSausage();
        overFire();
        // 2.1 s are 126 frames, just over the 121 a sausage needs to burn.
        driver_->advance(2.1f);
        lift();
        EXPECT_EQ(played("it's burnt.mp3"), burnt);
        // After the last sausage the long wait would run past the popup and the burst half a
        // second behind it, so the loop ends at once and runUntil() below stops at the moment the
        // fourth item counts.
        if (burnt < 3) {
            driver_->advance(4.0f);
        }
    }
    ASSERT_TRUE(driver_->runUntil([this] { return bonfire->Items_Done == 4; }, 3.0f));
    driver_->frames(1);
    expectWellDone(bonfire,
                   "Wonderful!! Zadovo and Zavuzi are having such a great time with eachother. "
                   "What a.mp3");
    const auto sounds = driver_->sounds();
    // The event must carry the id of the fire's own sound; stopping some other effect does not
    // satisfy the check.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [this](const quilltest::SoundEvent& s) {
        return s.kind == "stopEffect" && s.id == bonfire->Bonfire_Sound;
    }));
    EXPECT_EQ(played("PARTICLE.mp3"), 0) << "the popup comes first";
    driver_->advance(0.5f + Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    backToLevels(bonfire);
}

// The skip answers at full opacity and marks its button; once the close has begun (after the
// narration or on a skip) a tap on it starts nothing.
TEST_F(BonfireTest, TheSkipActsOnceAndNotDuringTheCloseFade) {
    openBonfire();
    // Taken while the button still stands there; the later taps aim at the spot, whatever has
    // become of the button.
    const engine::Vec2 skip = driver_->worldCentre(bonfire->story.skipButton);
    skipStory();
    EXPECT_EQ(played("Other button.mp3"), 1);
    // Back at full size the button lies under the tap again, so a silent tap shows that it was
    // refused and not that it missed.
    bonfire->story.skipButton->setScale(1.0f);
    driver_->tap(skip);
    driver_->advance(2.0f);
    EXPECT_EQ(played("Other button.mp3"), 1);
    EXPECT_EQ(played("Sound_12.mp3"), 1);

    openBonfire();
    // Forgets the first round's sounds, so the counts below belong to the story that ends by
    // itself.
    driver_->clearSounds();
    ASSERT_TRUE(driver_->runUntil([this] { return !bonfire->story.isOpen(); }, 17.0f));
    driver_->advance(0.2f);
    ASSERT_TRUE(yes_open) << "the dark sheet fades in";
    driver_->tap(skip);
    driver_->advance(2.0f);
    EXPECT_EQ(played("Other button.mp3"), 0);
    EXPECT_EQ(played("Sound_12.mp3"), 1) << "line 1 starts once";
    EXPECT_FALSE(yes_open);
}

// Line 1 has 79 characters over its 6.21 s voice: each shows a quarter second ahead of its
// share of the voice, so the first four show at once.
TEST_F(BonfireTest, LineOneIsTypedOverItsVoiceAndTheCoupleActsIt) {
    openBonfire();
    tapNode(bonfire->story.skipButton);
    ASSERT_TRUE(driver_->runUntil([this] { return !yes_open; }, 2.0f));
    EXPECT_EQ(played("Sound_12.mp3"), 0);
    driver_->frames(1);
    EXPECT_EQ(played("Sound_12.mp3"), 1);
    // A character is due every 6.21 / 79 = 0.0786 s. With the quarter second ahead, those due at
    // 0, 0.079, 0.157 and 0.236 s show on the first frame.
    EXPECT_EQ(bonfire->Subtitle_Label->getString(), "Let'");
    EXPECT_EQ(lipAnimation(bonfire->Boy), "Let's have some more fun");
    EXPECT_EQ(lipAnimation(bonfire->Girl), "Hear");
    driver_->advance(3.0f);
    const size_t halfway = bonfire->Subtitle_Label->getString().size();
    // 3.25 / 6.21 x 79 is about 41 characters, give or take 2 for the frame the line started on.
    EXPECT_NEAR(static_cast<double>(halfway), (3.0 + 0.25) / 6.21 * 79, 2.0);
    EXPECT_EQ(std::string(LineOne).substr(0, halfway), bonfire->Subtitle_Label->getString());
    // Now 6.0 s into the line; with the 0.25 s lead that is past the voice's 6.21 s, so the text
    // is whole.
    driver_->advance(3.0f);
    EXPECT_EQ(bonfire->Subtitle_Label->getString(), LineOne);
    EXPECT_FLOAT_EQ(bonfire->Text_Box->getScale(), 1.0f);
    // Half a second after the voice the box goes and the loose sticks are free.
    driver_->advance(0.8f);
    EXPECT_FLOAT_EQ(bonfire->Text_Box->getScale(), 0.0f);
    EXPECT_EQ(bonfire->Sticks[1]->getTag(), Bonefire_View::StickFreeToCollect);
    EXPECT_EQ(bonfire->Sticks[0]->getTag(), Bonefire_View::StickPlaced);
    driver_->advance(1.0f);
    EXPECT_EQ(played("Collect the sticks!.mp3"), 1);
}

TEST_F(BonfireTest, LinesTwoToFourFollowTheFireAndEachIsTypedWhole) {
    openBonfire();
    playToFire();
    struct Line {
        const char* voice;
        const char* text;
        float after;    // since the fire lit or the line before began
        float seconds;  // its voice
    };
    // From the second line on, `after` equals the voice length of the line before: a line begins
    // as the last one ends.
    const Line lines[] = {
        {"Would you like to have something to eat_.mp3", "Would you like to have something to eat?",
         3.0f, 2.43f},
        {"Yeah, why not.mp3", "Yeah, why not.", 2.43f, 2.27f},
        {"Let's have sausages then.mp3", "Let's have sausages then.", 2.27f, 2.27f}};
    float since = driver_->elapsed();
    for (const Line& line : lines) {
        SCOPED_TRACE(line.voice);
        ASSERT_TRUE(driver_->runUntil([&] { return played(line.voice) == 1; }, line.after + 0.1f));
        EXPECT_NEAR(driver_->elapsed() - since, line.after, 2 * Frame);
        // Measuring afresh from each line keeps small frame errors from adding up over the three.
        since = driver_->elapsed();
        EXPECT_FLOAT_EQ(bonfire->Subtitle_Label->getScale(), 1.0f);
        // The typing runs 0.25 s ahead of the voice, so 0.2 s before its end the text is already
        // complete.
        driver_->advance(line.seconds - 0.2f);
        EXPECT_EQ(bonfire->Subtitle_Label->getString(), line.text);
    }
    driver_->advance(0.2f + Frame);
    EXPECT_FLOAT_EQ(bonfire->Subtitle_Label->getScale(), 0.0f) << "the roasting begins";
}

// The subtitle hangs from the box's top edge, both lifted by 1.5 I5_Width: with 130, which level
// 4 leaves, they sit lower.
TEST_F(BonfireTest, TheSubtitleStandsWhereI5WidthPutsIt) {
    // 1.5 x 44 = 66 and 1.5 x 130 = 195, a difference of 129: the label goes from 195 to 66 and
    // the box from 149 to 20, with 46 between them both times.
    for (const auto& [width, labelTop, boxY] :
         {std::tuple{44, 195.0f, 149.0f}, std::tuple{130, 66.0f, 20.0f}}) {
        // Set before the level opens, since the positions are checked straight after opening.
        I5_Width = width;
        openBonfire();
        EXPECT_FLOAT_EQ(bonfire->Subtitle_Label->getPositionY(), labelTop) << width;
        EXPECT_FLOAT_EQ(bonfire->Text_Box->getPositionY(), boxY) << width;
    }
}

}  // namespace
}  // namespace outdoortest
