/*
 * Feeds the couple one bite at a time. Food_Step_Indication chooses who eats next, keeps the
 * choice in feedTarget and shows the hint. tryPickBite then starts a drag for that person,
 * moveBite follows the finger and calls eatBite once the mouth is reached, and releaseBite glides
 * an uneaten bite home. eatBite clears feedTarget, counts the bite and schedules the next choice,
 * so the loop runs until both plates are empty, with pauses for the glasses at three and six
 * bites.
 */
#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "toolkit/hint_animation.h"

using dinner::scaled;

namespace {

// Values of feedTarget. NobodyToFeed holds from one eaten bite until the next choice, through the
// drink breaks and at the end, and it makes tryPickBite look to the glasses instead of the plates.
constexpr int NobodyToFeed = 0;
constexpr int FeedGirl = 1;
constexpr int FeedBoy = 2;

// Visibility is the record of what is left: serveDish shows all four bites and eatBite hides each
// one as it goes.
bool anyShown(const std::array<engine::Sprite*, 4>& bites) {
    for (const engine::Sprite* bite : bites) {
        if (bite->isVisible()) {
            return true;
        }
    }
    return false;
}

constexpr std::array<const char*, 4> FoodPraise = {"great.mp3", "love it.mp3", "lovely.mp3",
                                                   "nice.mp3"};

}  // namespace

void DinnerView::feedHint(int target) {
    const engine::Vec2 from = target == FeedBoy ? scaled(217.0f, 428.0f) : scaled(502.0f, 440.0f);
    const engine::Vec2 to = target == FeedBoy ? scaled(219.0f, 694.0f) : scaled(545.0f, 680.0f);
    hintLayer->OneWayHintAnimation(1.0f, from.x, from.y, to.x, to.y, -1, 1);
}

void DinnerView::Food_Step_Indication() {
    // The drink breaks: the girl's sip after three bites, the boy's after six.
    if (bitesEaten == 6 && glassState[0] == 1) {
        hintLayer->OneWayHintAnimation(1.0f, 322.0f, 555.0f, 213.0f, 706.0f, -1, 1);
        return;
    }
    if (bitesEaten == 3 && glassState[1] == 1) {
        hintLayer->OneWayHintAnimation(1.0f, 407.0f, 543.0f, 561.0f, 699.0f, -1, 1);
        return;
    }
    // The low bit only decides who is asked first. If that plate is empty the other person is fed,
    // so an uneven count of bites never stalls the meal.
    const bool boyFirst = (static_cast<unsigned long>(engine::random()) & 1u) != 0;
    const bool boyLeft = anyShown(boyBites);
    const bool girlLeft = anyShown(girlBites);
    feedTarget = NobodyToFeed;
    if (boyFirst) {
        feedTarget = boyLeft ? FeedBoy : (girlLeft ? FeedGirl : NobodyToFeed);
    } else {
        feedTarget = girlLeft ? FeedGirl : (boyLeft ? FeedBoy : NobodyToFeed);
    }
    if (feedTarget != NobodyToFeed) {
        feedHint(feedTarget);
        return;
    }
    engine::log("Food Complete");
    pulseNextButton();
}

// Every kind but DragBoyBite selects the girl's bites, so callers must fetch the sprite before
// they reset dragKind.
engine::Sprite* DinnerView::draggedBite() const {
    const auto& bites = dragKind == DragBoyBite ? boyBites : girlBites;
    return bites[static_cast<size_t>(dragIndex)];
}

void DinnerView::tryPickBite() {
    if (feedTarget == NobodyToFeed) {
        if (bitesEaten == 3) {
            tryLiftGlass(1, true);
        } else if (bitesEaten == 6) {
            tryLiftGlass(0, true);
        }
        return;
    }
    const auto& bites = feedTarget == FeedBoy ? boyBites : girlBites;
    for (size_t k = 0; k < bites.size(); ++k) {
        engine::Sprite* bite = bites[k];
        // serveDish lays all four bites on one spot, so a touch hits several at once. Eaten ones
        // have lost ReadyOpacity and are skipped, which leaves the lowest uneaten index.
        if (!bite->getBoundingBox().containsPoint(touchPoint) ||
            bite->getOpacity() != ReadyOpacity) {
            continue;
        }
        effect(dinner::PanelTap);
        dragKind = feedTarget == FeedBoy ? DragBoyBite : DragGirlBite;
        dragIndex = static_cast<int>(k);
        hintLayer->HideHint();
        bite->stopAllActions();
        bite->setLocalZOrder(20);
        // The home position must be read before the bite jumps to the finger, since releaseBite
        // glides back to it.
        dragHome = bite->getPosition();
        bite->setPosition(touchPoint);
        return;
    }
}

void DinnerView::moveBite() {
    const bool boy = dragKind == DragBoyBite;
    draggedBite()->setPosition(touchPoint + engine::Vec2(0.0f, 50.0f));
    // The marker, not the bite, is tested against the mouth. With FitScale at 1, a touch at (262,
    // 620) puts the boy's marker at (252, 685), within his mouth area from (250, 683) to (255,
    // 688).
    mouthMarker->setPosition(touchPoint +
                             (boy ? engine::Vec2(-10.0f, 65.0f) : engine::Vec2(8.0f, 50.0f)));
    const engine::Rect mouth =
        boy ? engine::Rect(scaled(250.0f, 683.0f), engine::Size(5.0f, 5.0f))
            : engine::Rect(scaled(569.0f, 665.0f), engine::Size(10.0f, 10.0f));
    if (!mouthMarker->getBoundingBox().intersectsRect(mouth)) {
        engine::log(boy ? "WRONG_BOY" : "WRONG_GIRL");
        return;
    }
    eatBite();
}

void DinnerView::eatBite() {
    const bool boy = dragKind == DragBoyBite;
    engine::Sprite* bite = draggedBite();
    // Ending the drag here keeps later touch moves from eating the same bite twice; boy and bite
    // were read first because both depend on dragKind.
    dragKind = DragNothing;
    feedTarget = NobodyToFeed;
    input.off();
    bite->stopAllActions();
    bite->setOpacity(MarkedOpacity);
    bite->setVisible(false);
    if (engine::random() % 2 == 1) {
        speak(FoodPraise[static_cast<size_t>(engine::random() & 3)]);
    }
    effect("Eating.mp3");
    (boy ? boySkeleton : girlSkeleton)->setAnimation(0, "Eat", false);
    input.on();
    ++bitesEaten;
    scheduleOnce([this](float) { Food_Step_Indication(); }, 2.0f, "Food_Step_Indication");
}

void DinnerView::releaseBite() {
    // The target is taken before dragKind is cleared and handed to the callback. feedTarget itself
    // is left alone, so the same person is still to be fed and the hint is repeated.
    const int target = dragKind == DragBoyBite ? FeedBoy : FeedGirl;
    engine::Sprite* bite = draggedBite();
    input.off();
    dragKind = DragNothing;
    bite->stopAllActions();
    bite->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, dragHome),
                                             engine::CallFunc::create([this, bite, target] {
                                                 bite->setLocalZOrder(2);
                                                 input.on();
                                                 feedHint(target);
                                             })));
}
