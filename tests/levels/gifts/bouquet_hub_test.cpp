/*
 * Checks the bouquet level's hub: how the five tasks add up to the end of the level, when the hub
 * takes touches, and how its sticker panel, praise and way back behave. The tests reach the hub
 * through the fixture's helpers, then read its public fields, the level's globals and the driver's
 * record of sounds and host calls. Timed behaviour is mostly checked on both sides of its moment,
 * so the waits are tied to the delays in the level. IsFloweViewDone is a global that survives
 * reopening the level, so the order of visits matters.
 */
#include "bouquet_fixture.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/particle_setup.h"

namespace bouquettest {
namespace {

// ReadyVoice plays when the last task reports done, ClosingVoice with the popup that follows.
constexpr const char* ClosingVoice = "This is an amazing bouquet. Well done.mp3";
constexpr const char* ReadyVoice = "wow, bouquet is ready!.mp3";

class BouquetHub : public BouquetTest {};

// The bow comes last, so its done is what sets off the end. It is played step by step, because the
// wait in finishBowTask would run past the first frame after done, which is checked here.
TEST_F(BouquetHub, TheFiveTasksEachReportDoneAndTheLevelEndsOnTheWellDonePopup) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(replace_scene_value, 7);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_EQ(played("7.1 Bouquet_new intro.mp3"), 1);

    finishPaintTask(hub);
    EXPECT_TRUE(hub->paintTaskDone);
    EXPECT_TRUE(hub->bouquetPaper->isVisible());
    // The saved picture's size: the 405 x 488 paper with a margin of 15 on each side, so 405 + 30
    // by 488 + 30.
    EXPECT_EQ(hub->bouquetPaper->getContentSize(), (engine::Size{435, 518}));

    finishStickerTask(hub);
    EXPECT_TRUE(hub->stickerTaskDone);
    EXPECT_FALSE(hub->bouquetSticker->isVisible()) << "closed without a choice";
    EXPECT_EQ(hub->mainPanel->getPosition(), engine::Vec2::ZERO);

    finishFlowerTask(hub);
    EXPECT_TRUE(hub->flowerTaskDone);
    EXPECT_FALSE(hub->type2Flower->isVisible()) << "done with no colour chosen";

    finishGermTask(hub);
    EXPECT_TRUE(hub->germTaskOpened);
    // Set by the germ view's done and put back to 0 when the bouquet is finished, as checked
    // further down.
    EXPECT_EQ(IsFloweViewDone, 1);
    EXPECT_FALSE(hub->bouquetFinished) << "the bow is still to come";

    FlowerBouquet_BowPopup* bow = openBowView(hub, 3);
    ASSERT_NE(bow, nullptr);
    tieBow(bow);
    driver_->advance(0.55f);
    // Counted just before the tap, so the later check measures only what done adds.
    const int bursts = played(ParticleSetup::PhaseSound);
    tapNode(bow->doneButton);
    driver_->frames(1);
    EXPECT_TRUE(hub->bowTaskDone);
    EXPECT_EQ(hub->bouquetBow->getFileName(), "Flower_Bow_Color_3_6.png");
    EXPECT_TRUE(hub->bouquetFinished);
    EXPECT_EQ(IsFloweViewDone, 0);
    EXPECT_EQ(played(ReadyVoice), 1);
    EXPECT_FALSE(hub->input.touchListener()->isEnabled());
    EXPECT_EQ(played(ParticleSetup::PhaseSound), bursts + 1) << "the burst plays at once";
    ASSERT_NE(hub->particleLayer, nullptr);
    EXPECT_EQ(hub->particleLayer->getLocalZOrder(), 1000000);
    // With the frame already run this is about 2.92 s after done, and the next step makes it about
    // 3.02 s: just before and just after the popup is due.
    driver_->advance(2.9f);
    EXPECT_EQ(hub->getChildByTag(ExitPopupTag), nullptr) << "the popup comes 3 s later";
    driver_->advance(0.1f);
    engine::Node* popup = hub->getChildByTag(ExitPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100000);
    EXPECT_TRUE(IsWellDonePopup);
    EXPECT_TRUE(hub->input.touchListener()->isEnabled());
    EXPECT_EQ(played(ClosingVoice), 1);

    // A late report changes the bouquet but starts no second end.
    hub->addBow(2);
    EXPECT_EQ(hub->bouquetBow->getFileName(), "Flower_Bow_Color_2_6.png");
    // Longer than the 3 s the popup takes, so a second end would have been heard by now.
    driver_->advance(3.5f);
    EXPECT_EQ(played(ReadyVoice), 1);
    EXPECT_EQ(played(ClosingVoice), 1);
}

// The germ task needs two things: its button tapped in this visit, and IsFloweViewDone at 1 from
// this visit or an earlier one. The first visit does the germs last, the second does them first
// and stops short of the bow, and the third starts with the flag still set.
TEST_F(BouquetHub, TheGermTaskCountsOnlyOnceItsDoneWasTappedAndThatOutlivesTheVisit) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    finishPaintTask(hub);
    finishStickerTask(hub);
    finishFlowerTask(hub);
    finishBowTask(hub);
    // Opening the germ view is not enough.
    FlowerBouquet_BugView* germs = openGermView(hub);
    ASSERT_NE(germs, nullptr);
    EXPECT_TRUE(hub->germTaskOpened);
    EXPECT_FALSE(hub->bouquetFinished);
    tapNode(germs->doneButton);
    EXPECT_TRUE(hub->bouquetFinished);

    // Done first, the other tasks later: the end waits for the last of them.
    driver_->advance(4.0f);
    driver_->openLevel(7);
    // The first visit reached its end, which cleared the flag.
    EXPECT_EQ(IsFloweViewDone, 0);
    // The level was opened anew, so the hub has to be fetched again.
    hub = driver_->layerAs<FlowerBouquet>();
    tapNode(hub->story.skipButton);
    driver_->advance(1.05f);
    finishGermTask(hub);
    EXPECT_EQ(IsFloweViewDone, 1);
    finishPaintTask(hub);
    finishStickerTask(hub);
    finishFlowerTask(hub);
    // The bow is still missing, so no end has come to clear the flag.
    EXPECT_EQ(IsFloweViewDone, 1);

    // Left before the end: the next visit finds the germ view's done and counts the germ task as
    // soon as its button is tapped.
    driver_->openLevel(7);
    hub = driver_->layerAs<FlowerBouquet>();
    EXPECT_EQ(IsFloweViewDone, 1);
    tapNode(hub->story.skipButton);
    driver_->advance(1.05f);
    finishPaintTask(hub);
    finishStickerTask(hub);
    finishFlowerTask(hub);
    finishBowTask(hub);
    // Four tasks are done and the flag is 1, but the germ button has not been tapped in this
    // visit.
    EXPECT_FALSE(hub->bouquetFinished);
    openGermView(hub);
    EXPECT_TRUE(hub->bouquetFinished);
}

TEST_F(BouquetHub, OnlyTheSkipAnswersDuringTheStoryAndNothingWhileThePaintViewIsOpen) {
    // Opened directly, because openBouquet would skip the story this test needs running.
    ASSERT_TRUE(driver_->openLevel(7));
    auto* hub = driver_->layerAs<FlowerBouquet>();
    tapNode(hub->taskButtons[1]);
    tapNode(hub->backToLevels.button);
    EXPECT_EQ(hub->activeTask, FlowerBouquet::NoTask);
    EXPECT_EQ(played("main panel tap.mp3"), 0);
    tapNode(hub->story.skipButton);
    driver_->advance(1.05f);
    EXPECT_FALSE(yes_open);

    FlowerBouquet_PaintView* paint = openPaintView(hub);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->getScale(), 0.9f) << "a new paint view";
    EXPECT_EQ(isflowerPopup, 1);
    // The hub's buttons stand beside the paint view's paper; a tap there reaches only the view.
    tapNode(hub->taskButtons[4]);
    tapNode(hub->backToLevels.button);
    EXPECT_EQ(hub->getChildByTag(FlowerBouquet::BowViewTag), nullptr);
    EXPECT_EQ(played("main panel tap.mp3"), 0);

    tapNode(paint->doneButton);
    driver_->advance(0.4f);
    // 0.4 s after done the hub still ignores the tap; the further 0.15 s makes 0.55 s, past the
    // 0.5 s pause.
    tapNode(hub->taskButtons[4]);
    EXPECT_EQ(hub->getChildByTag(FlowerBouquet::BowViewTag), nullptr) << "0.5 s after done";
    driver_->advance(0.15f);
    EXPECT_EQ(isflowerPopup, 0);

    // A reopened paint view shows at scale 1.
    tapNode(hub->taskButtons[0]);
    EXPECT_EQ(paint->getScale(), 1.0f);
    // Closing keeps the view as a child of the hub, so this is the same object and the old pointer
    // still holds.
    EXPECT_EQ(hub->getChildByTag(FlowerBouquet::PaintViewTag), paint);
}

TEST_F(BouquetHub, TheStickerPanelTurnsItsPagesAndPutsTheChosenStickerOnTheBouquet) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    tapNode(hub->taskButtons[1]);
    EXPECT_EQ(played("choose some nice accessories.mp3"), 1);
    EXPECT_EQ(hub->activeTask, FlowerBouquet::StickerTask);
    driver_->advance(2.05f);
    EXPECT_EQ(hub->stickerPanel->getPosition(), (engine::Vec2{0, 30}));
    EXPECT_EQ(hub->mainPanel->getPosition(), (engine::Vec2{-500, 0}));

    // The previous arrow is dim on page 0 and ignores taps.
    tapNode(hub->stickerPreviousArrow);
    EXPECT_EQ(hub->stickerPage, 0);
    tapNode(hub->stickerNextArrow);
    EXPECT_EQ(hub->stickerPage, 1);
    // There are two pages, so one turn already reaches the last and dims this arrow.
    EXPECT_EQ(hub->stickerNextArrow->getOpacity(), DimmedOpacity);
    EXPECT_EQ(hub->stickerPreviousArrow->getOpacity(), ReadyOpacity);
    driver_->advance(0.45f);
    // Turning the page shrinks the buttons of the old page to 0 and brings those of the new one to
    // 1.
    EXPECT_EQ(hub->stickerButtons[0]->getScale(), 0.0f);
    EXPECT_EQ(hub->stickerButtons[7]->getScale(), 1.0f);

    tapNode(hub->stickerButtons[7]);
    driver_->frames(1);
    EXPECT_EQ(hub->selectedSticker, 7);
    EXPECT_EQ(hub->stickerButtons[7]->getColor(), (engine::Color3B{100, 100, 100}));
    EXPECT_TRUE(hub->bouquetSticker->isVisible());
    // Buttons count from 0 and the picture files from 1: button 7 shows sticker 8.
    EXPECT_EQ(hub->bouquetSticker->getFileName(), "Flower_MainBQ_Sticker_8.png");
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    // Counts all effects, not one file, so any sound from the second tap would show.
    const int praised = static_cast<int>(driver_->effectsPlayed().size());
    // The chosen button is tinted: a second tap does nothing.
    driver_->advance(0.45f);
    tapNode(hub->stickerButtons[7]);
    driver_->frames(1);
    EXPECT_EQ(static_cast<int>(driver_->effectsPlayed().size()), praised);

    tapNode(hub->stickerPreviousArrow);
    driver_->advance(0.45f);
    EXPECT_EQ(hub->stickerPage, 0);
    EXPECT_EQ(hub->stickerPreviousArrow->getOpacity(), DimmedOpacity);
    tapNode(hub->stickerButtons[1]);
    // One sticker is chosen at a time: the new choice takes the tint off the old one and replaces
    // its picture.
    EXPECT_EQ(hub->stickerButtons[7]->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(hub->bouquetSticker->getFileName(), "Flower_MainBQ_Sticker_2.png");

    driver_->advance(0.45f);
    tapNode(hub->stickerCloseButton);
    EXPECT_TRUE(hub->stickerTaskDone);
    driver_->advance(2.05f);
    EXPECT_EQ(hub->mainPanel->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(hub->stickerPanel->getPosition(), (engine::Vec2{-500, 30}));

    // Reopened later, the panel shows the page and the choice where they were left.
    tapNode(hub->taskButtons[1]);
    driver_->advance(2.05f);
    EXPECT_EQ(hub->selectedSticker, 1);
    EXPECT_EQ(hub->stickerButtons[1]->getColor(), (engine::Color3B{100, 100, 100}));
}

TEST_F(BouquetHub, ThePraiseAfterAChoiceDrawsFromNineValuesAndWaitsTwoSeconds) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    const std::vector<std::string> voices = flowerBouquetProfile().praise.voices;
    ASSERT_EQ(voices.size(), 9u);
    EXPECT_EQ(voices[0], "wow.mp3");
    EXPECT_EQ(voices[1], voices[6]);
    EXPECT_EQ(voices[2], voices[4]);
    EXPECT_EQ(voices[8], "pretty.mp3");
    tapNode(hub->taskButtons[1]);
    driver_->advance(2.05f);
    // Adds up the seven different files. Going through the nine entries would count twice the
    // voices that stand at both 1 and 6 and at both 2 and 4.
    auto praiseCount = [&] {
        int n = 0;
        for (const char* voice : {"wow.mp3", "perfect.mp3", "beautiful.mp3", "amazing.mp3",
                                  "lovely.mp3", "awesome.mp3", "pretty.mp3"}) {
            n += played(voice);
        }
        return n;
    };
    // The choices fall at about 0, 0.5 and 2.1 s. The third is praised though only 1.6 s after the
    // second, so the wait runs from the last praise and an unpraised choice does not restart it.
    tapNode(hub->stickerButtons[0]);
    driver_->advance(0.5f);
    tapNode(hub->stickerButtons[1]);
    driver_->advance(0.5f);
    EXPECT_EQ(praiseCount(), 1) << "a second choice within 2 s is not praised";
    driver_->advance(1.1f);
    tapNode(hub->stickerButtons[2]);
    driver_->frames(1);
    EXPECT_EQ(praiseCount(), 2);
}

TEST_F(BouquetHub, TheBackToLevelsButtonLeavesThroughAnAdAndAFade) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    // The 44 is the value of I5_Width in this run, which puts the button at y 1024 - 60 + 132 =
    // 1096.
    EXPECT_EQ(hub->backToLevels.button->getPosition(), (engine::Vec2{60, 1024 - 60 + 3 * 44}));
    EXPECT_EQ(hub->backToLevels.button->getLocalZOrder(), 100);
    // Forgets earlier host calls, so the ad counted below can only come from this tap.
    driver_->clearHostCalls();
    tapNode(hub->backToLevels.button);
    EXPECT_EQ(played("main panel tap.mp3"), 1);
    EXPECT_FALSE(hub->input.touchListener()->isEnabled());
    // The ad is due 0.5 s after the tap: none at 0.45 s, one at 0.55 s.
    driver_->advance(0.45f);
    EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), 0);
    driver_->advance(0.1f);
    EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), 1);
    EXPECT_TRUE(driver_->runUntil([this] { return driver_->layerClass() == "LevelScreen"; }, 1.0f));
}

}  // namespace
}  // namespace bouquettest
