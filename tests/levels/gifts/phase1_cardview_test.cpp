/*
 * Plays the sorry card, level 8, by touch: seven categories, each with a sub-panel that slides in
 * as the main panel slides out and leaves again by its done button. Picture categories swap a
 * sprite on the card, while text categories have a pencil write the text through a progress timer.
 * Touch is off during several of these animations, so the tests wait them out before the next tap,
 * or tap early on purpose to see the tap lost. When all seven categories are done, the closing
 * burst and the well-done popup follow.
 */
#include "levels/gifts/phase1_cardview.h"
#include "item_panel_fixture.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

namespace gifttest {
namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr const char* ClosingVoice = "Wow! You have made a beautiful sorry card.mp3";
constexpr const char* InstructionVoice =
    "Let's make a sorry card which can melt anyone's heart.mp3";
// Which praise or sparkle plays is left open, so the tests count plays over the whole list instead
// of naming a file.
const std::vector<std::string> PraiseVoices{
    "Boy_Awesome job.mp3", "Boy_Awesome work.mp3", "Boy_Good work.mp3", "Boy_Great.mp3",
    "Boy_Nice job.mp3",    "Boy_Perfect.mp3",      "Boy_Nice.mp3",      "Boy_Fantastic work.mp3",
    "Boy_Good choice.mp3", "Boy_Wow.mp3"};
const std::vector<std::string> Sparkles{"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3",
                                        "Sparkle 4.mp3"};

// Categories and options are numbered from 1 here, as in the file names, and the helpers subtract
// 1 for the arrays. closeWithDone and option work on the level's current category, so a category
// must be opened before either is used.
class SorryCardTest : public GiftLevelTest {
  protected:
    Phase1_CardView* openCard() {
        auto* level = openGift<Phase1_CardView>(8);
        skipStory(level, 1.0f + 2 * Frame);
        return level;
    }
    // The main panel's button; its sub-panel is in place and touch is back 1 s later.
    void openCategory(Phase1_CardView* level, int category) {
        tapNode(level->categoryButtons[static_cast<size_t>(category - 1)]);
        driver_->advance(1.0f + 2 * Frame);
    }
    void closeWithDone(Phase1_CardView* level) {
        tapNode(level->subPanel(level->currentCategory).doneButton);
        driver_->advance(1.0f + 2 * Frame);
    }
    engine::Sprite* option(Phase1_CardView* level, int n) {
        return level->subPanel(level->currentCategory).options[static_cast<size_t>(n - 1)];
    }
    engine::Sprite* slot(Phase1_CardView* level, int category) {
        return level->pictureSlots[static_cast<size_t>(category - 1)];
    }
};

TEST_F(SorryCardTest, FromTheCardThroughSevenDonesToTheWellDonePopupAndBack) {
    ASSERT_TRUE(levelscript::openFromCard(*driver_, 8, "Phase1_CardView"));
    auto* level = driver_->layerAs<Phase1_CardView>();
    EXPECT_EQ(replace_scene_value, 8);
    EXPECT_TRUE(yes_open);
    EXPECT_EQ(played("7.2 Sorry Card_new intro.mp3"), 1);
    skipStory(level, 1.0f + 2 * Frame);
    EXPECT_FALSE(yes_open);
    EXPECT_EQ(played(InstructionVoice), 1);

    for (int k = 1; k <= Phase1_CardView::CategoryCount; ++k) {
        openCategory(level, k);
        EXPECT_EQ(level->currentCategory, k);
        // The two panels trade places: the sub-panel rests at the origin while the main panel is
        // parked at its hidden x, and the done button puts the main panel back.
        EXPECT_EQ(level->subPanel(k).layer->getPosition(), engine::Vec2::ZERO) << k;
        EXPECT_EQ(level->mainPanel->getPositionX(), Phase1_CardView::PanelHiddenX);
        tapNode(level->subPanel(k).doneButton);
        // The last done starts the ending, so there is no return of the main panel to wait for,
        // and the times below count from that tap.
        if (k < Phase1_CardView::CategoryCount) {
            driver_->advance(1.0f + 2 * Frame);
            EXPECT_EQ(level->mainPanel->getPosition(), engine::Vec2::ZERO);
        }
    }
    // The seventh done: the burst 1.1 s later, the popup 3 s after the burst.
    driver_->advance(1.05f);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    driver_->advance(0.1f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    driver_->advance(2.9f);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(0.1f);
    expectWellDoneAt(level, 100000, ClosingVoice);
    backToLevels(level);
}

TEST_F(SorryCardTest, APromptPlaysOnlyOnTheFirstOpeningOfItsCategory) {
    auto* level = openCard();
    openCategory(level, 3);
    EXPECT_EQ(played("Choose your favourite sticker.mp3"), 1);
    closeWithDone(level);
    openCategory(level, 3);
    EXPECT_EQ(played("Choose your favourite sticker.mp3"), 1);
    closeWithDone(level);
    openCategory(level, 7);
    EXPECT_EQ(played("select  the nice bow.mp3"), 1);
    // The flag is set by the done button, not by the opening: category 3 was closed and has its
    // flag at index 2, while category 7 is still open and has none.
    EXPECT_EQ(level->doneFlags,
              (std::array<bool, 7>{false, false, true, false, false, false, false}));
}

TEST_F(SorryCardTest, APictureChoiceSwapsTheCardPictureAndTheChosenOptionIgnoresTaps) {
    auto* level = openCard();
    openCategory(level, 1);
    tapNode(option(level, 2));
    driver_->frames(2);
    // The first number in the file name is the category and the second the option, so option 2 of
    // category 1 gives Use1_2.
    EXPECT_EQ(slot(level, 1)->getFileName(), "ph1_card_SubPanelUse1_2.png");
    EXPECT_GT(option(level, 2)->getNumberOfRunningActions(), 0u) << "the chosen option rocks";
    EXPECT_EQ(played("PARTICLE 1.mp3"), 1);
    EXPECT_EQ(playedAnyOf(Sparkles), 1);
    EXPECT_EQ(level->particleLayer->point, slot(level, 1)->getPosition());
    driver_->advance(0.6f);

    // The button sound stands for an accepted tap: the chosen option leaves the count as it is,
    // and another option raises it by one.
    const int taps = played("Other button.mp3");
    tapNode(option(level, 2));
    EXPECT_EQ(played("Other button.mp3"), taps);
    tapNode(option(level, 3));
    EXPECT_EQ(played("Other button.mp3"), taps + 1);
    EXPECT_EQ(slot(level, 1)->getFileName(), "ph1_card_SubPanelUse1_3.png");
    EXPECT_EQ(option(level, 2)->getNumberOfRunningActions(), 0u);
    // Stopping the rocking alone would leave the option tilted at whatever angle it had reached,
    // so its rotation must be back at 0 too.
    EXPECT_FLOAT_EQ(option(level, 2)->getRotation(), 0.0f);
}

TEST_F(SorryCardTest, ThePageArrowsSwapTheTwoPagesOfPictures) {
    auto* level = openCard();
    openCategory(level, 5);
    Phase1_CardView::SubPanel& sub = level->subPanel(5);
    tapNode(sub.previousArrow);
    // Option 5 is the first of the second page; it would be growing if the arrow had answered.
    EXPECT_EQ(option(level, 5)->getScale(), 0.0f) << "a dimmed arrow does nothing";

    tapNode(sub.nextArrow);
    // Touch is off while the page turns and back within 0.45 s, so a second tap cannot start
    // another turn halfway through.
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver_->advance(0.45f);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    for (int n = 1; n <= 8; ++n) {
        // Eight options at four a page: 5 to 8 are shown on the second page and 1 to 4 are shrunk
        // to nothing.
        EXPECT_FLOAT_EQ(option(level, n)->getScale(), n > 4 ? 1.0f : 0.0f) << n;
    }
    EXPECT_EQ(sub.nextArrow->getOpacity(), DimmedOpacity);
    EXPECT_EQ(sub.previousArrow->getOpacity(), ReadyOpacity);
    tapNode(option(level, 6));
    driver_->frames(1);
    // Option numbers run on across the pages: the second option of page two is number 6, in the
    // file name as well.
    EXPECT_EQ(slot(level, 5)->getFileName(), "ph1_card_SubPanelUse5_6.png");
    driver_->advance(0.6f);

    tapNode(sub.previousArrow);
    driver_->advance(0.45f);
    EXPECT_FLOAT_EQ(option(level, 1)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(option(level, 6)->getScale(), 0.0f);
    EXPECT_EQ(sub.nextArrow->getOpacity(), ReadyOpacity);
    EXPECT_EQ(sub.previousArrow->getOpacity(), DimmedOpacity);
}

TEST_F(SorryCardTest, ATextIsWrittenByThePencilAndReplacesTheTextOnTheCard) {
    auto* level = openCard();
    openCategory(level, 2);
    EXPECT_EQ(level->subPanel(2).nextArrow->getOpacity(), 0) << "texts have no pages";
    tapNode(option(level, 1));
    EXPECT_EQ(level->pencil->getFileName(), "ph1_cardview_pensil2.png");
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    auto* text =
        dynamic_cast<engine::ProgressTimer*>(level->getChildByTag(Phase1_CardView::TextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getSprite()->getFileName(), "ph1_card_TextUse2_1.png");
    // The midpoint on the top edge and a change along y only make the text appear from the top
    // down at its full width, as if written line by line.
    EXPECT_EQ(text->getMidpoint(), (engine::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(text->getBarChangeRate(), (engine::Vec2{0.0f, 1.0f}));
    driver_->frames(2);
    // The text must start out almost empty; a timer left at 100 would show the whole text before
    // the pencil had moved.
    EXPECT_LT(text->getPercentage(), 5.0f);

    // The pencil writes for 4 s: taps meanwhile are lost.
    driver_->advance(2.0f);
    tapNode(option(level, 2));
    EXPECT_EQ(option(level, 2)->getNumberOfRunningActions(), 0u);
    driver_->advance(0.6f);
    // The end comes in stages, counted from the tap: by about 2.6 s the pencil is parked and the
    // burst and sparkle have played, by about 3.1 s the text is complete, and by about 4.1 s touch
    // is back.
    EXPECT_EQ(level->pencil->getPosition(), ParkedPosition);
    EXPECT_EQ(played("PARTICLE 1.mp3"), 1);
    EXPECT_EQ(playedAnyOf(Sparkles), 1);
    driver_->advance(0.5f);
    EXPECT_FLOAT_EQ(text->getPercentage(), 100.0f);
    driver_->advance(1.0f);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());

    closeWithDone(level);
    openCategory(level, 4);
    tapNode(option(level, 3));
    // Counts the children carrying the tag, because getChildByTag returns a single node and would
    // not show an old text left on the card beside the new one.
    int texts = 0;
    for (engine::Node* child : level->getChildren()) {
        texts += child->getTag() == Phase1_CardView::TextTag ? 1 : 0;
    }
    EXPECT_EQ(texts, 1);
    auto* replaced =
        dynamic_cast<engine::ProgressTimer*>(level->getChildByTag(Phase1_CardView::TextTag));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getSprite()->getFileName(), "ph1_card_TextUse4_3.png");
}

// An action running on the background serves as the guard: no further praise comes while it runs.
// The second choice, 0.6 s after the first, does not prolong it, as the guard is gone 3.1 s after
// the first choice and only 2.5 s after the second.
TEST_F(SorryCardTest, PraiseComesAtMostOncePerThreeSecondsAndOnlyForPictures) {
    auto* level = openCard();
    openCategory(level, 1);
    tapNode(option(level, 2));
    EXPECT_GT(level->background->getNumberOfRunningActions(), 0u) << "the guard is armed";
    // The first choice may bring a praise or none, so the count is kept and later compared with
    // itself instead of with 1.
    const int firstPraise = playedAnyOf(PraiseVoices);
    EXPECT_LE(firstPraise, 1);
    driver_->advance(0.6f);
    tapNode(option(level, 3));
    EXPECT_EQ(playedAnyOf(PraiseVoices), firstPraise);
    driver_->advance(2.5f);
    EXPECT_EQ(level->background->getNumberOfRunningActions(), 0u);

    closeWithDone(level);
    openCategory(level, 2);
    tapNode(option(level, 1));
    EXPECT_EQ(level->background->getNumberOfRunningActions(), 0u) << "a text is not praised";
    EXPECT_EQ(playedAnyOf(PraiseVoices), firstPraise);
}

TEST_F(SorryCardTest, DraggingACardPictureAwayFromThePanelHidesTheBackButtonTillTheTouchEnds) {
    auto* level = openCard();
    engine::Sprite* sticker = slot(level, 3);
    const engine::Vec2 from = driver_->worldCentre(sticker);
    driver_->touchBegin(0, from);
    EXPECT_TRUE(level->cardDrag);
    // The points are given in the level's own units and converted to the screen. The back button
    // still shows with the finger at x = 100 and is hidden at x = 400, so the edge of the strip
    // lies between the two.
    driver_->touchMove(0, level->convertToWorldSpace({100.0f, 500.0f}));
    EXPECT_TRUE(level->backToLevels.button->isVisible()) << "still over the panel strip";
    driver_->touchMove(0, level->convertToWorldSpace({400.0f, 500.0f}));
    EXPECT_FALSE(level->backToLevels.button->isVisible());
    driver_->touchEnd(0, level->convertToWorldSpace({400.0f, 500.0f}));
    EXPECT_TRUE(level->backToLevels.button->isVisible());
    EXPECT_FALSE(level->cardDrag);
    EXPECT_EQ(sticker->getPosition(), level->pictureSlots[2]->getPosition()) << "nothing moves";
}

// The tap turns touch off at once, but leaving waits for the pulse: after 0.3 s no advert has been
// asked for, and on arrival at the level screen exactly one has.
TEST_F(SorryCardTest, TheBackButtonLeavesForTheLevelScreenAfterItsPulse) {
    auto* level = openCard();
    EXPECT_EQ(level->backToLevels.button->getLocalZOrder(), 0);
    tapNode(level->backToLevels.button);
    EXPECT_EQ(lastEffect(), "Tap Button.mp3");
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver_->advance(0.3f);
    EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), 0);
    EXPECT_TRUE(driver_->runUntil([this] { return driver_->layerClass() == "LevelScreen"; }, 1.0f));
    EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), 1);
}

// The button is placed with the I5_Width that stands: after level 4's ticket window it is 130 and
// the button stays above the top of the screen for the whole visit.
TEST_F(SorryCardTest, WithTheTicketWindowsLayoutOffsetTheBackButtonIsOutOfReach) {
    // Must be set before the level opens, because the button is placed with the value found at
    // that time.
    I5_Width = 130;
    auto* level = openCard();
    const engine::Vec2 button = driver_->worldCentre(level->backToLevels.button);
    // Even the point 40 units below the button's centre is above 1024, the top edge of the screen.
    EXPECT_GT(button.y - 40.0f, 1024.0f);
}

}  // namespace
}  // namespace gifttest
