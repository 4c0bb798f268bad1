/*
 * Moves snack thumbnails from the panel to their spots and routes the level's touches. A new touch
 * is offered to the page arrows, the thumbnails and the placed foods in turn; moves and the
 * release go to the thumbnail first and then to the food in hand. selectedThumb links the phases:
 * picking sets it, and placing or releasing clears it to 0, which means no thumbnail. A placed
 * thumbnail reveals its food, which the serving methods then carry.
 */
#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/snack_layout.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/local_z_order_action.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr int PanelZ = 1;
constexpr int InHandZ = 50;
constexpr int EndlessHint = -1;
constexpr float ArrowDelay = 0.1f;
constexpr float GlideHome = 0.2f;
// Thumbnails are numbered from 1 so that selectedThumb can keep 0 for none; the array index and
// the Snack value are the number minus one.
constexpr int ColdDrink = 1;

}  // namespace

void Bffpartynight::levelTouchBegan(engine::Touch* /*touch*/) {
    tryPageArrows();
    tryPickThumb();
    tryTakeFood();
}

void Bffpartynight::levelTouchMoved(engine::Touch* /*touch*/) {
    moveSelectedThumb();
    serveCarriedFood();
}

void Bffpartynight::levelTouchEnded(engine::Touch* /*touch*/) {
    releaseThumb();
    letFoodGo();
}

void Bffpartynight::tryPickThumb() {
    for (int k = 1; k <= SnackCount; ++k) {
        engine::Sprite* thumb = thumbs[static_cast<size_t>(k - 1)];
        if (!thumb->isVisible() || standsOnSpot(k) ||
            !thumb->getBoundingBox().containsPoint(touchPoint)) {
            continue;
        }
        // A served cold drink lingers by the girl for a moment; it must not be placed again.
        if (k == ColdDrink && food(Snack::ColdDrink).state == FoodState::Served) {
            continue;
        }
        // The finger takes over from a glide home that has not finished yet.
        thumb->stopAllActions();
        TapSound();
        selectedThumb = k;
        hintLayer->HideHint();
        // The arrow is more than a hint: moveSelectedThumb tests its box to decide when the
        // thumbnail has arrived.
        hintLayer->ShowArrowHint(thumbSpot[static_cast<size_t>(k - 1)], 90.0f, ArrowDelay, 1);
        return;
    }
}

void Bffpartynight::moveSelectedThumb() {
    if (selectedThumb == 0 || standsOnSpot(selectedThumb)) {
        return;
    }
    engine::Sprite* thumb = thumbs[static_cast<size_t>(selectedThumb - 1)];
    thumb->setLocalZOrder(InHandZ);
    thumb->setPosition(touchPoint.x, touchPoint.y + static_cast<float>(I5_Width));
    settingPanel->HideSettingPanel();
    // Overlapping boxes are enough, so the finger need not reach the spot itself, and placing
    // happens during the drag, not at the release.
    if (thumb->getBoundingBox().intersectsRect(hintLayer->arrow->getBoundingBox())) {
        placeThumb(selectedThumb);
    }
}

void Bffpartynight::placeThumb(int k) {
    const auto i = static_cast<size_t>(k - 1);
    engine::Sprite* thumb = thumbs[i];
    thumb->setScale(1.0f);
    ++placedCount;
    settingPanel->ShowSettingPanel();
    hintLayer->HideArrowHint();
    thumb->setLocalZOrder(PanelZ);
    audio::AudioEngine::getInstance()->playEffect("sausages put in stick.mp3", false, 1.0f, 0.0f,
                                                  1.0f);
    thumb->setPosition(thumbSpot[i]);

    const snack_layout::ThumbRow& row = snack_layout::Thumbs[i];
    hintLayer->OneWayHintAnimation(1.0f, row.hintFrom.x, row.hintFrom.y, row.hintTo.x, row.hintTo.y,
                                   EndlessHint, 2);

    const auto snack = static_cast<Snack>(k - 1);
    if (snack != Snack::ColdDrink) {
        for (engine::Sprite* part : food(snack).parts) {
            part->setVisible(true);
        }
    }
    if (snack == Snack::Pizza) {
        pizzaBase->setVisible(true);
    }
    if (snack == Snack::Sandwiches) {
        sandwichPlate->setVisible(true);
    }
    // The cold drink stays on its spot as its own food; the others become their food nodes.
    if (k != ColdDrink) {
        // showPage can make this thumbnail visible again with its page, so zero opacity keeps it
        // unseen, and parking takes its box off the spot.
        thumb->setOpacity(0);
        thumb->setPosition(ParkedPosition);
    }
    if (placedCount == SnackCount) {
        panel->setPosition(ParkedPosition);
        nextPageArrow->setPosition(ParkedPosition);
        previousPageArrow->setPosition(ParkedPosition);
    }
    // Later moves and the release of the same touch find 0 and leave the placed thumbnail alone.
    selectedThumb = 0;
}

void Bffpartynight::releaseThumb() {
    if (selectedThumb == 0) {
        return;
    }
    const auto i = static_cast<size_t>(selectedThumb - 1);
    engine::Sprite* thumb = thumbs[i];
    if (!thumb->isVisible() || standsOnSpot(selectedThumb)) {
        return;
    }
    settingPanel->ShowSettingPanel();
    hintLayer->HideArrowHint();
    // The z-order drops only after the 0.2 second glide, so the thumbnail stays in front on its
    // way home.
    thumb->runAction(engine::Sequence::create(engine::MoveTo::create(GlideHome, thumbHome[i]),
                                              LocalZOrderAction::create(PanelZ)));
    selectedThumb = 0;
}
