/*
 * Drives the gift wrapping, level 12, with simulated taps and time, and checks the chosen sprites,
 * the panel, the sounds and the popup at the end. Box, wrapper and ribbon are chosen in that
 * order: a new choice locks its own category and unlocks the next one, and closing the panel after
 * the ribbon ends the level. The helpers each wait for their panel or thumbnail to settle, so the
 * tests build on one another's timing. Category panels show three designs to a page, and designs
 * and pages both count from 1.
 */
#include "levels/gifts/giftview.h"
#include "item_panel_fixture.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace gifttest {
namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr const char* ClosingVoice = "Wow! It's a cool gift box. Well done.mp3";
const std::vector<std::string> PraiseVoices{
    "amazing.mp3", "awesome.mp3", "beautiful.mp3",  "fantatic.mp3",       "good one.mp3",
    "lovely.mp3",  "unique.mp3",  "super cool.mp3", "that's perfect.mp3", "stylish.mp3"};

class GiftWrappingTest : public GiftLevelTest {
  protected:
    // Past the story and its opening voice (the reminder counts and praise may come).
    Giftview* openWrapping() {
        auto* level = openGift<Giftview>(12);
        skipStory(level, 2.0f + 3 * Frame);
        return level;
    }
    // The category's panel is in place 0.7 s after the tap.
    void openCategory(Giftview* level, int category) {
        tapNode(level->categoryButton(category));
        driver_->advance(0.7f + 2 * Frame);
    }
    // Designs count from 1 and the thumbnails from 0. The design has to be on the page shown, so
    // designs after the third need a page turn first.
    void choose(Giftview* level, int category, int design) {
        tapNode(level->thumbnails(category)[static_cast<size_t>(design - 1)]);
        driver_->advance(0.5f + 2 * Frame);
    }
    void closePanel(Giftview* level) {
        tapNode(level->subPanelClose);
        driver_->advance(0.7f + 2 * Frame);
    }
    // Box, wrapper and ribbon 2, each category closed but the ribbon's.
    void chooseUpToTheRibbon(Giftview* level) {
        openCategory(level, Giftview::Box);
        // Design 2 and not 1, because box 1 already stands on the table and choosing it would not
        // unlock the wrapper.
        choose(level, Giftview::Box, 2);
        closePanel(level);
        openCategory(level, Giftview::Wrapper);
        choose(level, Giftview::Wrapper, 2);
        closePanel(level);
        openCategory(level, Giftview::Ribbon);
        // The ribbon's panel stays open on return; the caller's tap on its close button is what
        // ends the level.
        choose(level, Giftview::Ribbon, 2);
    }
    // Counts the children by tag, since getChildByTag stops at the first match and could not
    // reveal a second popup.
    int popups(Giftview* level) const {
        int count = 0;
        for (engine::Node* child : level->getChildren()) {
            count += child->getTag() == ExitPopupTag ? 1 : 0;
        }
        return count;
    }
};

TEST_F(GiftWrappingTest, FromTheCardThroughBoxWrapperAndRibbonToTheWellDonePopupAndBack) {
    ASSERT_TRUE(levelscript::openFromCard(*driver_, 12, "Giftview"));
    auto* level = driver_->layerAs<Giftview>();
    EXPECT_EQ(replace_scene_value, 12);
    driver_->runUntil([] { return yes_open; }, 1.0f);
    EXPECT_EQ(played("10.2 Gift Shop_INTRO.mp3"), 1);
    // Touches work as soon as the popup is gone.
    skipStory(level, 3 * Frame);
    // The way in from the card may already have played this burst, so later counts are taken
    // relative to this number.
    const int cardBursts = played("PARTICLE 1.mp3");

    openCategory(level, Giftview::Box);
    EXPECT_TRUE(level->isSubPanelOpen);
    EXPECT_EQ(level->subPanel->getPosition(), (engine::Vec2{665.0f, 672.0f}));
    EXPECT_EQ(played("Choose your favourite box.mp3"), 1);
    choose(level, Giftview::Box, 2);
    EXPECT_EQ(level->boxSprite->getFileName(), "GF_USE_box_2.png");
    EXPECT_EQ(played("PARTICLE 1.mp3"), cardBursts + 1);
    EXPECT_EQ(level->categoryButton(Giftview::Box)->getOpacity(), DimmedOpacity);
    EXPECT_EQ(level->categoryButton(Giftview::Wrapper)->getOpacity(), ReadyOpacity);
    closePanel(level);
    EXPECT_FALSE(level->isSubPanelOpen);

    openCategory(level, Giftview::Wrapper);
    choose(level, Giftview::Wrapper, 1);
    EXPECT_TRUE(level->wrapperSprite->isVisible());
    EXPECT_EQ(level->wrapperSprite->getFileName(), "GF_USE_cover_1.png");
    closePanel(level);

    openCategory(level, Giftview::Ribbon);
    choose(level, Giftview::Ribbon, 3);
    EXPECT_TRUE(level->ribbonSprite->isVisible());
    EXPECT_EQ(level->ribbonSprite->getFileName(), "GF_USE_ribbn_3.png");
    EXPECT_TRUE(level->isRibbonChosen);
    // By the advances, the box is chosen about 0.8 s after the story, inside the 2 s guard. The
    // wrapper at 2.8 s gets the praise, and the ribbon at 4.8 s falls within the 5 s that follow
    // it.
    EXPECT_EQ(playedAnyOf(PraiseVoices), 1) << "the first 2 s after the story and 5 s after a "
                                               "praise are guarded";

    tapNode(level->subPanelClose);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    // The advances after the close add up to 0.13 s for the burst, 1.93 s with no popup yet and
    // 2.03 s with it.
    driver_->advance(0.1f + 2 * Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    driver_->advance(1.8f);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(0.1f);
    expectWellDoneAt(level, 10000, ClosingVoice);
    backToLevels(level);
}

TEST_F(GiftWrappingTest, ASecondTapOnTheSlidingCloseDoesNotEndTheLevelAgain) {
    auto* level = openWrapping();
    chooseUpToTheRibbon(level);
    tapNode(level->subPanelClose);
    driver_->advance(0.2f);
    // Makes sure that the second tap really lands during the slide; once the panel had reached its
    // outer place, the test would prove nothing.
    ASSERT_LT(level->subPanel->getPositionX(), 1665.0f) << "still sliding out";
    tapNode(level->subPanelClose);
    // Longer than the 2 s or so to the popup, so an ending started by the second tap would have
    // shown up as well.
    driver_->advance(3.0f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(popups(level), 1);
    EXPECT_EQ(played(ClosingVoice), 1);
}

TEST_F(GiftWrappingTest, EachStepUnlocksTheNextAndLocksItself) {
    auto* level = openWrapping();
    tapNode(level->categoryButton(Giftview::Wrapper));
    tapNode(level->categoryButton(Giftview::Ribbon));
    EXPECT_EQ(played("main panel tap.mp3"), 0) << "locked categories do nothing";
    EXPECT_FALSE(level->isSubPanelOpen);

    openCategory(level, Giftview::Box);
    choose(level, Giftview::Box, 1);
    EXPECT_EQ(level->boxSprite->getFileName(), "GF_USE_box_1.png") << "box 1 is on the table";
    EXPECT_EQ(played("PARTICLE 1.mp3"), 0);
    // Choosing the box that is already there counts as no choice: no burst, and the wrapper stays
    // locked.
    EXPECT_EQ(level->categoryButton(Giftview::Wrapper)->getOpacity(), DimmedOpacity);

    // Closing without a choice leaves the category open.
    closePanel(level);
    openCategory(level, Giftview::Box);
    EXPECT_TRUE(level->isSubPanelOpen);
    choose(level, Giftview::Box, 3);
    choose(level, Giftview::Box, 2);
    EXPECT_EQ(level->boxSprite->getFileName(), "GF_USE_box_2.png");
    // Index 2 is design 3, which is ready again once design 2 replaces it, so one thumbnail is
    // dimmed at a time.
    EXPECT_EQ(level->thumbnails(Giftview::Box)[2]->getOpacity(), ReadyOpacity);
    EXPECT_EQ(level->thumbnails(Giftview::Box)[1]->getOpacity(), DimmedOpacity);
    closePanel(level);
    EXPECT_FALSE(level->isRibbonChosen);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr) << "only the ribbon's close ends";

    tapNode(level->categoryButton(Giftview::Box));
    EXPECT_FALSE(level->isSubPanelOpen) << "a used category stays shut";
    openCategory(level, Giftview::Wrapper);
    EXPECT_EQ(level->currentCategory, Giftview::Wrapper);
}

TEST_F(GiftWrappingTest, TwoPagesOfThumbnailsBetweenArrowsThatStopAtTheEnds) {
    auto* level = openWrapping();
    openCategory(level, Giftview::Box);
    const auto& boxes = level->thumbnails(Giftview::Box);
    // Designs off the current page are hidden by a scale of 0, not by visibility, so the scale is
    // what tells the pages apart.
    for (int n = 1; n <= Giftview::DesignCount; ++n) {
        EXPECT_FLOAT_EQ(boxes[static_cast<size_t>(n - 1)]->getScale(), n <= 3 ? 1.0f : 0.0f) << n;
    }
    for (engine::Sprite* cover : level->thumbnails(Giftview::Wrapper)) {
        EXPECT_FLOAT_EQ(cover->getScale(), 0.0f);
    }
    tapNode(level->itemPanel.previousPageArrow);
    EXPECT_EQ(level->currentPage, 1) << "the first page cannot go back";

    tapNode(level->itemPanel.nextPageArrow);
    driver_->advance(0.5f + 2 * Frame);
    EXPECT_EQ(level->currentPage, 2);
    EXPECT_FLOAT_EQ(boxes[3]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(boxes[0]->getScale(), 0.0f);
    EXPECT_EQ(level->itemPanel.nextPageArrow->getOpacity(), DimmedOpacity);
    tapNode(level->itemPanel.nextPageArrow);
    EXPECT_EQ(level->currentPage, 2) << "the last page cannot go on";
    choose(level, Giftview::Box, 5);
    EXPECT_EQ(level->boxSprite->getFileName(), "GF_USE_box_5.png");
}

TEST_F(GiftWrappingTest, PraiseComesOncePerFiveSeconds) {
    auto* level = openWrapping();
    openCategory(level, Giftview::Box);
    choose(level, Giftview::Box, 2);
    EXPECT_EQ(playedAnyOf(PraiseVoices), 1);
    driver_->advance(0.5f);
    choose(level, Giftview::Box, 3);
    EXPECT_EQ(playedAnyOf(PraiseVoices), 1);
    // The third choice comes about 5.6 s after the praise but only 4.5 s after the second choice.
    // Its praise shows that a guarded choice does not start the 5 s again.
    driver_->advance(4.0f);
    choose(level, Giftview::Box, 2);
    EXPECT_EQ(playedAnyOf(PraiseVoices), 2);
}

TEST_F(GiftWrappingTest, TheReminderWaitsForTheTouchToEndAndStaysSilentUnderThePopup) {
    auto* level = openWrapping();
    openCategory(level, Giftview::Box);
    EXPECT_EQ(played("Choose your favourite box.mp3"), 1);
    // The id is kept before the touch, so that the stop found in the sound log can be tied to this
    // very prompt.
    const unsigned int prompt = level->voiceId;
    driver_->touchBegin(0, driver_->worldCentre(level->background));
    bool promptStopped = false;
    for (const auto& event : driver_->sounds()) {
        promptStopped |= event.kind == "stopEffect" && event.id == prompt;
    }
    EXPECT_TRUE(promptStopped) << "a touch stops the last prompt with the reminder";
    driver_->advance(40.0f);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 0);
    driver_->touchEnd(0, driver_->worldCentre(level->background));
    // The 30 frames and 20 s are counted from the lifted finger, with two frames to spare; the 40
    // s of holding don't count.
    driver_->advance(20.0f + 32 * Frame);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 1);

    closePanel(level);
    chooseUpToTheRibbon(level);
    tapNode(level->subPanelClose);
    driver_->advance(2.2f);
    ASSERT_NE(level->getChildByTag(ExitPopupTag), nullptr);
    const int before = playedAnyOf(reminderVoices());
    // Covers two reminder periods. Together with the schedule check below, it shows that the
    // reminder is still running and is kept silent, not merely stopped.
    driver_->advance(45.0f);
    EXPECT_TRUE(level->isScheduled("Idle_Vocal")) << "the close's end armed it again";
    EXPECT_EQ(playedAnyOf(reminderVoices()), before);
}

}  // namespace
}  // namespace gifttest
