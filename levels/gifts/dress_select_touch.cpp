/*
 * Answers the start of a touch in the dress shop: stepping through the dresses, bringing in the
 * tick, and choosing a hue or turning a page on the colour panel. The arrows, the dress and the
 * panel are tried in that order, and a new dress puts the colour state back to the first swatch.
 * The chosen hue is kept in color_value, which chooseSwatch writes, turnSwatchPage reads to
 * restart the pulse and resetColour clears.
 */
#include <string>

#include "levels/gifts/dress_select.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"

namespace {

// The colour panel's previous arrow after a dress change: neither ready nor dimmed.
constexpr uint8_t ResetPreviousPageOpacity = 155;
constexpr float TickInputOff = 4.9f;
constexpr float TickBurstDelay = 0.6f;
constexpr float TickPopupPause = 5.0f;

// Two moves of the given length, so pulseTo(1.1f, 0.4f) lasts 0.8 s. It ends at scale 1 whatever
// scale the sprite started from.
engine::Sequence* pulseTo(float peak, float seconds) {
    return engine::Sequence::create(engine::ScaleTo::create(seconds, peak),
                                    engine::ScaleTo::create(seconds, 1.0f));
}

}  // namespace

void Dress_select::levelTouchBegan(engine::Touch* touch) {
    // The previous arrow is tried only if the next one did not answer, so one touch moves by at
    // most one dress. The last argument is the lowest dress the arrow works from: 2 for the
    // previous arrow, so it cannot go below 1.
    if (!tryDressArrow(nextDressArrow, 1, 1)) {
        tryDressArrow(previousDressArrow, -1, 2);
    }
    if (dressSprite->getOpacity() == ReadyOpacity &&
        dressSprite->getBoundingBox().containsPoint(touchPoint)) {
        // The opacity doubles as a flag: once marked, the dress no longer passes the ReadyOpacity
        // test, so further taps do not bring the tick in again.
        dressSprite->setOpacity(MarkedOpacity);
        bringTickIn(engine::Director::getInstance()->getWinSize().width - 60.0f);
    }
    tryColourPanel(touch);
}

bool Dress_select::tryDressArrow(engine::Sprite* arrow, int step, int lowest) {
    // At dress 10 the number check still passes for the next arrow; what stops a step to 11 is the
    // dimmed opacity set by setDressArrows. A bounce still running also blocks the arrow.
    if (!arrow->getBoundingBox().containsPoint(touchPoint) ||
        arrow->getNumberOfRunningActions() != 0 || arrow->getOpacity() != ReadyOpacity ||
        dressNumber < lowest || dressNumber > DressCount) {
        return false;
    }
    TapButtonSound();
    arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.9f),
                                              engine::ScaleTo::create(0.2f, 1.2f),
                                              engine::ScaleTo::create(0.2f, 1.0f)));
    showDress(dressNumber + step);
    resetColour();
    aprisiation();
    setDressArrows();
    return true;
}

void Dress_select::showDress(int number) {
    dressNumber = number;
    dressSprite->setTexture("DS_dress_" + std::to_string(dressNumber) + ".png");
}

void Dress_select::resetColour() {
    Which_ColorPanel_Thumb_Selected = 1;
    currentPage = 0;
    for (int n = 1; n <= colourCount; ++n) {
        color_value[static_cast<size_t>(n)] = 0;
    }
    itemPanel.showPage(swatchSprites(), swatchSprites(), currentPage + 1, SwatchesPerPage);
    itemPanel.previousPageArrow->setOpacity(ResetPreviousPageOpacity);
    const engine::Vec2 fit = FitScale();
    for (SpriteWithHue* thumb : colourThumbs) {
        thumb->stopAllActions();
        thumb->setScale(fit.x, fit.y);
    }
    dressSprite->setHue(0.0f);
}

void Dress_select::setDressArrows() {
    previousDressArrow->setOpacity(dressNumber == 1 ? DimmedOpacity : ReadyOpacity);
    nextDressArrow->setOpacity(dressNumber == DressCount ? DimmedOpacity : ReadyOpacity);
}

void Dress_select::tryColourPanel(engine::Touch* touch) {
    const engine::Vec2 point = itemPanel.inSubPanel(touch);
    engine::Sprite* next = itemPanel.nextPageArrow;
    engine::Sprite* previous = itemPanel.previousPageArrow;
    if (ItemPanel::answers(next, point) && next->getNumberOfRunningActions() == 0) {
        turnSwatchPage(next, 1);
    } else if (ItemPanel::answers(previous, point) && previous->getNumberOfRunningActions() == 0) {
        turnSwatchPage(previous, -1);
    }
    for (int n = 1; n <= colourCount; ++n) {
        if (swatch(n)->isVisible() && ItemPanel::hits(swatch(n), point)) {
            chooseSwatch(n);
            return;
        }
    }
}

void Dress_select::turnSwatchPage(engine::Sprite* arrow, int step) {
    currentPage += step;
    TapSound();
    for (SpriteWithHue* thumb : colourThumbs) {
        thumb->stopAllActions();
    }
    // Swatch 1 is never marked in color_value, so when it is the chosen one nothing is found and
    // no swatch pulses after the turn.
    for (int n = 1; n <= colourCount; ++n) {
        if (color_value[static_cast<size_t>(n)] == 1) {
            swatch(n)->runAction(engine::RepeatForever::create(pulseTo(1.1f, 0.4f)));
            break;
        }
    }
    itemPanel.showPage(swatchSprites(), swatchSprites(), currentPage + 1, SwatchesPerPage);
    arrow->runAction(pulseTo(1.1f, 0.1f));
}

void Dress_select::chooseSwatch(int n) {
    TapSound();
    Which_ColorPanel_Thumb_Selected = n;
    const engine::Vec2 fit = FitScale();
    for (SpriteWithHue* thumb : colourThumbs) {
        thumb->stopAllActions();
        thumb->setScale(fit.x, fit.y);
    }
    // The first swatch, the dress's own colours, pulses once; a hue keeps pulsing while chosen.
    engine::Sequence* pulse = pulseTo(1.1f, 0.4f);
    swatch(n)->runAction(n == 1 ? static_cast<engine::Action*>(pulse)
                                : engine::RepeatForever::create(pulse));
    // Clearing first keeps at most one of these entries set. Choosing 5 leaves color_value[5] at 1
    // and the hue at HueValue[5]; choosing 1 leaves entries 1 to colourCount at 0 and the hue at
    // 0.
    for (int k = 1; k <= colourCount; ++k) {
        color_value[static_cast<size_t>(k)] = 0;
    }
    if (n >= 2) {
        color_value[static_cast<size_t>(n)] = 1;
    }
    dressSprite->setHue(n == 1 ? 0.0f : HueValue[static_cast<size_t>(n)]);
}

void Dress_select::tapTick() {
    TapButtonSound();
    tickButton->setOpacity(MarkedOpacity);
    tickButton->stopAllActions();
    input.offFor(TickInputOff);
    TapEffect(tickButton);
    endWithPopup(TickBurstDelay, TickPopupPause);
}
