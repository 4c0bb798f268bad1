/*
 * Runs the menu panel from which a dish is dragged to each plate. Create_FoodP builds two pages of
 * thumbnails, and FoodP_Action_BottomPanel turns between them using foodPage and foodShownEnd.
 * tryPickDish puts one shared sprite, dishSprite, under the finger; moveDish compares it with the
 * wish of the person whose turn ViewStep marks, then serves or refuses it, and releaseDish sends
 * it back. Serving fills the plate and its bites, then leads on to Step_13 after the girl and
 * Step_14 after the boy.
 */
#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

using dinner::scaled;

namespace {

constexpr int FirstItemTag = 1003;
// Both page buttons share one callback, which tells them apart by these tags.
constexpr int NextPageTag = 1001;
constexpr int PreviousPageTag = 1002;
// Height at which the panel waits out of use, both when it is built and after the boy has been
// served.
constexpr float ParkedPanelY = 2048.0f;
constexpr const char* PageSound = "Tool Entry & Exit 4.mp3";

void setButtonEnabled(engine::MenuItemImage* button, bool enabled) {
    button->setEnabled(enabled);
    button->setOpacity(enabled ? ReadyOpacity : DimmedOpacity);
}

// Where a bite of the wished dish lies on the plate.
float biteY(bool girl, int wish) {
    if (wish == 3 || wish == 5) {
        return 435.0f;
    }
    // Only dish 1 lies differently for the two: 430 for the boy, 425 for the girl.
    if (!girl && wish == 1) {
        return 430.0f;
    }
    return 425.0f;
}

}  // namespace

void DinnerView::Create_FoodP_Bottom_Config() {
    const engine::Vec2 fit = FitScale();
    const float drop = 2.0f * static_cast<float>(I5_Height);
    // Three dishes on the first page and two on the second. The sum must match the size of
    // foodItems, because paging indexes that array by these counts.
    foodPageSizes = {3, 2};
    for (size_t i = 0; i < foodItems.size(); ++i) {
        // Each page starts again at the left slot, so indexes 1 and 4 both get k = 1 and share x =
        // 386 when fit.x is 1. They can share it because one page is on show at a time.
        const float k = static_cast<float>(i < 3 ? i : i - 3);
        foodItemPositions[i] = {186.0f * fit.x + 200.0f * k, 146.0f * fit.y - drop};
        foodItemFiles[i] = "Dinner_Thumb_Foord_" + std::to_string(i + 1) + ".png";
    }
    foodNextAt = {703.0f * fit.x, 212.0f * fit.y - drop};
    foodPrevAt = {55.0f * fit.x, 212.0f * fit.y - drop};
}

void DinnerView::Create_FoodP() {
    const engine::Vec2 fit = FitScale();
    foodPanel = engine::Layer::create();
    foodPanel->setAnchorPoint({0.5f, 0.0f});
    foodPanel->setPosition(0.0f, ParkedPanelY);
    addChild(foodPanel, 18);
    engine::Sprite* base = createSprite(foodPanel, "Dinner_Bottompannel.png",
                                        {384.0f * fit.x, -2.0f * static_cast<float>(I5_Height)});
    base->setScale(fit.x, fit.y);
    base->setAnchorPoint({0.5f, 0.0f});
    // Must come before the buttons and thumbnails below, which read the page sizes, positions and
    // file names it fills in.
    Create_FoodP_Bottom_Config();
    foodPage = 0;
    // One past the last index on show: 3 on the first page, 5 on the second.
    foodShownEnd = foodPageSizes[0];
    foodItemCount = foodPageSizes[0] + foodPageSizes[1];

    const auto callback = [this](engine::Ref* sender) { FoodP_Action_BottomPanel(sender); };
    foodNextButton =
        engine::MenuItemImage::create("Dinnet_Panel_Next.png", "Dinnet_Panel_Next.png", callback);
    foodNextButton->setScale(fit.x, fit.y);
    foodNextButton->setTag(NextPageTag);
    foodNextButton->setAnchorPoint({0.0f, 0.5f});
    foodNextButton->setPosition(foodNextAt);
    foodPrevButton =
        engine::MenuItemImage::create("Dinnet_Panel_Prev.png", "Dinnet_Panel_Prev.png", callback);
    foodPrevButton->setScale(fit.x, fit.y);
    foodPrevButton->setTag(PreviousPageTag);
    foodPrevButton->setAnchorPoint({1.0f, 0.5f});
    foodPrevButton->setPosition(foodPrevAt);
    setButtonEnabled(foodPrevButton, false);
    foodMenu = engine::Menu::create(foodNextButton, foodPrevButton);
    foodMenu->setPosition(0.0f, 0.0f);
    foodPanel->addChild(foodMenu, 10);
    // The thumbnails are plain pictures the scene's own touch handling tests, beside the menu.
    for (size_t i = 0; i < foodItems.size(); ++i) {
        engine::Sprite* item = createSprite(foodPanel, foodItemFiles[i], foodItemPositions[i], 10);
        item->setScale(fit.x, fit.y);
        item->setAnchorPoint({0.5f, 0.0f});
        item->setTag(FirstItemTag + static_cast<int>(i));
        // Zero scale is the mark of a hidden thumbnail that the paging code looks for, and parking
        // keeps it away from touches on the panel.
        if (static_cast<int>(i) >= foodShownEnd) {
            item->setScale(0.0f);
            item->setVisible(false);
            item->setPosition(ParkedPosition);
        }
        foodItems[i] = item;
    }
    dishSprite = createSprite(this, "Dinner_Use_Foord_1.png", ParkedPosition, 20);
    dishSprite->setScale(1.0f);
    dishSprite->setAnchorPoint({0.5f, 0.0f});
}

// Shows count thumbnails from index first, counting down when backwards is set. They start
// together but grow for 0.3, 0.34 and 0.38 seconds, so the page seems to open from the side it was
// entered.
void DinnerView::showFoodPage(int first, int count, bool backwards) {
    const engine::Vec2 fit = FitScale();
    for (int j = 0; j < count; ++j) {
        const int i = backwards ? first - j : first + j;
        engine::Sprite* item = foodItems[static_cast<size_t>(i)];
        // A thumbnail without full ReadyOpacity stays hidden and parked, leaving its slot empty.
        if (item->getOpacity() != ReadyOpacity) {
            continue;
        }
        item->stopAllActions();
        item->setPosition(foodItemPositions[static_cast<size_t>(i)]);
        item->setVisible(true);
        item->setScale(0.0f);
        item->runAction(engine::EaseBackOut::create(
            engine::ScaleTo::create(0.3f + 0.04f * static_cast<float>(j), fit.x, fit.y)));
    }
}

void DinnerView::FoodP_Action_BottomPanel(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemImage*>(sender);
    if (button == nullptr) {
        return;
    }
    const engine::Vec2 fit = FitScale();
    TapButtonSound();
    button->setScale(1.1f * fit.x, 1.1f * fit.y);
    button->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, fit.x, fit.y)));
    for (engine::Sprite* item : foodItems) {
        // Clears the old page whichever way the turn goes. Running actions are stopped first, or a
        // thumbnail still growing would scale itself up again.
        if (item->getScaleX() > 0.0f) {
            item->stopAllActions();
            item->setScale(0.0f);
            item->setVisible(false);
            item->setPosition(ParkedPosition);
        }
    }
    if (button->getTag() == NextPageTag) {
        // From the first page, foodPage becomes 1 and indexes 3 and 4 appear; foodShownEnd goes
        // from 3 to 5, which equals foodItemCount, so the next button is disabled. That disabling
        // is what keeps foodPage inside foodPageSizes.
        foodPage += 1;
        const int size = foodPageSizes[static_cast<size_t>(foodPage)];
        showFoodPage(foodShownEnd, size, false);
        foodShownEnd += size;
        effect(PageSound);
        if (foodShownEnd >= foodItemCount) {
            setButtonEnabled(foodNextButton, false);
        }
        if (!foodPrevButton->isEnabled()) {
            setButtonEnabled(foodPrevButton, true);
        }
        return;
    }
    // First index of the page being left, which must be worked out before foodPage changes. From
    // the second page it is 5 - 2 = 3, so indexes 2, 1 and 0 are shown and foodShownEnd returns to
    // 3.
    const int start = foodShownEnd - foodPageSizes[static_cast<size_t>(foodPage)];
    foodPage -= 1;
    showFoodPage(start - 1, foodPageSizes[static_cast<size_t>(foodPage)], true);
    foodShownEnd = start;
    effect(PageSound);
    if (foodPage < 1) {
        setButtonEnabled(foodPrevButton, false);
    }
    if (!foodNextButton->isEnabled()) {
        setButtonEnabled(foodNextButton, true);
    }
}

void DinnerView::tryPickDish() {
    for (size_t i = 0; i < foodItems.size(); ++i) {
        // Thumbnails are children of foodPanel, hence the panel's own touch point; dishSprite
        // belongs to the view and takes touchPoint.
        if (!foodItems[i]->getBoundingBox().containsPoint(foodPanelPoint)) {
            continue;
        }
        dragKind = DragDish;
        dragIndex = static_cast<int>(i);
        effect(dinner::PanelTap);
        hintLayer->HideHint();
        dishSprite->stopAllActions();
        dishSprite->setTexture("Dinner_Use_Foord_" + std::to_string(i + 1) + ".png");
        dragHome = touchPoint;
        dishSprite->setPosition(touchPoint);
        dishSprite->setVisible(true);
        return;
    }
}

void DinnerView::moveDish() {
    dishSprite->setPosition(touchPoint);
    // Step 12 is the girl's turn and step 13 the boy's. In other steps the dish follows the finger
    // but no plate reacts.
    if (ViewStep != 12 && ViewStep != 13) {
        return;
    }
    const bool girl = ViewStep == 12;
    engine::Sprite* plate = girl ? girlPlate : boyPlate;
    if (!dishSprite->getBoundingBox().intersectsRect(plate->getBoundingBox())) {
        return;
    }
    // Wishes count from 1, like the picture files, while dragIndex counts from 0.
    if (dragIndex + 1 == (girl ? girlWish : boyWish)) {
        serveDish(girl);
    } else {
        refuseDish(girl);
    }
}

void DinnerView::serveDish(bool girl) {
    const int wish = girl ? girlWish : boyWish;
    // Input stays off until the thought has been dismissed, and the drag ends at once so that the
    // dish cannot be served again.
    input.off();
    dragKind = DragNothing;
    engine::log(girl ? "RandomFoodGirl : %d" : "RandomFoodBoy : %d", wish);
    dishSprite->stopAllActions();
    dishSprite->setPosition(ParkedPosition);
    engine::Sprite* plate = girl ? girlPlate : boyPlate;
    plate->setTexture("Dinnner_FoodPlate_" + std::to_string(wish) + ".png");
    plate->setVisible(true);
    std::array<engine::Sprite*, 4>& bites = girl ? girlBites : boyBites;
    for (size_t k = 0; k < bites.size(); ++k) {
        bites[k]->setTexture("Dinner_Food_Eat_" + std::to_string(wish) + "_" +
                             std::to_string(k + 1) + ".png");
        bites[k]->setPosition(scaled(girl ? 529.0f : 217.0f, biteY(girl, wish)));
        bites[k]->setVisible(true);
    }
    burstLayer->ResetParticle(false, plate->getPosition(), 1.0f);
    Appreciation();
    (girl ? girlThought : boyThought).dismiss(girl ? 2.0f : 1.0f, [this, girl] {
        // The panel stays in place after the girl's dish because the boy still has to be served
        // from it; his branch parks it.
        if (girl) {
            scheduleOnce([this](float) { Step_13(); }, 1.0f, "Step_13");
            input.on();
            return;
        }
        foodPanel->setPosition(0.0f, ParkedPanelY);
        foodMenu->setEnabled(false);
        input.on();
        scheduleOnce([this](float) { Step_14(); }, 1.0f, "Step_14");
    });
}

void DinnerView::refuseDish(bool girl) {
    skeleton::SkeletonAnimation* who = girl ? girlSkeleton : boySkeleton;
    // moveDish calls this on each move while the wrong dish touches the plate. The five-second
    // delay does nothing but count as a running action, which holds the spoken refusal back until
    // it ends.
    if (who->getNumberOfRunningActions() > 0) {
        return;
    }
    who->runAction(engine::DelayTime::create(5.0f));
    speak(girl ? "she doesn't want to eat this.mp3" : "he doesn't want to eat this.mp3");
}

void DinnerView::releaseDish() {
    input.off();
    dragKind = DragNothing;
    dishSprite->stopAllActions();
    // Input returns only after the dish is home, hidden and parked, so a new pick cannot interrupt
    // the glide.
    dishSprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, dragHome), engine::Hide::create(),
        engine::Place::create(ParkedPosition), engine::CallFunc::create([this] { input.on(); })));
}
