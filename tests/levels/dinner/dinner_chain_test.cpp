/*
 * Plays the dinner, the proposal and the kiss in simulated time and reads back the sound log, the
 * step counters and the state of the nodes. One test goes the whole way from the candles to the
 * closing popup, while the others enter a scene directly to pin down a delay, a refused tap or a
 * voice that is cut. ViewStep ties it together: the scenes move it on as stages finish, and the
 * tests wait for its values. Where a wish is drawn at random, the generator is reseeded just
 * before the draw.
 */
#include "dinner_fixture.h"
#include "dinner_script.h"
#include "levels/dinner/dinner_view.h"
#include "levels/dinner/kissing_view_1.h"
#include "levels/dinner/propose_view.h"
#include "screenkit/round_fade_transition.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace dinnertest {
namespace {

constexpr const char* ClosingVoice =
    "Wonderful!! They are having such a great time. It is so romantic.mp3";

class DinnerChainTest : public DinnerTest {
  protected:
    DinnerView* dinner() {
        DinnerView* opened = open<DinnerView>(10);
        driver_->frames(1);
        return opened;
    }
    // The argument is an index into the sound log, usually its size at some earlier moment, so
    // older events are left out. With nothing logged since then the answer is false.
    bool musicStoppedSince(size_t from) const {
        const auto events = driver_->sounds();
        for (size_t i = from; i < events.size(); ++i) {
            if (events[i].kind == "stopMusic") {
                return true;
            }
        }
        return false;
    }
};

// The whole level: candles, music, champagne, two wishes from the scripted random source,
// feeding with both sips, the closing dialogue, the iris to the proposal, the fade to the kiss
// and the level end; the chosen track plays on from the dinner to the popup.
TEST_F(DinnerChainTest, PlaysFromItsCardThroughProposalAndKissToTheWellDonePopup) {
    DinnerView* dinner = dinnerscript::openDinner(*driver_);
    ASSERT_NE(dinner, nullptr);
    EXPECT_EQ(replace_scene_value, 10);
    EXPECT_EQ(driver_->musicPlayed().back(), "Dinner_Music_1.mp3");
    // Neighbouring indices mean the old music stops directly before the new track, with no sound
    // between. If neither event were found, both would be -1 and the check would still fail.
    EXPECT_EQ(lastSoundIndex("stopMusic") + 1, lastSoundIndex("music", "Dinner_Music_1.mp3"));

    dinnerscript::skipToCandles(*driver_, dinner);
    EXPECT_EQ(dinner->ViewStep, 0);
    dinnerscript::lightCandles(*driver_, dinner);
    for (engine::Sprite* flame : dinner->tableFlames) {
        EXPECT_TRUE(flame->isVisible());
    }
    ASSERT_TRUE(dinnerscript::waitForStep(*driver_, dinner->ViewStep, 1, 4.0f));
    EXPECT_FALSE(dinner->candlePopupOpen);

    // The choice counts from 0, so 2 picks the third track.
    dinnerscript::musicAndChampagne(*driver_, dinner, 2);
    EXPECT_EQ(driver_->musicPlayed().back(), "Dinner_Music_3.mp3");
    EXPECT_EQ(dinner->bottle->getOpacity(), 253);
    EXPECT_EQ(dinner->glassState[0], 1);
    // The mark is taken after the track was chosen, because the log already holds an earlier music
    // stop from the opening.
    const size_t musicMark = driver_->sounds().size();

    ASSERT_TRUE(driver_->runUntil(
        [dinner] { return dinner->nextButton->getNumberOfRunningActions() > 0; }, 15.0f));
    // The next draw modulo 5 gives 1, and wishes count from 1, so the girl asks for dish 2.
    // Reseeding has to wait until just before the tap, or another draw could use up the scripted
    // value.
    scriptRandom({{5, 1}});
    dinnerscript::tapNextButton(*driver_, dinner);
    EXPECT_EQ(dinner->ViewStep, 12);
    EXPECT_EQ(dinner->girlWish, 2);
    driver_->advance(1.5f);
    dinnerscript::serveDish(*driver_, dinner, 2);
    EXPECT_EQ(dinner->girlPlate->getFileName(), "Dinnner_FoodPlate_2.png");
    // Once the plate's burst has played out nothing else draws before the boy's wish.
    driver_->advance(2.0f);
    // By the same rule a draw of 3 makes the boy ask for dish 4.
    scriptRandom({{5, 3}});
    ASSERT_TRUE(dinnerscript::waitForStep(*driver_, dinner->ViewStep, 13, 5.0f));
    EXPECT_EQ(dinner->boyWish, 4);
    EXPECT_TRUE(dinner->boyWishOverlay->isVisible());
    EXPECT_FALSE(dinner->girlWishOverlay->isVisible());
    driver_->advance(1.5f);
    dinnerscript::serveDish(*driver_, dinner, 4);
    ASSERT_TRUE(dinnerscript::waitForStep(*driver_, dinner->ViewStep, 14, 5.0f));
    EXPECT_FLOAT_EQ(dinner->foodPanel->getPositionY(), 2048.0f);

    dinnerscript::feedEveryone(*driver_, dinner);
    EXPECT_EQ(dinner->bitesEaten, 8);
    EXPECT_EQ(dinner->glassState[0], 0);
    EXPECT_EQ(dinner->glassState[1], 0);
    dinnerscript::tapNextButton(*driver_, dinner);
    ASSERT_TRUE(dinnerscript::waitForStep(*driver_, dinner->ViewStep, 18, 15.0f));
    EXPECT_TRUE(dinner->nextArrow->isVisible());
    dinnerscript::tapAt(*driver_, dinner, dinner->nextArrow->getPosition());
    driver_->frames(2);
    // During the iris the running scene is the transition itself; the proposal's layer is found
    // only after it has finished.
    EXPECT_NE(dynamic_cast<RoundFadeTransition*>(driver_->runningScene()), nullptr);
    ASSERT_TRUE(driver_->runUntil([this] { return driver_->layerClass() == "ProposeView"; }, 2.0f));

    auto* proposal = driver_->layerAs<ProposeView>();
    Kissing_view_1* kiss = dinnerscript::playProposal(*driver_, proposal);
    ASSERT_NE(kiss, nullptr);
    ASSERT_TRUE(dinnerscript::playKiss(*driver_, kiss));
    EXPECT_EQ(kiss->ViewStep, 4);
    expectWellDone(kiss, ClosingVoice);
    // The search starts at the mark and covers the proposal and the kiss too, so a stop at either
    // change of scene would be noticed.
    EXPECT_FALSE(musicStoppedSince(musicMark));
    EXPECT_EQ(driver_->musicPlayed().back(), "Dinner_Music_3.mp3");
}

// The proposal fades to the kiss in 1 s; only the tap in its rectangle, once the hand shows,
// makes the girl accept.
TEST_F(DinnerChainTest, ProposalWaitsForOneTapInItsRectangleThenFadesToTheKiss) {
    ASSERT_TRUE(driver_->enterScene(ProposeView::createScene()));
    auto* proposal = driver_->layerAs<ProposeView>();
    driver_->advance(10.0f);
    // This is the very point that is accepted later. Refusing it at 10 s shows that the moment
    // matters as well as the place.
    dinnerscript::tapAt(*driver_, proposal, {450.0f, 650.0f});
    EXPECT_EQ(proposal->tapState, 0);
    driver_->advance(9.2f);
    EXPECT_EQ(proposal->tapState, 1);
    // The hand is up by now, but x = 300 lies outside the rectangle, so the state stays at 1 and
    // the proposal goes on waiting.
    dinnerscript::tapAt(*driver_, proposal, {300.0f, 650.0f});
    EXPECT_EQ(proposal->tapState, 1);
    // The arrow is still at scale 0 and takes nothing.
    dinnerscript::tapAt(*driver_, proposal, {450.0f, 650.0f});
    EXPECT_EQ(proposal->ViewStep, 6);
    dinnerscript::tapAt(*driver_, proposal, proposal->nextArrow->getPosition());
    EXPECT_EQ(driver_->layerClass(), "ProposeView");
    driver_->advance(5.1f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    dinnerscript::tapAt(*driver_, proposal, proposal->nextArrow->getPosition());
    // At 0.6 s the 1 s fade is still under way, so the running scene is the transition and not yet
    // the kiss.
    driver_->advance(0.6f);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(driver_->runningScene()), nullptr);
    EXPECT_TRUE(
        driver_->runUntil([this] { return driver_->layerClass() == "Kissing_view_1"; }, 1.2f));
}

// A second tap while the kiss button shrinks used to run the kiss twice: two popups.
TEST_F(DinnerChainTest, KissTapIsTakenOnceDuringTheButtonsShrink) {
    // The scene is entered directly, so the level number that opening level 10 would have set is
    // given by hand.
    replace_scene_value = 10;
    ASSERT_TRUE(driver_->enterScene(Kissing_view_1::createScene()));
    auto* kiss = driver_->layerAs<Kissing_view_1>();
    // A tap this early must leave nothing behind: after 18.3 s no tap sound has played and the
    // button is there to be used.
    dinnerscript::tapAt(*driver_, kiss, kiss->kissButton->getPosition());
    driver_->advance(18.3f);
    EXPECT_EQ(played("main panel tap.mp3"), 0);
    ASSERT_TRUE(kiss->kissButton->isVisible());
    dinnerscript::tapAt(*driver_, kiss, kiss->kissButton->getPosition());
    // The second tap comes 0.2 s after the first, while the button is still visible and shrinking.
    driver_->advance(0.2f);
    dinnerscript::tapAt(*driver_, kiss, kiss->kissButton->getPosition());
    driver_->advance(7.0f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    driver_->advance(3.0f);
    EXPECT_EQ(played("Idle_To_Kiss.mp3"), 1);
    // Popups are counted by tag among all the children, because a search that stops at the first
    // match could not tell one from two.
    int popups = 0;
    for (engine::Node* child : kiss->getChildren()) {
        popups += child->getTag() == ExitPopupTag ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    expectWellDone(kiss, ClosingVoice);
}

// A voice of the scene cuts the one before it; narration and taps cut nothing.
TEST_F(DinnerChainTest, EachVoiceStopsTheScenesLastVoiceWhileNarrationAndTapsStopNone) {
    // The local variable hides the fixture's method of the same name, so the call needs this-> to
    // reach it.
    DinnerView* dinner = this->dinner();
    driver_->advance(1.1f);
    const unsigned int hintVoice = dinner->voiceId;
    ASSERT_NE(hintVoice, 0u);
    EXPECT_EQ(lastSoundIndex("stopEffect"), -1);
    driver_->advance(27.0f);
    EXPECT_FALSE(yes_open);
    dinnerscript::tapAt(*driver_, dinner, {384.0f, 700.0f});
    driver_->advance(2.2f);
    EXPECT_EQ(dinner->ViewStep, 0);
    const auto events = driver_->sounds();
    // The loop keeps the id of the last effect stopped. Had the narration or a tap cut another
    // sound after the hint's voice, that id would have replaced it.
    int stopped = -1;
    for (const quilltest::SoundEvent& event : events) {
        if (event.kind == "stopEffect") {
            stopped = static_cast<int>(event.id);
        }
    }
    EXPECT_EQ(stopped, static_cast<int>(hintVoice));
    EXPECT_NE(dinner->voiceId, hintVoice);
}

// The hint's voice is due about a second in, so a skip straight after opening comes before it. The
// hint itself still waits for a tap.
TEST_F(DinnerChainTest, SkipInTheFirstSecondDropsTheHintsVoiceAndTheHintTapIsNotClaimed) {
    DinnerView* dinner = this->dinner();
    levelscript::tapNode(*driver_, dinner->story.skipButton);
    driver_->advance(2.0f);
    EXPECT_FALSE(yes_open);
    EXPECT_EQ(played("tap anywhere on the screen to continue.mp3"), 0);
    EXPECT_TRUE(dinner->isStartingHint);
    // This tap is spent on closing the hint and opens no candle popup.
    dinnerscript::tapAt(*driver_, dinner, {230.0f, 430.0f});
    EXPECT_FALSE(dinner->isStartingHint);
    EXPECT_FALSE(dinner->candlePopupOpen);
    // The two waits bracket a delay of about 2 s from the tap: the step is still -1 at 1.9 s and
    // becomes 0 by 2.1 s, together with its voice.
    driver_->advance(1.9f);
    EXPECT_EQ(dinner->ViewStep, -1);
    driver_->advance(0.2f);
    EXPECT_EQ(dinner->ViewStep, 0);
    EXPECT_EQ(played("Lit the candle to make an amazing ambiance.mp3"), 1);
}

TEST_F(DinnerChainTest, ThoughtBubblesPopInAllThreeScenesAtTheirPlacesAndSizes) {
    DinnerView* dinner = this->dinner();
    EXPECT_FLOAT_EQ(dinner->boyThought.bubble->getScaleX(), 0.0f);
    EXPECT_TRUE(dinner->girlThought.bubble->isFlippedX());
    // Calling the step directly passes over the story and the candles, so the bubble's times are
    // counted from here.
    dinner->Step_1();
    driver_->advance(0.45f);
    EXPECT_FLOAT_EQ(dinner->boyThought.bubble->getScaleX(), 1.5f);
    EXPECT_EQ(dinner->boyThought.label->getString(), "Oh my god,\nshe is looking\nso pretty.");
    // By 4.75 s the bubble has opened to 1.5, closed to 0 again and let the scene move on to step
    // 2.
    driver_->advance(4.3f);
    EXPECT_EQ(dinner->ViewStep, 2);
    EXPECT_FLOAT_EQ(dinner->boyThought.bubble->getScaleX(), 0.0f);

    I5_Width = 130;
    // Each scene takes the place of the one before, so the earlier scene's pointer is not used
    // past this point.
    ASSERT_TRUE(driver_->enterScene(Kissing_view_1::createScene()));
    auto* kiss = driver_->layerAs<Kissing_view_1>();
    EXPECT_FLOAT_EQ(kiss->boyThought.bubble->getPositionY(), 640.0f);
    EXPECT_FLOAT_EQ(kiss->girlThought.label->getDimensions().width, 80.0f);
    driver_->advance(9.5f);
    EXPECT_EQ(kiss->ViewStep, 1);
    EXPECT_FLOAT_EQ(kiss->boyThought.bubble->getScaleX(), 1.0f);
    EXPECT_EQ(played("I just can't believe it.mp3"), 1);

    ASSERT_TRUE(driver_->enterScene(ProposeView::createScene()));
    auto* proposal = driver_->layerAs<ProposeView>();
    EXPECT_FLOAT_EQ(proposal->girlThought.label->getDimensions().width, 110.0f);
    driver_->advance(10.2f);
    EXPECT_EQ(proposal->ViewStep, 4);
    EXPECT_FLOAT_EQ(proposal->girlThought.bubble->getScaleX(), 1.0f);
    EXPECT_EQ(played("Oh my god he is proposing me.mp3"), 1);
}

}  // namespace
}  // namespace dinnertest
