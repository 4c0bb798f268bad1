#include "bouquet_fixture.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "screenkit/helpers.h"

namespace bouquettest {
namespace {

using Flowers = FlowerBouquet_FlowerDecoration;

class BouquetViews : public BouquetTest {};

TEST_F(BouquetViews, FlowerColoursShowInThePreviewAndReachTheBouquetType2Type1Type3) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    Flowers* flowers = openFlowerView(hub);
    ASSERT_NE(flowers, nullptr);
    EXPECT_EQ(flowers->type(1).tab->getOpacity(), Flowers::SelectedTabOpacity);
    // Type 1, colour 3: all four preview flowers.
    tapNode(flowers->colourButton(1, 3));
    for (engine::Sprite* flower : flowers->type(1).preview) {
        EXPECT_TRUE(flower->isVisible());
        EXPECT_EQ(flower->getTag(), 3);
        EXPECT_EQ(flower->getFileName(), "FlowerPopup_Used_1_3.png");
    }
    EXPECT_EQ(played("PARTICLE.mp3"), 4) << "a burst on each flower";
    EXPECT_EQ(flowers->colourButton(1, 3)->getColor(), (engine::Color3B{100, 100, 100}));

    // The third tab, its second page: colours 5 and 6, and the next arrow dims at once.
    tapNode(flowers->type(3).tab);
    EXPECT_EQ(flowers->selectedType, 2);
    EXPECT_EQ(flowers->type(1).strip->getPositionY(), -5000.0f);
    tapNode(flowers->type(3).nextArrow);
    EXPECT_EQ(flowers->type(3).nextArrow->getOpacity(), DimmedOpacity);
    driver_->advance(0.45f);
    EXPECT_EQ(flowers->colourButton(3, 1)->getScale(), 0.0f);
    EXPECT_EQ(flowers->colourButton(3, 5)->getPosition(), (engine::Vec2{295, 292}));
    tapNode(flowers->colourButton(3, 6));
    EXPECT_EQ(flowers->type(3).preview[2]->getTag(), 6);

    // The selected tab does nothing; the first keeps its page and choice.
    tapNode(flowers->type(3).tab);
    EXPECT_EQ(flowers->selectedType, 2);
    tapNode(flowers->type(1).tab);
    EXPECT_EQ(flowers->type(1).page, 0);
    EXPECT_EQ(flowers->type(1).selectedColour, 3);
    EXPECT_EQ(flowers->type(3).page, 1);

    tapNode(flowers->doneButton);
    EXPECT_TRUE(hub->flowerTaskDone);
    EXPECT_FALSE(hub->type2Flower->isVisible()) << "type 2 never coloured";
    for (engine::Sprite* flower : hub->type1Flowers) {
        EXPECT_EQ(flower->getFileName(), "FlowerPopup_Used_1_3.png");
    }
    for (engine::Sprite* flower : hub->type3Flowers) {
        EXPECT_EQ(flower->getFileName(), "FlowerPopup_Used_3_6.png");
        EXPECT_TRUE(flower->isVisible());
    }
    driver_->advance(0.75f);
    EXPECT_EQ(flowers->getScale(), 0.0f);

    // Reopened: the same view with the colours chosen before.
    EXPECT_EQ(openFlowerView(hub), flowers);
    EXPECT_EQ(flowers->getScale(), 1.0f);
    EXPECT_EQ(flowers->type(1).preview[0]->getTag(), 3);
    EXPECT_TRUE(flowers->frame.input.touchListener()->isEnabled());
}

TEST_F(BouquetViews, AViewReopenedWhileItsDoneStillClosesItStaysOpen) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    Flowers* flowers = openFlowerView(hub);
    ASSERT_NE(flowers, nullptr);
    tapNode(flowers->doneButton);
    driver_->advance(0.2f);
    EXPECT_EQ(openFlowerView(hub), flowers);
    driver_->advance(1.0f);
    EXPECT_EQ(flowers->getScale(), 1.0f) << "no shrink after the reopen";
    tapNode(flowers->colourButton(1, 2));
    EXPECT_EQ(flowers->type(1).selectedColour, 2);

    tapNode(flowers->doneButton);
    driver_->advance(0.75f);
    FlowerBouquet_BugView* germs = openGermView(hub);
    ASSERT_NE(germs, nullptr);
    tapNode(germs->doneButton);
    driver_->advance(0.2f);
    EXPECT_EQ(openGermView(hub), germs);
    driver_->advance(1.0f);
    EXPECT_EQ(germs->getScale(), 1.0f);
    EXPECT_TRUE(germs->isOpen());
}

TEST_F(BouquetViews, GermsGoOneTapEachAndTheDoneButtonBouncesOnceTheLastIsGone) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    FlowerBouquet_BugView* germs = openGermView(hub);
    ASSERT_NE(germs, nullptr);
    // A double tap removes a germ once.
    tapNode(germs->germs[0]);
    tapNode(germs->germs[0]);
    EXPECT_EQ(played("germ kill 1.mp3"), 1);
    EXPECT_EQ(germs->icons[0]->getFileName(), "LeavePopup_PanelBug_1_1.png");
    driver_->advance(0.25f);
    tapIn(germs, germs->germs[0]->getPosition());
    EXPECT_EQ(played("germ kill 1.mp3"), 1) << "a removed germ has an empty box";

    for (int i = 1; i < FlowerBouquet_BugView::GermCount; ++i) {
        EXPECT_EQ(germs->doneButton->getNumberOfRunningActions(), 0u);
        tapNode(germs->germs[static_cast<size_t>(i)]);
    }
    // The touch end right after the fifth germ, while it still shrinks.
    EXPECT_GT(germs->germs[4]->getNumberOfRunningActions(), 0u);
    EXPECT_GT(germs->doneButton->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(played("germ kill 1.mp3"), 5);
    EXPECT_EQ(IsFloweViewDone, 0);

    tapNode(germs->doneButton);
    EXPECT_EQ(IsFloweViewDone, 1);
    EXPECT_FALSE(germs->frame.input.touchListener()->isSwallowTouches());
    driver_->advance(0.75f);
    EXPECT_EQ(germs->getScale(), 0.0f);

    // Reopened: the germs stay gone, the ticks stay and the done button keeps bouncing.
    EXPECT_EQ(openGermView(hub), germs);
    EXPECT_EQ(germs->germs[2]->getScale(), 0.0f);
    EXPECT_EQ(germs->icons[2]->getFileName(), "LeavePopup_PanelBug_1_3.png");
    EXPECT_GT(germs->doneButton->getNumberOfRunningActions(), 0u);
}

TEST_F(BouquetViews, AClosedGermViewTakesNoTouchesWhileItWaitsToShrink) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    FlowerBouquet_BugView* germs = openGermView(hub);
    ASSERT_NE(germs, nullptr);
    tapNode(germs->doneButton);
    EXPECT_FALSE(germs->isOpen());
    // Done works at any time: the germs are still there, and stay so while the view closes.
    driver_->advance(0.2f);
    tapNode(germs->germs[1]);
    EXPECT_EQ(played("germ kill 1.mp3"), 0);
    EXPECT_EQ(germs->germs[1]->getScale(), 1.5f);
    driver_->advance(0.6f);
    tapIn(hub, {384, 512});
    EXPECT_EQ(played("germ kill 1.mp3"), 0);
}

TEST_F(BouquetViews, FiveSwipesInOrderTieTheBowAndItsDoneHandsTheStyleToTheHub) {
    FlowerBouquet* hub = openBouquet();
    ASSERT_NE(hub, nullptr);
    FlowerBouquet_BowPopup* bow = openBowView(hub, 2);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->bowStyle, 2);
    EXPECT_EQ(bow->styleButtons[0]->getPosition(), ParkedPosition);
    ASSERT_NE(bow->bowImage, nullptr);
    EXPECT_EQ(bow->bowImage->getTag(), 1);
    EXPECT_EQ(bow->guideArrow->getRotation(), 180.0f);
    const float knobStart = bow->progressKnob->getPositionX();

    // Exactly 150 units does not count, a wrong direction neither; a diagonal counts by its
    // vertical part.
    swipeIn(bow, {380, 300}, {380, 450});
    swipeIn(bow, {380, 500}, {380, 300});
    EXPECT_EQ(bow->bowImage->getTag(), 1);
    EXPECT_EQ(played("ribbon tap.mp3"), 1) << "only the style's";
    swipeIn(bow, {300, 300}, {420, 451});
    EXPECT_EQ(bow->bowImage->getTag(), 2);
    EXPECT_EQ(bow->bowImage->getFileName(), "Flower_Bow_Color_2_2.png");
    EXPECT_FLOAT_EQ(bow->progressBar->getPercentage(), 20.0f);
    // An up at step 2 is ignored; the down after it counts.
    swipeIn(bow, {380, 300}, {380, 500});
    EXPECT_EQ(bow->bowImage->getTag(), 2);
    // A tap where the done button will grow does nothing.
    tapNode(bow->doneButton);
    tapIn(bow->tyingLayer, {683, 809});
    EXPECT_EQ(hub->bowTaskDone, false);
    swipeIn(bow, {380, 500}, {380, 349});
    swipeIn(bow, {380, 500}, {380, 300});
    EXPECT_EQ(bow->guideArrow->getRotation(), 90.0f) << "the next swipe is to the left";
    swipeIn(bow, {480, 400}, {329, 400});
    swipeIn(bow, {380, 300}, {380, 451});
    EXPECT_EQ(bow->bowImage->getTag(), FlowerBouquet_BowPopup::TiedStep);
    EXPECT_FLOAT_EQ(bow->progressBar->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(bow->progressKnob->getPositionX(), knobStart + 300.0f);
    EXPECT_FALSE(bow->guideArrow->isVisible());
    // Tied: further swipes are ignored.
    swipeIn(bow, {380, 300}, {380, 500});
    EXPECT_EQ(played("ribbon tap.mp3"), 6);

    driver_->advance(0.55f);
    tapNode(bow->doneButton);
    EXPECT_TRUE(hub->bowTaskDone);
    EXPECT_EQ(hub->bouquetBow->getFileName(), "Flower_Bow_Color_2_6.png");
    driver_->advance(0.25f);
    EXPECT_EQ(hub->getChildByTag(FlowerBouquet::BowViewTag), bow);
    driver_->advance(0.1f);
    EXPECT_EQ(hub->getChildByTag(FlowerBouquet::BowViewTag), nullptr) << "removed 0.3 s later";

    // The task again: a new view from the style choice, and the new style replaces the bow.
    finishBowTask(hub, 4);
    EXPECT_EQ(hub->bouquetBow->getFileName(), "Flower_Bow_Color_4_6.png");
}

}  // namespace
}  // namespace bouquettest
