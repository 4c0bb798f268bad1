/*
 * Plays the ring designer, level 13, by touch and checks what shows on the screen and in the sound
 * log. Most tests start from openDesigner, which skips the story and waits for input to unlock;
 * two others cover the way in from the level card and the story left to run out. From there a test
 * opens a category, taps thumbnails and closes the panel, and each helper waits for its animation
 * to end, because scales and positions are compared at rest. The globals stickerTag and yes_open
 * are read directly, as the level reports part of its state through them.
 */
#include "jwellry_fixture.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace gifttest {
namespace {

constexpr const char* ClosingVoice =
    "Nice!! You have helped Zadovo to purchase a beautiful ring for the Zavuzi.mp3";
constexpr const char* IntroVoice =
    "Razar wants to design a customize ring for Vidaz. But she really needs help.mp3";

// A shown thumbnail has scale 1 and one on another page has scale 0, so the list reads as a map of
// the page: {1, 1, 0, 0, ...} is the first page at two a page.
std::vector<float> scales(const std::vector<engine::Sprite*>& sprites) {
    std::vector<float> out;
    for (engine::Sprite* sprite : sprites) out.push_back(sprite->getScale());
    return out;
}

// Follows one whole visit. The tag counter stands at 1000 when the level opens; the first sticker
// takes that value and moves the counter on to 1001.
TEST_F(RingDesignerTest, FromTheCardThroughADiamondToTheTickAndTheWellDonePopupAndBack) {
    ASSERT_TRUE(levelscript::openFromCard(*driver_, 13, "Jwellry"));
    auto* level = driver_->layerAs<Jwellry>();
    EXPECT_EQ(replace_scene_value, 13);
    EXPECT_EQ(stickerTag, 1000);
    // Waits for the story to come up before its voice is counted.
    driver_->runUntil([] { return yes_open; }, 1.0f);
    EXPECT_EQ(played("10.3 Jewellery Shop_INTRO.mp3"), 1);
    skipStory(level, 1.5f + 3 * Frame);
    EXPECT_EQ(played(IntroVoice), 1);

    openCategory(level, Jwellry::Diamond);
    EXPECT_TRUE(level->isSubPanelOpen);
    EXPECT_EQ(played("Choose a beautiful diamond.mp3"), 1);
    ScaleRotSprite* sticker = addDiamond(level, 2);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getTag(), 1000);
    EXPECT_EQ(sticker->getLocalZOrder(), 4);
    EXPECT_EQ(sticker->stickerImage->getFileName(), "JW_thumb_dimond_2.png");
    EXPECT_EQ(sticker->stickerImage->getPosition(), (engine::Vec2{384.0f, 512.0f}));
    EXPECT_EQ(stickerTag, 1001);
    // A gem's burst is placed at the stand, while a ring's is placed at the ring itself, as the
    // gold and silver test checks.
    EXPECT_EQ(level->itemParticles->point, level->standSprite->getPosition());

    closePanel(level);
    EXPECT_FALSE(level->isSubPanelOpen);
    EXPECT_TRUE(level->isTickShown);
    EXPECT_EQ(level->tickButton->getPosition(), (engine::Vec2{508.0f, 1094.0f}));
    EXPECT_GT(level->tickButton->getNumberOfRunningActions(), 0u);

    tapNode(level->tickButton);
    // All touch is off from the tick until the popup is up, so nothing can be tapped during the
    // closing burst.
    EXPECT_FALSE(dispatcherOn());
    driver_->advance(0.1f + 2 * Frame);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    // The checks close in on the popup from both sides: about 2.93 s after the tick's tap it is
    // still missing, and about 3.03 s after it is there with touch back on.
    driver_->advance(2.8f);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    EXPECT_FALSE(dispatcherOn());
    driver_->advance(0.1f);
    EXPECT_TRUE(dispatcherOn());
    expectWellDoneAt(level, 10000, ClosingVoice);
    backToLevels(level);
}

// The story is not skipped here, so the opening voice may take up to 12 s to come. The same tap is
// tried on both sides of the 7 s limit: at 6.9 s it gives no sound, at 7.1 s it opens the stones.
TEST_F(RingDesignerTest, InputStaysLockedTillSevenSecondsAfterTheOpeningVoice) {
    auto* level = openGift<Jwellry>(13);
    ASSERT_TRUE(driver_->runUntil([this] { return played(IntroVoice) == 1; }, 12.0f));
    EXPECT_FALSE(yes_open);
    driver_->advance(6.9f);
    tapNode(level->categoryButton(Jwellry::Stone));
    EXPECT_EQ(played("main panel tap.mp3"), 0);
    driver_->advance(0.2f);
    EXPECT_EQ(level->background->getTag(), 0);
    tapNode(level->categoryButton(Jwellry::Stone));
    EXPECT_EQ(played("Choose your favourite stone.mp3"), 1);
    EXPECT_EQ(level->introVoiceId, 0u) << "only a skip keeps the opening voice's id";
}

TEST_F(RingDesignerTest, AfterASkipTheFirstCategoryStopsTheOpeningVoice) {
    auto* level = openDesigner();
    // The id must be real before the search below, or a stop logged with id 0 would count as a
    // match.
    ASSERT_NE(level->introVoiceId, 0u);
    tapNode(level->categoryButton(Jwellry::Pearl));
    bool stopped = false;
    for (const auto& event : driver_->sounds()) {
        // Both the kind and the id have to match, so stopping some other sound does not pass. The
        // |= keeps a hit found earlier in the log.
        stopped |= event.kind == "stopEffect" && event.id == level->introVoiceId;
    }
    EXPECT_TRUE(stopped);
}

// The ring category takes two steps: its tap brings up the metal buttons, and only a metal opens
// the panel. One ring is chosen at a time across both metals, so picking a silver one makes the
// gold one ready again.
TEST_F(RingDesignerTest, GoldAndSilverSwitchTheRingPageAndTheChosenRingStaysDimmed) {
    auto* level = openDesigner();
    tapNode(level->categoryButton(Jwellry::Ring));
    EXPECT_EQ(played("Gold or platinum_ Which one would you prefer_.mp3"), 1);
    EXPECT_FLOAT_EQ(level->goldButton->getScale(), 1.0f);
    EXPECT_FALSE(level->isSubPanelOpen) << "the ring asks for its metal first";
    driver_->advance(0.5f + 2 * Frame);

    tapNode(level->goldButton);
    driver_->advance(0.7f + 2 * Frame);
    EXPECT_TRUE(level->isSubPanelOpen);
    EXPECT_EQ(played("Choose a nice shape.mp3"), 1);
    // The category button keeps an action running for as long as its panel is open; the last check
    // of this test sees it stopped by the close.
    EXPECT_GT(level->categoryButton(Jwellry::Ring)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scales(level->thumbnails(Jwellry::Gold)),
              (std::vector<float>{1, 1, 0, 0, 0, 0, 0, 0}));
    tapThumbnail(level, Jwellry::Gold, 2);
    EXPECT_EQ(level->ringSprite->getFileName(), "JW_USE_gold_ring_2.png");
    // Designs count from 1 and the list from 0, so design 2 is at index 1.
    EXPECT_EQ(level->thumbnails(Jwellry::Gold)[1]->getOpacity(), DimmedOpacity);
    const int taps = played("Tap Button.mp3");
    tapThumbnail(level, Jwellry::Gold, 2);
    EXPECT_EQ(played("Tap Button.mp3"), taps) << "the chosen ring cannot be chosen again";

    // The metal buttons stay on the ring page and switch it.
    tapNode(level->silverButton);
    driver_->advance(0.7f + 2 * Frame);
    EXPECT_EQ(level->ringKind, 2);
    EXPECT_EQ(scales(level->thumbnails(Jwellry::Silver)),
              (std::vector<float>{1, 1, 0, 0, 0, 0, 0, 0}));
    // The gold page must be hidden when silver takes over, or two sets of thumbnails would show at
    // once.
    EXPECT_FLOAT_EQ(level->thumbnails(Jwellry::Gold)[1]->getScale(), 0.0f);
    tapThumbnail(level, Jwellry::Silver, 1);
    EXPECT_EQ(level->ringSprite->getFileName(), "JW_USE_silver_ring_1.png");
    EXPECT_EQ(level->thumbnails(Jwellry::Gold)[1]->getOpacity(), ReadyOpacity);
    EXPECT_EQ(level->thumbnails(Jwellry::Silver)[0]->getOpacity(), DimmedOpacity);
    EXPECT_EQ(level->itemParticles->point, level->ringSprite->getPosition());

    closePanel(level);
    EXPECT_FLOAT_EQ(level->goldButton->getScale(), 0.0f);
    EXPECT_EQ(level->categoryButton(Jwellry::Ring)->getNumberOfRunningActions(), 0u);
}

TEST_F(RingDesignerTest, EachGemShowsTwoAPageAndTheArrowsStopAtTheEnds) {
    auto* level = openDesigner();
    // The length of lastPage is also the number of designs in the category, which is used below to
    // tap the last one.
    struct Row {
        int category;
        Jwellry::Kind kind;
        int pages;
        std::vector<float> lastPage;
    };
    const Row rows[] = {{Jwellry::Diamond, Jwellry::Diamonds, 5, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
                        {Jwellry::Pearl, Jwellry::Pearls, 3, {0, 0, 0, 0, 1}},
                        {Jwellry::Stone, Jwellry::Stones, 3, {0, 0, 0, 0, 1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.category);
        openCategory(level, row.category);
        tapNode(level->itemPanel.previousPageArrow);
        // Also shows that opening a category starts again at page 1: the diamonds were left on
        // page 5 when the pearls open.
        EXPECT_EQ(level->currentPage, 1) << "the first page cannot go back";
        for (int page = 2; page <= row.pages; ++page) {
            tapNode(level->itemPanel.nextPageArrow);
            // Lets the page turn finish before the arrow is tapped again.
            driver_->advance(0.5f + 2 * Frame);
        }
        EXPECT_EQ(level->currentPage, row.pages);
        EXPECT_EQ(scales(level->thumbnails(row.kind)), row.lastPage);
        EXPECT_EQ(level->itemPanel.nextPageArrow->getOpacity(), DimmedOpacity);
        EXPECT_EQ(level->itemPanel.previousPageArrow->getOpacity(), ReadyOpacity);
        tapNode(level->itemPanel.nextPageArrow);
        EXPECT_EQ(level->currentPage, row.pages) << "the last page cannot go on";
        // Gems stay usable: every tap adds one more sticker.
        const int before = stickerTag;
        // The last design is the one sure to be on the last page: number 10 for diamonds, number 5
        // for pearls and stones. Tapping it twice moves the counter by 2, where a chosen ring
        // would ignore the second tap.
        tapThumbnail(level, row.kind, static_cast<int>(row.lastPage.size()));
        tapThumbnail(level, row.kind, static_cast<int>(row.lastPage.size()));
        EXPECT_EQ(stickerTag, before + 2);
        closePanel(level);
    }
}

TEST_F(RingDesignerTest, TheFirstCloseBringsTheTickEvenWithNothingChosen) {
    auto* level = openDesigner();
    openCategory(level, Jwellry::Pearl);
    closePanel(level);
    EXPECT_TRUE(level->isTickShown) << "a close without a choice brings the tick too";
    // The tick is moved away by hand as a marker. Had the second close brought it in again, it
    // would no longer stand at -1000.
    level->tickButton->setPositionX(-1000.0f);
    openCategory(level, Jwellry::Stone);
    closePanel(level);
    EXPECT_FLOAT_EQ(level->tickButton->getPositionX(), -1000.0f) << "only the first close";
}

// First 45 s of silence after a plain tap, then a touch that moves 5 units, after which exactly
// one reminder voice plays within about 20.5 s.
TEST_F(RingDesignerTest, OnlyATouchThatMovesArmsTheReminderAgain) {
    auto* level = openDesigner();
    tapNode(level->background);
    driver_->advance(45.0f);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 0) << "a plain tap leaves the reminder off";
    const engine::Vec2 at = driver_->worldCentre(level->background);
    driver_->touchBegin(0, at);
    driver_->touchMove(0, at + engine::Vec2{5.0f, 0.0f});
    driver_->touchEnd(0, at + engine::Vec2{5.0f, 0.0f});
    driver_->advance(20.0f + 32 * Frame);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 1);
}

TEST_F(RingDesignerTest, TheBackButtonActsOnceAndPausesTheDesignBeforeLeaving) {
    auto* level = openDesigner();
    tapNode(level->backToLevels.button);
    EXPECT_EQ(level->backToLevels.button->getOpacity(), MarkedOpacity);
    EXPECT_EQ(lastEffect(), "Other button.mp3");
    const int taps = played("Other button.mp3");
    tapNode(level->backToLevels.button);
    EXPECT_EQ(played("Other button.mp3"), taps);
    // The pause has to be read now, while the level is still on the screen. Once the level screen
    // has taken over, the test asks only the driver and no longer uses the level pointer.
    driver_->advance(0.4f + Frame);
    EXPECT_TRUE(level->itemParticles->isPaused());
    EXPECT_EQ(driver_->hostCallCount("showInterstitialAd"), 1);
    EXPECT_TRUE(driver_->runUntil([this] { return driver_->layerClass() == "LevelScreen"; }, 1.0f));
}

}  // namespace
}  // namespace gifttest
