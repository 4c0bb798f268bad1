/*
 * Plays the second half of the picnic level, in which items are dragged from the main panel to
 * their places in the picture. The tests start from a swept picnic, because the panel comes in
 * after the sweep. A pick zooms the picture in; reaching the place during the move drops the item,
 * and what follows depends on the item: a panel of designs, music, the puzzle or a kiss. Counts of
 * played sounds show which touches were answered, and the waits matter because touches are not
 * claimed while the picture zooms. The global dot tells whether the puzzle is open.
 */
#include "level14_fixture.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/setting_panel.h"

namespace leveltest {
namespace {

class PicnicItemsTest : public Level14Test {
  protected:
    OutingView* sweptPicnic() {
        OutingView* picnic = openPicnic();
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_TRUE(sweepClean(picnic));
        // Past the lock of the sweep's praise.
        driver_->advance(4.0f);
        return picnic;
    }
    // Goes through the parent, so the zoom's scale and anchor are part of the result and places
    // measured before and after a zoom can be compared.
    engine::Vec2 targetOnScreen(OutingView* picnic, int item) const {
        const engine::Sprite* placed = picnic->placedItems[static_cast<size_t>(item)];
        return placed->getParent()->convertToWorldSpace(placed->getPosition());
    }
    // The button and its picture are separate nodes: a pick hides the icon and a chosen design
    // tints it, while the button stays as it is.
    engine::Node* icon(engine::Sprite* button) const {
        return button->getChildByTag(OutingView::IconTag);
    }
    // Asks the Director's one dispatcher, which serves the whole game: while it is off, no layer
    // gets touches, not just the picnic.
    bool dispatcherOn() const {
        return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
    }
};

TEST_F(PicnicItemsTest, APickZoomsInAroundThePlacePromptsAndPointsAtItUntilTheItemIsDone) {
    OutingView* picnic = sweptPicnic();
    // Measured before the pick, at scale 1, to be compared with the same place at scale 1.1.
    const engine::Vec2 before = targetOnScreen(picnic, OutingView::Basket);
    press(driver_->worldCentre(picnic->mainButtons[OutingView::Basket]));
    EXPECT_EQ(picnic->whichPanelItem, OutingView::Basket);
    EXPECT_EQ(icon(picnic->mainButtons[OutingView::Basket])->getOpacity(), 0);
    EXPECT_EQ(picnic->dragImage->getFileName(), "OV_Panel_MoveItem_2.png");
    driver_->advance(0.35f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.1f);
    const engine::Vec2 after = targetOnScreen(picnic, OutingView::Basket);
    EXPECT_NEAR(after.x, before.x, 0.01f) << "the picture grows around the place";
    EXPECT_NEAR(after.y, before.y, 0.01f);
    EXPECT_EQ(played("select your favourite basket.mp3"), 1);
    // The arrow bobs on the place.
    const engine::Vec2 place = picnic->convertToNodeSpace(after);
    EXPECT_NEAR(picnic->arrow->getPositionX(), place.x, 0.01f);
    // The bob may be anywhere in its swing when the test looks, so the height is checked as a band
    // of 20 either way.
    EXPECT_GE(picnic->arrow->getPositionY(), place.y - 20.01f);
    EXPECT_LE(picnic->arrow->getPositionY(), place.y + 20.01f);

    // Let go off the place: the picture zooms out and nothing is placed.
    lift(world(picnic, {650, 900}));
    EXPECT_EQ(picnic->whichPanelItem, -1);
    EXPECT_EQ(picnic->arrow->getPositionX(), ParkedPosition.x);
    EXPECT_EQ(icon(picnic->mainButtons[OutingView::Basket])->getOpacity(), 255);
    driver_->advance(0.35f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.0f);
    // Growing around the place needs the anchor away from the middle; it has to be back at the
    // centre once the picture is zoomed out.
    EXPECT_EQ(picnic->background->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(picnic->placedItems[OutingView::Basket]->getOpacity(), 0);

    // Once done, a pick shows no arrow and says nothing, and the drop still has its effect.
    placeItem(picnic, OutingView::Basket);
    ASSERT_TRUE(picnic->itemDone[OutingView::Basket]);
    driver_->advance(5.0f);
    pickAndDrop(picnic, OutingView::Basket);
    // The two are the first pick and the one inside placeItem; the third pick, made after the item
    // was done, adds none.
    EXPECT_EQ(played("select your favourite basket.mp3"), 2);
    EXPECT_EQ(picnic->arrow->getPositionX(), ParkedPosition.x);
    release(picnic);
    driver_->advance(1.05f);
    // The drop of an item already done opens its panel again, so the choice can still be changed.
    EXPECT_FLOAT_EQ(picnic->subPanels[OutingView::Basket].panel->getScaleX(), 1.0f);
}

TEST_F(PicnicItemsTest, TheCarpetsDesignsPageChooseAndAreDoneEvenWithoutAChoice) {
    OutingView* picnic = sweptPicnic();
    pickAndDrop(picnic, OutingView::Carpet);
    // The finger is still down at this point: reaching the place drops the item, and release
    // afterwards just ends the touch.
    EXPECT_EQ(picnic->whichPanelItem, -1) << "dropped in the move";
    release(picnic);
    driver_->advance(0.35f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.1f) << "the zoom stays on the drop";
    driver_->advance(0.2f);
    EXPECT_EQ(picnic->placedItems[OutingView::Carpet]->getOpacity(), ReadyOpacity);
    // The sweep's end made the first burst and the carpet's drop the second.
    EXPECT_EQ(played("PARTICLE 1.mp3"), 2);
    driver_->advance(0.5f);
    OutingView::SubPanel& carpets = picnic->subPanels[OutingView::Carpet];
    ASSERT_FLOAT_EQ(carpets.panel->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(picnic->mainPanel->getScaleX(), 0.0f);
    // Seven designs fill two pages: 0 to 3 on the first, 4 to 6 on the second. A design on the
    // hidden page is kept at scale 0.
    for (int k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(carpets.options[static_cast<size_t>(k)]->getScale(), k < 4 ? 1.0f : 0.0f);
    }

    // Paging: the dimmed arrow answers nothing; the shown page grows to 1.2.
    tapNode(carpets.previousArrow);
    // Still none, because on the first page there is nothing to go back to. The next tap shows
    // that the same sound does come from an arrow that answers.
    EXPECT_EQ(played("Tap Button.mp3"), 0);
    tapNode(carpets.nextArrow);
    EXPECT_EQ(played("Tap Button.mp3"), 1);
    EXPECT_EQ(carpets.nextArrow->getOpacity(), DimmedOpacity);
    EXPECT_EQ(carpets.previousArrow->getOpacity(), ReadyOpacity);
    driver_->advance(0.15f);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(carpets.options[static_cast<size_t>(k)]->getScale(), k < 4 ? 0.0f : 1.2f);
    }

    // A design: the tint moves to it, the carpet takes it; the chosen one again does nothing.
    tapNode(carpets.options[5]);
    driver_->frames(1);
    // Options count from 0 and the picture files from 1, so option 5 shows file 6 and option 4
    // below shows file 5.
    EXPECT_EQ(picnic->placedItems[OutingView::Carpet]->getFileName(), "OV_Carpet_6.png");
    EXPECT_FLOAT_EQ(picnic->placedItems[OutingView::Carpet]->getScale(), 0.9f);
    EXPECT_EQ(icon(carpets.options[5])->getColor(), (engine::Color3B{150, 150, 150}));
    // One of two sparkle sounds is played for a choice, so the sum is checked and not a single
    // file.
    const int sparkles =
        played("constellation sparkle.mp3") + played("constellation sparkle 2.mp3");
    EXPECT_EQ(sparkles, 1);
    EXPECT_EQ(played("PARTICLE 1.mp3"), 3);
    tapNode(carpets.options[5]);
    EXPECT_EQ(played("constellation sparkle.mp3") + played("constellation sparkle 2.mp3"), 1);
    tapNode(carpets.options[4]);
    EXPECT_EQ(icon(carpets.options[5])->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(icon(carpets.options[4])->getColor(), (engine::Color3B{150, 150, 150}));
    EXPECT_EQ(picnic->placedItems[OutingView::Carpet]->getFileName(), "OV_Carpet_5.png");
    // Choosing a design, even twice, does not finish the item; tapping Done does.
    EXPECT_FALSE(picnic->itemDone[OutingView::Carpet]);

    tapDone(picnic, OutingView::Carpet);
    EXPECT_TRUE(picnic->itemDone[OutingView::Carpet]);
    driver_->advance(0.55f);
    EXPECT_FLOAT_EQ(carpets.panel->getScaleX(), 0.0f);
    // A closed panel is folded in width alone: scaleX goes to 0 while scaleY rests at 1.2, so
    // scaleX is the one that tells open from closed.
    EXPECT_FLOAT_EQ(carpets.panel->getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(picnic->mainPanel->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.0f);

    // The basket's Done without a choice keeps the basket it shows.
    placeItem(picnic, OutingView::Basket);
    // placeItem taps no design, so this is the case of Done without a choice.
    EXPECT_TRUE(picnic->itemDone[OutingView::Basket]);
    EXPECT_EQ(picnic->placedItems[OutingView::Basket]->getFileName(), "OV_Basket_Use_1.png");
    EXPECT_FLOAT_EQ(picnic->placedItems[OutingView::Basket]->getScale(), 1.25f);
}

TEST_F(PicnicItemsTest, TheRadioPlaysItsMusicAndPlacedAgainPraisesNoMoreAndReplacesItsNotes) {
    OutingView* picnic = sweptPicnic();
    placeItem(picnic, OutingView::Radio);
    EXPECT_TRUE(picnic->itemDone[OutingView::Radio]);
    const std::vector<std::string> music = driver_->musicPlayed();
    // Must hold before back() is called below, which is undefined on an empty vector.
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "radio music.mp3");
    EXPECT_EQ(audio::AudioEngine::getInstance()->getBackgroundMusic(), "radio music.mp3");
    engine::Sprite* radio = picnic->placedItems[OutingView::Radio];
    EXPECT_EQ(radio->getChildrenCount(), 1u) << "its notes";
    EXPECT_GT(radio->getNumberOfRunningActions(), 0u) << "it bounces";
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.0f) << "the panel was reset after 1 s";

    // Tapped once in place: notes on the picture, and no second tap for 2 s.
    const int taps = played("Other button.mp3");
    tapNode(radio);
    EXPECT_EQ(played("Other button.mp3"), taps + 1);
    EXPECT_EQ(radio->getOpacity(), MarkedOpacity);
    // The radio is still marked from the first tap, so this one must leave the sound count
    // unchanged.
    tapNode(radio);
    EXPECT_EQ(played("Other button.mp3"), taps + 1);
    driver_->advance(2.05f);
    EXPECT_EQ(radio->getOpacity(), ReadyOpacity);

    // Praise is dropped within five seconds of a voice. Waiting that long rules the lock out, so a
    // missing praise below can only come from the item being done already.
    driver_->advance(5.0f);
    const size_t tracks = driver_->musicPlayed().size();
    const unsigned voice = picnic->lastVocalId;
    pickAndDrop(picnic, OutingView::Radio);
    release(picnic);
    driver_->advance(0.55f);
    EXPECT_EQ(driver_->musicPlayed().size(), tracks + 1) << "the music starts again";
    EXPECT_EQ(picnic->lastVocalId, voice) << "no praise the second time";
    // Placing the radio again must swap the notes, not add to them: two children here would mean
    // the old ones were left behind.
    EXPECT_EQ(radio->getChildrenCount(), 1u) << "the old notes went";
}

TEST_F(PicnicItemsTest, TheBinocularsOpenThePuzzleAndSilenceAllInputForThreeSeconds) {
    OutingView* picnic = sweptPicnic();
    pickAndDrop(picnic, OutingView::Binoculars);
    release(picnic);
    driver_->advance(0.55f);
    EXPECT_EQ(played("binoculars put.mp3"), 1);
    EXPECT_TRUE(dot);
    // Placing the binoculars is enough to finish them; the puzzle need not be solved.
    EXPECT_TRUE(picnic->itemDone[OutingView::Binoculars]);
    EXPECT_EQ(picnic->puzzle->getPosition(), engine::Vec2::ZERO);
    EXPECT_FALSE(dispatcherOn());
    // The panel's reset a second later zooms out and stops the picture's actions: input must
    // still come back.
    driver_->advance(2.9f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.0f);
    EXPECT_FALSE(dispatcherOn());
    EXPECT_EQ(played("conect the dots to check your sign.mp3"), 0);
    driver_->advance(0.1f);
    EXPECT_TRUE(dispatcherOn());
    EXPECT_EQ(played("conect the dots to check your sign.mp3"), 1);

    // While the puzzle is open the picnic claims every touch and does nothing with it.
    const int taps = played("Other button.mp3");
    press(driver_->worldCentre(picnic->mainButtons[OutingView::Radio]));
    moveTo(world(picnic, {480, 300}));
    lift(world(picnic, {480, 300}));
    EXPECT_EQ(played("Other button.mp3"), taps);
    EXPECT_EQ(picnic->whichPanelItem, -1);

    // Closed, then tapped in place: the puzzle opens again as it was left.
    tapNode(picnic->puzzle->closeButton);
    EXPECT_FALSE(dot);
    EXPECT_EQ(picnic->puzzle->getPosition(), ParkedPosition);
    driver_->advance(1.05f);
    // The settings panel's next button lies under the close button: the tap was the puzzle's.
    EXPECT_EQ(driver_->layerAs<OutingView>(), picnic);
    tapNode(picnic->placedItems[OutingView::Binoculars]);
    EXPECT_TRUE(dot);
    EXPECT_EQ(picnic->puzzle->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(picnic->placedItems[OutingView::Binoculars]->getOpacity(), MarkedOpacity);
}

TEST_F(PicnicItemsTest, TheKissPlaysForThreeAndAHalfSecondsAndThenCountsAsDone) {
    OutingView* picnic = sweptPicnic();
    // No prompt of its own, but the arrow shows its place.
    const int voices = static_cast<int>(driver_->effectsPlayed().size());
    press(driver_->worldCentre(picnic->mainButtons[OutingView::Kiss]));
    EXPECT_EQ(static_cast<int>(driver_->effectsPlayed().size()), voices + 1) << "the tap only";
    EXPECT_NEAR(picnic->arrow->getPositionX(),
                picnic->convertToNodeSpace(targetOnScreen(picnic, OutingView::Kiss)).x, 0.01f);
    lift(world(picnic, {650, 100}));
    // The lift off the place starts a zoom-out, and a pick made during it would not be claimed.
    driver_->advance(0.35f);
    pickAndDrop(picnic, OutingView::Kiss);
    release(picnic);
    EXPECT_EQ(played("Other button.mp3"), 3) << "the broom and the two picks";
    driver_->advance(0.55f);
    EXPECT_EQ(played("heart sparkle.mp3"), 1);
    EXPECT_EQ(picnic->girl->getCurrent(0)->getAnimationName(), "Kiss_Step_1");
    EXPECT_EQ(picnic->boy->getCurrent(0)->getAnimationName(), "Kiss_Step_1");
    const int taps = played("Other button.mp3");
    press(driver_->worldCentre(picnic->mainButtons[OutingView::Radio]));
    EXPECT_EQ(played("Other button.mp3"), taps) << "not claimed while the picture scales";
    lift(driver_->worldCentre(picnic->mainButtons[OutingView::Radio]));
    // Together with the 2.75 s below this makes 3.55 s, just past the kiss's three and a half. The
    // sound comes in the first part, the done mark in the second.
    driver_->advance(0.8f);
    EXPECT_EQ(played("kiss.mp3"), 1);
    EXPECT_FALSE(picnic->itemDone[OutingView::Kiss]);
    driver_->advance(2.75f);
    EXPECT_TRUE(picnic->itemDone[OutingView::Kiss]);
    // The kiss leaves nothing in the picture, unlike the carpet or the radio, and the main panel
    // returns without a tap on Done.
    EXPECT_FLOAT_EQ(picnic->placedItems[OutingView::Kiss]->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(picnic->mainPanel->getScaleX(), 1.0f);
    driver_->advance(0.85f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleX(), 1.0f) << "reset 3.8 s after the drop";
}

TEST_F(PicnicItemsTest, BinocularsLastEndTheLevelOverTheOpenPuzzleAndDotIsClearedOnLeaving) {
    OutingView* picnic = sweptPicnic();
    // The binoculars must come last: they leave the puzzle open, and the level's end has to work
    // on top of it.
    for (int item : {OutingView::Carpet, OutingView::Basket, OutingView::Radio, OutingView::Kiss,
                     OutingView::Binoculars}) {
        placeItem(picnic, item);
    }
    EXPECT_TRUE(picnic->levelEndStarted);
    EXPECT_EQ(played("PARTICLE.mp3"), 1) << "the phase burst a second after the last item";
    driver_->advance(0.1f);
    expectWellDone(picnic, nightOutProfile().closing->voice);
    EXPECT_TRUE(dot) << "the puzzle is still open under the popup";
    EXPECT_EQ(picnic->puzzle->getPosition(), engine::Vec2::ZERO);

    backToLevels(picnic);
    // dot is a global and outlives the scene. The puzzle was never closed in this test, so leaving
    // the level has to clear it.
    EXPECT_FALSE(dot) << "every later settings panel must answer";
}

}  // namespace
}  // namespace leveltest
