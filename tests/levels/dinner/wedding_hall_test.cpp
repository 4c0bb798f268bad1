/*
 * Plays the hall decoration level, number 9, by tapping its panel and checks the pictures, sounds
 * and fields that result. Most checks turn on time: the panel sleeps after set-up, and category
 * taps, arrows, the toggle and the praise voice each have a rest of their own. The helpers wait
 * out those rests, so a test that looks inside one taps directly with tapIn instead.
 */
#include "levels/dinner/wedding_hall.h"
#include "dinner_fixture.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

namespace dinnertest {
namespace {

constexpr const char* ClosingVoice = "Wow! This place is looking so romantic. Well Done.mp3";
// Heard once, whether the story is skipped or closes by itself.
constexpr const char* StartVoice = "Let's start the decorations.mp3";

class WeddingHallTest : public DinnerTest {
  protected:
    // Leaves the story closed but the panel still asleep, since little more than 1 s has passed
    // since set-up.
    Wedding_Hall* openAndSkip() {
        Wedding_Hall* hall = open<Wedding_Hall>(9);
        driver_->frames(2);
        tapNode(hall->story.skipButton);
        driver_->advance(1.0f + 2 * Frame);
        return hall;
    }
    // Waits out the 6 s the panel sleeps after set-up.
    Wedding_Hall* openReady() {
        Wedding_Hall* hall = openAndSkip();
        // The skip has already used 1 s and a few frames, so 5 s more ends just past the 6 s.
        driver_->advance(5.0f);
        return hall;
    }
    // The category is an index into buttons, 0 to 9. The 0.6 s outlasts the half-second rest, so
    // the next tap counts.
    void tapCategory(Wedding_Hall* hall, int category) {
        tapIn(hall, hall->buttons[static_cast<size_t>(category)]->getPosition());
        driver_->advance(0.6f);
    }
    void tapArrow(Wedding_Hall* hall, engine::Sprite* arrow) {
        tapIn(hall, arrow->getPosition());
        // Just longer than the two seconds the arrows rest after a tap.
        driver_->advance(2.1f);
    }
    // Counts only particle systems that are direct children of the hall; the cast gives null for
    // its other children.
    int burstsOn(Wedding_Hall* hall) const {
        int count = 0;
        for (engine::Node* child : hall->getChildren()) {
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WeddingHallTest, TenCategoriesOnTwoPagesEndTheLevelWithBurstThenPopup) {
    Wedding_Hall* hall = openReady();
    EXPECT_EQ(replace_scene_value, 9);
    EXPECT_EQ(played(StartVoice), 1);
    for (int i = 0; i < 5; ++i) {
        tapCategory(hall, i);
    }
    tapArrow(hall, hall->nextPageArrow);
    EXPECT_EQ(hall->pageNo, 2);
    EXPECT_EQ(hall->nextPageArrow->getOpacity(), DimmedOpacity);
    EXPECT_EQ(hall->previousPageArrow->getOpacity(), ReadyOpacity);
    for (int i = 5; i < 9; ++i) {
        tapCategory(hall, i);
    }
    // Nine of the ten categories are visited by now, and the closing burst must not have started.
    EXPECT_EQ(hall->particleLayer, nullptr);
    const int bursts = played("PARTICLE.mp3");
    // Tapped without tapCategory, whose 0.6 s would eat into the popup timing checked below:
    // absent after about 3.9 s, there 0.2 s later.
    tapIn(hall, hall->buttons[9]->getPosition());
    driver_->frames(2);
    // The last tap's own burst sound, then the phase burst's.
    EXPECT_EQ(played("PARTICLE.mp3"), bursts + 2);
    ASSERT_NE(hall->particleLayer, nullptr);
    EXPECT_EQ(hall->particleLayer->getLocalZOrder(), 100);
    EXPECT_FALSE(hall->input.touchListener()->isEnabled());
    driver_->advance(3.9f);
    EXPECT_EQ(hall->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(0.2f);
    expectWellDone(hall, ClosingVoice);
    // A replay starts over at variant 1 with nothing visited.
    auto* fresh = replay<Wedding_Hall>(hall);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->var_dis_counter[9], 1);
    EXPECT_EQ(fresh->visited[9], 0);
}

TEST_F(WeddingHallTest, SqueezesAlongTheLongerSideAndStretchesTheBackground) {
    Wedding_Hall* hall = open<Wedding_Hall>(9);
    EXPECT_FLOAT_EQ(hall->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(hall->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(hall->background->getScaleY(), 1.3f);
    EXPECT_EQ(hall->background->getLocalZOrder(), 1);

    // The old driver goes first, because assigning alone would build the new one while the old
    // still exists. The hall must be opened again after it.
    driver_.reset();
    quilltest::LaunchOptions wide;
    wide.assets = assets_.path();
    wide.frameSize = {1024, 768};
    driver_ = std::make_unique<quilltest::Driver>(wide);
    hall = open<Wedding_Hall>(9);
    EXPECT_FLOAT_EQ(hall->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(hall->getScaleY(), 1.0f);
}

TEST_F(WeddingHallTest, EachAcceptedTapShowsTheNextVariantAndTapsWithinHalfASecondAreIgnored) {
    Wedding_Hall* hall = openReady();
    engine::Sprite* glass = hall->decorations[13];
    // There are five variants and the hall starts on 1, so the first tap shows 2 and the fifth
    // wraps back to 1.
    for (const int variant : {2, 3, 4, 5, 1, 2}) {
        tapCategory(hall, 1);
        EXPECT_EQ(glass->getFileName(), "wh_used_glass_" + std::to_string(variant) + ".png");
        EXPECT_EQ(hall->decorations[16]->getFileName(), glass->getFileName());
    }
    tapIn(hall, hall->buttons[1]->getPosition());
    driver_->advance(0.3f);
    tapIn(hall, hall->buttons[0]->getPosition());
    // The six taps left the counter at 2 and the seventh made it 3. The tap on category 0 came 0.3
    // s later, inside the rest, and changed nothing.
    EXPECT_EQ(hall->var_dis_counter[1], 3);
    EXPECT_EQ(hall->visited[0], 0);
}

// Each tap adds one or two bursts; a burst leaves the layer once it has played out.
TEST_F(WeddingHallTest, FinishedBurstsLeaveTheLayer) {
    Wedding_Hall* hall = openReady();
    tapIn(hall, hall->buttons[0]->getPosition());
    driver_->frames(2);
    EXPECT_EQ(burstsOn(hall), 2);
    EXPECT_EQ(hall->buttons[0]->getPosition().y, -25.0f);
    driver_->advance(0.6f);
    tapCategory(hall, 3);
    driver_->advance(1.0f);
    EXPECT_EQ(burstsOn(hall), 0);
}

TEST_F(WeddingHallTest, PraiseStopsAllEffectsBeforeItsDrawAndRestsSixSeconds) {
    Wedding_Hall* hall = openReady();
    // Draw 5 says nothing, but still cuts the voices that play.
    scriptRandom({{7, 5}});
    int stops = stopAllCount();
    tapCategory(hall, 0);
    EXPECT_EQ(stopAllCount(), stops + 1);
    // The stop has to come before the burst's sound, or it would cut that sound off too.
    EXPECT_LT(lastSoundIndex("stopAllEffects"), lastSoundIndex("effect", "PARTICLE.mp3"));
    const int voices = played("great job.mp3");
    // Inside the 6 s rest: no stop, no voice, the bursts all the same.
    scriptRandom({{7, 0}});
    stops = stopAllCount();
    tapCategory(hall, 2);
    EXPECT_EQ(stopAllCount(), stops);
    EXPECT_EQ(played("great job.mp3"), voices);
    // With the 0.6 s inside each of the two taps this makes 6.2 s since the first praise, just
    // past its rest.
    driver_->advance(5.0f);
    // Seeded again because draws made since the last seeding would have moved the sequence on.
    scriptRandom({{7, 0}});
    tapCategory(hall, 4);
    EXPECT_EQ(played("great job.mp3"), voices + 1);
}

TEST_F(WeddingHallTest, PanelSleepsSixSecondsFromSetUpEvenAfterASkip) {
    Wedding_Hall* hall = openAndSkip();
    tapIn(hall, hall->buttons[0]->getPosition());
    tapIn(hall, hall->nextPageArrow->getPosition());
    EXPECT_EQ(hall->visited[0], 0);
    EXPECT_EQ(hall->pageNo, 1);
    driver_->advance(5.0f);
    tapCategory(hall, 0);
    EXPECT_EQ(hall->visited[0], 1);
}

TEST_F(WeddingHallTest, ArrowsAnswerOnlyWhenReadyAndRestTwoSeconds) {
    Wedding_Hall* hall = openReady();
    // The dimmed previous arrow on page 1.
    tapIn(hall, hall->previousPageArrow->getPosition());
    EXPECT_EQ(hall->pageNo, 1);
    tapIn(hall, hall->nextPageArrow->getPosition());
    driver_->advance(1.0f);
    EXPECT_EQ(hall->pageNo, 2);
    // Both pages' buttons exist all the time; turning the page opens one set and closes the other
    // by its x scale.
    EXPECT_FLOAT_EQ(hall->buttons[5]->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(hall->buttons[0]->getScaleX(), 0.0f);
    // The previous arrow is ready, but the toggle's rest holds both arrows.
    tapIn(hall, hall->panelToggle->getPosition());
    // By now 2.5 s have passed since the arrow's tap, so its own 2 s rest is over and only the
    // toggle's, 1.5 s old, can block the next tap.
    driver_->advance(1.5f);
    tapIn(hall, hall->previousPageArrow->getPosition());
    EXPECT_EQ(hall->pageNo, 2);
}

TEST_F(WeddingHallTest, ToggleSlidesThePanelBelowTheScreenAndBackAboveItsStart) {
    Wedding_Hall* hall = openReady();
    tapIn(hall, hall->panelToggle->getPosition());
    driver_->advance(0.6f);
    EXPECT_FLOAT_EQ(hall->buttons[0]->getPositionY(), -474.0f);
    // The toggle wears Hide_btn.png while the panel is down and Show_btn.png once it is back up.
    EXPECT_EQ(hall->panelToggle->getFileName(), "Hide_btn.png");
    EXPECT_FLOAT_EQ(hall->panelToggle->getPositionY(), 91.96f);
    // Together with the 0.6 s above this is 2.1 s, enough for the toggle to answer again.
    driver_->advance(1.5f);
    tapIn(hall, hall->panelToggle->getPosition());
    driver_->advance(0.6f);
    EXPECT_FLOAT_EQ(hall->buttons[0]->getPositionY(), -34.0f);
    EXPECT_FLOAT_EQ(hall->panel->getPositionY(), -34.0f);
    EXPECT_EQ(hall->panelToggle->getFileName(), "Show_btn.png");
}

TEST_F(WeddingHallTest, CeilingPicturesFollowTheLayoutOffsetThatStands) {
    // Set before the hall opens, because the pictures are already in place when open returns.
    I5_Width = 130;
    Wedding_Hall* hall = open<Wedding_Hall>(9);
    EXPECT_FLOAT_EQ(hall->decorations[3]->getPositionY(), 1212.0f);
    EXPECT_FLOAT_EQ(hall->decorations[12]->getPositionY(), 1330.0f);
    EXPECT_FLOAT_EQ(hall->decorations[23]->getPositionY(), 1313.0f);
}

TEST_F(WeddingHallTest, StoryClosesByItselfAfterItsNarrationWithTouchOnAtOnce) {
    Wedding_Hall* hall = open<Wedding_Hall>(9);
    EXPECT_TRUE(yes_open);
    driver_->advance(9.2f);
    EXPECT_EQ(played("8 Restaurant Decoration_intro_2.mp3"), 1);
    // A tap on the panel while the story shows does nothing.
    tapIn(hall, hall->panelToggle->getPosition());
    EXPECT_EQ(hall->panelToggleCount, 1);
    // About 21.6 s after opening the story has closed. The panel's 6 s sleep ended long before, so
    // the toggle answers at once.
    driver_->advance(12.4f);
    EXPECT_FALSE(yes_open);
    EXPECT_EQ(played(StartVoice), 1);
    EXPECT_TRUE(hall->input.touchListener()->isEnabled());
    tapIn(hall, hall->panelToggle->getPosition());
    EXPECT_EQ(hall->panelToggleCount, 2);
}

}  // namespace
}  // namespace dinnertest
