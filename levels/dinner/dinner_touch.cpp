/*
 * Routes each touch to the control or mini-game that may use it. A new touch is offered to the
 * navigation buttons, then to the candle popup if it is open, and only then to the mini-game that
 * ViewStep selects. Moves and releases ignore the step and follow dragKind, so a drag is finished
 * by the handler of the thing being dragged even if the dialogue moves on meanwhile.
 */
#include "levels/dinner/dinner_view.h"

// The starting hint and the story are tested by the frame's claimers before these run.
void DinnerView::levelTouchBegan(engine::Touch* touch) {
    // Taken before any early return, in the panel's own coordinates, so hits on its contents stay
    // right wherever the panel has been moved.
    foodPanelPoint = foodPanel->convertToNodeSpace(touch->getLocation());
    if (tryNextArrow() || tryNextButton()) {
        return;
    }
    // An open popup takes the touch whether or not it hits anything, which keeps the table behind
    // it from reacting.
    if (candlePopupOpen) {
        tryCandlePopup();
        return;
    }
    switch (ViewStep) {
        case 0:
            tryCandleStand();
            break;
        case 8:
            // The first hit wins: bottle, then glass 0, then glass 1, so one touch lifts at most
            // one of them.
            if (!tryLiftBottle() && !tryLiftGlass(0, false)) {
                tryLiftGlass(1, false);
            }
            break;
        case 12:
        case 13:
            tryPickDish();
            break;
        case 14:
            tryPickBite();
            break;
        default:
            break;
    }
}

void DinnerView::levelTouchMoved(engine::Touch*) {
    switch (dragKind) {
        case DragBottle:
            moveBottle();
            break;
        case DragBoyGlass:
        case DragGirlGlass:
            moveGlass();
            break;
        case DragDish:
            moveDish();
            break;
        case DragBoyBite:
        case DragGirlBite:
            moveBite();
            break;
        case DragNewMatch:
        case DragUnlitMatch:
            moveMatch();
            break;
        default:
            break;
    }
}

void DinnerView::levelTouchEnded(engine::Touch*) {
    switch (dragKind) {
        case DragBottle:
            releaseBottle();
            break;
        case DragBoyGlass:
        case DragGirlGlass:
            releaseGlass();
            break;
        case DragDish:
            releaseDish();
            break;
        case DragBoyBite:
        case DragGirlBite:
            releaseBite();
            break;
        case DragNewMatch:
        case DragUnlitMatch:
            releaseMatch();
            break;
        default:
            break;
    }
    engine::log("touch ended at %f, %f", static_cast<double>(touchPoint.x),
                static_cast<double>(touchPoint.y));
}
