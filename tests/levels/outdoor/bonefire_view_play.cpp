/*
 * Plays the bonfire level through touches, from the skipped story to the roasting. openBonfire
 * must come first, since the other steps reach the sprites through the layer it stores. Points are
 * in the content layer's space and toWorld converts them, so they hold while that layer is zoomed.
 * Collecting, digging, stacking, stones and rubbing follow in that order, each waiting out its
 * animations. The skewer steps share one held touch: spearSausage begins it, moveFinger records
 * where it is and lift ends it there.
 */
#include "bonefire_view_play.h"

namespace outdoortest {

namespace {

// A point the pile's and the pit's landing squares meet a carried stick's box at.
const engine::Vec2 OnThePile{584.0f, 175.0f};
const engine::Vec2 IntoThePit{329.0f, 253.0f};

// The result is in the parent's space: a box at (10, 20) sized 60 by 40 gives (40, 40).
engine::Vec2 boxCentre(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return {box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f};
}

}  // namespace

Bonefire_View* BonfirePlay::openBonfire() {
    driver->openLevel(16);
    driver->frames(1);
    bonfire = driver->layerAs<Bonefire_View>();
    return bonfire;
}

engine::Vec2 BonfirePlay::toWorld(engine::Vec2 point) const {
    return bonfire->Content_Layer->convertToWorldSpace(point);
}

void BonfirePlay::skipStory() {
    driver->tap(driver->worldCentre(bonfire->story.skipButton));
    // The sound must have played exactly once, so this suits a freshly opened level; otherwise the
    // wait just runs out after 2 s.
    driver->runUntil([this] { return played("Sound_12.mp3") == 1; }, 2.0f);
}

void BonfirePlay::skipToCollecting() {
    skipStory();
    driver->advance(6.71f + 2 * Frame);
}

// Every move goes to the end point, with no path between, so `moves` is the number of move events
// delivered there. dig relies on this to count its strokes.
void BonfirePlay::dragTo(engine::Vec2 from, engine::Vec2 to, int moves) {
    driver->touchBegin(0, toWorld(from));
    driver->frames(1);
    for (int move = 0; move < moves; ++move) {
        driver->touchMove(0, toWorld(to));
        driver->frames(1);
    }
    driver->touchEnd(0, toWorld(to));
    driver->frames(1);
}

void BonfirePlay::collectSticks() {
    // Starts at 1 because stick 0 already lies on the pile and cannot be picked up while
    // collecting.
    for (size_t i = 1; i < bonfire->Sticks.size(); ++i) {
        dragTo(bonfire->Sticks[i]->getPosition(), OnThePile);
        driver->advance(0.9f + 2 * Frame);
    }
    // The hoe slides in while touch is off.
    driver->advance(0.6f + 2 * Frame);
}

void BonfirePlay::dig(int moves) {
    engine::Sprite* hoe = bonfire->Hoe;
    // The hoe stands 25 left of the finger; its marker must hold the pit's centre.
    const engine::Vec2 hoeAt = bonfire->Fire_Pit->getPosition() -
                               bonfire->Hoe_Marker->getPosition() + hoe->getAnchorPointInPoints();
    dragTo(boxCentre(hoe), hoeAt + engine::Vec2{25.0f, 0.0f}, moves);
}

void BonfirePlay::stackSticks() {
    for (engine::Sprite* stick : bonfire->Sticks) {
        dragTo(stick->getPosition(), IntoThePit);
        driver->advance(0.9f + 2 * Frame);
    }
}

void BonfirePlay::placeStones() {
    for (engine::Sprite* stone : bonfire->Stones) {
        dragTo(stone->getPosition(), bonfire->Fire_Pit->getPosition());
        driver->advance(0.5f + 2 * Frame);
    }
}

// `perFrame` sets how many moves share a frame: 51 moves at 6 per frame run 8 frames in the loop,
// and the last 3 moves are followed directly by the release. It must not be 0.
void BonfirePlay::rub(int moves, int perFrame) {
    driver->touchBegin(0, toWorld(boxCentre(bonfire->Rub_Stick_2)));
    driver->frames(1);
    // The rubbed stick's marker is read in the scene layer's space, where the still stick's
    // content position must fall in it.
    const engine::Vec2 at = bonfire->convertToWorldSpace(bonfire->Rub_Stick_1->getPosition());
    for (int move = 1; move <= moves; ++move) {
        driver->touchMove(0, at);
        if (move % perFrame == 0) driver->frames(1);
    }
    driver->touchEnd(0, at);
    driver->frames(1);
}

void BonfirePlay::playToRubbing() {
    skipToCollecting();
    collectSticks();
    dig(125);
    driver->advance(1.0f + 2 * Frame);
    stackSticks();
    placeStones();
    // The zoom and, 3 s after the last stone, the rubbing sticks.
    driver->advance(3.0f);
}

void BonfirePlay::playToFire() {
    playToRubbing();
    rub(51);
}

void BonfirePlay::waitForRoasting() {
    driver->advance(3.0f + 6.97f + 8.7f);
}

// Same sum as in dig, but the finger stays 20 left of the skewer. For a point (400, 300), a tip at
// (5, 90) and an anchor of (30, 50), it is (405, 260).
engine::Vec2 BonfirePlay::fingerForTip(engine::Vec2 point) const {
    engine::Sprite* skewer = bonfire->Skewer;
    return point - bonfire->Skewer_Tip->getPosition() + skewer->getAnchorPointInPoints() -
           engine::Vec2{20.0f, 0.0f};
}

engine::Vec2 BonfirePlay::fingerForMouth(engine::Vec2 corner) const {
    return corner + engine::Vec2{25.0f + 100.0f, 25.0f - 40.0f};
}

void BonfirePlay::spearSausage() {
    finger = boxCentre(bonfire->Skewer);
    driver->touchBegin(0, toWorld(finger));
    driver->frames(1);
    for (engine::Sprite* sausage : bonfire->Sausages) {
        // Sausages scaled to zero are passed over and the first visible one is speared. The touch
        // stays down on return, even when none is left.
        if (sausage->getScale() > 0.0f) {
            moveFinger(fingerForTip(sausage->getPosition()));
            return;
        }
    }
}

void BonfirePlay::overFire() {
    moveFinger(fingerForTip(bonfire->Fire_Spot->getPosition()));
}

// Needs a touch already begun by spearSausage.
void BonfirePlay::moveFinger(engine::Vec2 point) {
    finger = point;
    driver->touchMove(0, toWorld(point));
    driver->frames(1);
}

void BonfirePlay::lift() {
    driver->touchEnd(0, toWorld(finger));
    driver->frames(1);
}

}  // namespace outdoortest
