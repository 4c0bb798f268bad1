/*
 * Builds and runs the candle popup of the dinner scene. A tap on the candle stands opens it; then
 * the player opens the matchbox, takes a match, strikes it and touches both candles. candleStage
 * tracks this: 1 for the closed box, 2 for the open box, 3 for a match taken out, 4 for both
 * candles lit. strikeStage counts the progress of one strike from 0 to 3, and dragKind tells a
 * freshly drawn match from one picked up again. Lighting both candles drops the match, closes the
 * popup and schedules Step_1.
 */
#include <algorithm>

#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

using dinner::scaled;

namespace {

constexpr const char* MatchImage = "CP_matchStick.png";
constexpr const char* BurntMatchImage = "CP_matchStick_1.png";
constexpr const char* RubVoice = "Rub the match stick to lit the candle.mp3";
const engine::Vec2 MatchRest{234.0f, 341.0f};
constexpr float FallToY = -341.0f;

// A circle around `point` meets `rect`.
bool circleMeets(const engine::Vec2& point, float radius, const engine::Rect& rect) {
    // Clamping the centre into the rectangle gives its nearest point, and comparing squares avoids
    // a root. For a rectangle starting at (154, 338), the point (150, 340) with radius 5 has dx -4
    // and dy 0, and 16 <= 25 is a hit.
    const float nearestX = std::max(rect.getMinX(), std::min(point.x, rect.getMaxX()));
    const float nearestY = std::max(rect.getMinY(), std::min(point.y, rect.getMaxY()));
    const float dx = point.x - nearestX;
    const float dy = point.y - nearestY;
    return dx * dx + dy * dy <= radius * radius;
}

engine::Rect square(engine::Vec2 origin, float side) {
    return {origin.x, origin.y, side, side};
}

}  // namespace

void DinnerView::Create_CandlePopup() {
    const engine::Vec2 fit = FitScale();
    candlePopup = engine::Layer::create();
    // The popup is built once and stays in the scene; opening and closing just move it between
    // this position and the origin.
    candlePopup->setPosition(ParkedPosition);
    addChild(candlePopup, 99);
    createSprite(candlePopup, "PopUp_Bg.png", 384.0f, 512.0f);
    createSprite(candlePopup, "CP_pANEL.png", 381.0f, 554.0f);
    createSprite(candlePopup, "CP_Candle.png", 386.0f, 638.0f);
    createSprite(candlePopup, "CP_Candle.png", 551.0f, 638.0f);
    const std::array<engine::Vec2, 2> flameAt = {engine::Vec2{394.0f, 686.0f}, {560.0f, 683.0f}};
    for (size_t i = 0; i < popupFlames.size(); ++i) {
        popupFlames[i] = createSprite(candlePopup, dinner::FlameFrames[0], flameAt[i]);
        popupFlames[i]->setAnchorPoint({0.5f, 0.0f});
        popupFlames[i]->setVisible(false);
    }
    // Starts at 2: the first two table flames are not created here, yet lightMatchAt shows the
    // whole array, so they must exist before a candle is lit.
    for (size_t i = 2; i < tableFlames.size(); ++i) {
        tableFlames[i] =
            createSprite(this, dinner::FlameFrames[0], scaled(dinner::TableFlames[i]), 3);
        tableFlames[i]->setScale(0.65f * fit.x, 0.65f * fit.y);
        tableFlames[i]->setVisible(false);
    }
    for (engine::Sprite* flame : {popupFlames[0], popupFlames[1], tableFlames[2], tableFlames[3]}) {
        addFlicker(flame);
    }
    // Created before the matchbox, so it is drawn beneath it and appears to slide out from under
    // it.
    matchboxFront = createSprite(candlePopup, "CP_Matchbox_Front.png", 208.0f, 395.0f);
    matchbox = createSprite(candlePopup, "CP_MatchBox.png", 242.0f, 393.0f);
    match = createSprite(candlePopup, MatchImage, MatchRest);
    match->setVisible(false);
    matchFlame = engine::Sprite::create(dinner::FlameFrames[0]);
    matchFlame->setPosition(22.0f, 27.0f);
    matchFlame->setAnchorPoint({0.5f, 0.0f});
    matchFlame->setRotation(-30.0f);
    matchFlame->setVisible(false);
    // As a child, the flame follows the match and its position is in the match's own space, so
    // moveMatch need not place it.
    match->addChild(matchFlame);
    addFlicker(matchFlame);
}

void DinnerView::CandlePopup_IN() {
    candlePopupOpen = true;
    candleStage = 1;
    candlePopup->stopAllActions();
    candlePopup->setPosition(0.0f, 0.0f);
    hintLayer->ShowTapHintHand({236.0f, 394.0f}, 0.0f, 0.5f);
}

// The two skeletons play the same pair of animations in opposite order, which keeps them from
// moving in step. Step_1 starts after 2 seconds, one second after the glow has fully faded in.
void DinnerView::CandlePopup_OUT() {
    girlSkeleton->setAnimation(0, "Happy", false);
    girlSkeleton->addAnimation(0, "Happy_EB", false);
    boySkeleton->setAnimation(0, "Happy_EB", false);
    boySkeleton->addAnimation(0, "Happy", false);
    candleGlow->runAction(engine::FadeIn::create(1.0f));
    candlePopupOpen = false;
    candlePopup->stopAllActions();
    candlePopup->setPosition(ParkedPosition);
    scheduleOnce([this](float) { Step_1(); }, 2.0f, "Step_1");
}

void DinnerView::tryCandleStand() {
    const engine::Rect stands{scaled(154.0f, 338.0f), engine::Size(156.0f, 200.0f)};
    // The matchbox's opacity doubles as a flag: marking it below makes later taps on the stands
    // fail this test.
    if (!circleMeets(touchPoint, 5.0f, stands) || matchbox->getOpacity() != ReadyOpacity) {
        return;
    }
    TapButtonSound();
    matchbox->setOpacity(MarkedOpacity);
    hintLayer->HideHint();
    CandlePopup_IN();
}

void DinnerView::tryCandlePopup() {
    const auto idle = [](engine::Node* node) { return node->getNumberOfRunningActions() == 0; };
    // The stage stays 1 until the slide ends, so the check for running actions is what stops a
    // second tap from restarting it.
    if (matchbox->getBoundingBox().containsPoint(touchPoint) && candleStage == 1 &&
        idle(matchboxFront)) {
        TapButtonSound();
        hintLayer->HideHint();
        effect("match box open.mp3");
        matchboxFront->stopAllActions();
        // The closing delay keeps the box front busy for another second. The stage is 2 after 0.3
        // seconds, but a match can be taken only after 1.3.
        matchboxFront->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.3f, {162.0f, 399.0f}), engine::CallFunc::create([this] {
                candleStage = 2;
                hintLayer->ShowTapHintHand({169.0f, 409.0f}, 0.0f, 0.5f);
            }),
            engine::DelayTime::create(1.0f)));
        return;
    }
    if (matchboxFront->getBoundingBox().containsPoint(touchPoint) && candleStage == 2 &&
        idle(matchboxFront)) {
        TapButtonSound();
        candleStage = 3;
        hintLayer->HideHint();
        matchboxFront->stopAllActions();
        // A delay with no effect of its own: it keeps the box front busy, so the next match cannot
        // be drawn for 3 seconds.
        matchboxFront->runAction(engine::DelayTime::create(3.0f));
        speak(RubVoice);
        match->stopAllActions();
        match->setTexture(MatchImage);
        match->setPosition(touchPoint);
        match->setVisible(true);
        // The last match may still be falling with its flame; a fresh one is unstruck.
        matchFlame->setVisible(false);
        dragKind = DragNewMatch;
        return;
    }
    // Picks up an unstruck match that was let go. It has to finish sliding back to its rest first,
    // and the strike starts over.
    if (match->getBoundingBox().containsPoint(touchPoint) && candleStage == 3 && idle(match)) {
        effect("stick hit match box.mp3");
        speak(RubVoice);
        dragKind = DragUnlitMatch;
        strikeStage = 0;
        match->stopAllActions();
        match->setTexture(MatchImage);
        match->setPosition(touchPoint);
        matchFlame->setVisible(false);
    }
}

void DinnerView::moveMatch() {
    match->setPosition(dragKind == DragNewMatch ? touchPoint + engine::Vec2(0.0f, 50.0f)
                                                : touchPoint);
    const engine::Rect box = match->getBoundingBox();
    // The head is taken to be the top left corner of the match's bounding box.
    const engine::Vec2 head{box.getMinX(), box.getMaxY()};
    if (strikeStage < 3) {
        const engine::Vec2 low = scaled(169.0f, 361.0f);
        const engine::Vec2 high = scaled(360.0f, 406.0f);
        // Leaving the striking area loses the progress, so the stroke must be made in one go.
        if (!(low.x < head.x && head.x < high.x && low.y < head.y && head.y < high.y)) {
            strikeStage = 0;
            return;
        }
        const engine::Rect tip = square(head, 20.0f);
        // The three spots must be met from left to right, one per call. At a scale of 1, a head at
        // x 215 spans 215 to 235 and touches both the first spot (203 to 223) and the second (231
        // to 251), but still needs two calls to reach stage 2.
        if (tip.intersectsRect(square(scaled(203.0f, 378.0f), 20.0f)) && strikeStage == 0) {
            strikeStage = 1;
        } else if (tip.intersectsRect(square(scaled(231.0f, 378.0f), 20.0f)) && strikeStage == 1) {
            strikeStage = 2;
        } else if (tip.intersectsRect(square(scaled(279.0f, 378.0f), 20.0f)) && strikeStage == 2) {
            strikeStage = 3;
            matchFlame->setVisible(true);
            effect("match stick ingnite.mp3");
            Appreciation();
        }
        return;
    }
    lightMatchAt(square(head - engine::Vec2(20.0f, 0.0f), 30.0f));
}

// Lights at most one candle per call. With a freshly drawn match the table flames appear at the
// first candle; with a match picked up again they wait until both are lit.
void DinnerView::lightMatchAt(const engine::Rect& flameTip) {
    for (engine::Sprite* flame : popupFlames) {
        if (flameTip.intersectsRect(flame->getBoundingBox()) && !flame->isVisible()) {
            flame->setVisible(true);
            effect("candle ignite.mp3");
            if (dragKind == DragNewMatch) {
                for (engine::Sprite* table : tableFlames) {
                    table->setVisible(true);
                }
            }
            break;
        }
    }
    if (!popupFlames[0]->isVisible() || !popupFlames[1]->isVisible()) {
        return;
    }
    // Ending the drag and moving to stage 4 leaves tryCandlePopup with no matching branch while
    // the match falls.
    dragKind = DragNothing;
    candleStage = 4;
    for (engine::Sprite* table : tableFlames) {
        table->setVisible(true);
    }
    Appreciation();
    burstLayer->ResetParticle(false, {384.0f, 512.0f}, 0.5f);
    dropMatch(true);
}

void DinnerView::dropMatch(bool thenClose) {
    match->stopAllActions();
    match->setTexture(BurntMatchImage);
    match->runAction(
        engine::Sequence::create(engine::MoveTo::create(1.0f, {match->getPositionX(), FallToY}),
                                 engine::CallFunc::create([this, thenClose] {
                                     if (thenClose) {
                                         CandlePopup_OUT();
                                     } else {
                                         matchFlame->setVisible(false);
                                     }
                                 })));
}

// A struck match is spent, so the stage returns to 2 and a new one must be drawn; candles already
// lit stay lit. An unstruck match slides back and remains at stage 3, ready to be picked up.
void DinnerView::releaseMatch() {
    dragKind = DragNothing;
    if (strikeStage >= 3) {
        candleStage = 2;
        strikeStage = 0;
        dropMatch(false);
        return;
    }
    match->stopAllActions();
    match->runAction(engine::MoveTo::create(0.3f, MatchRest));
}
