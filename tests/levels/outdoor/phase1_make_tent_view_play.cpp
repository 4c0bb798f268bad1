/*
 * Drives the tent level through touches and timed waits, so that a test or benchmark can reach a
 * given stage with one call. The calls build on each other: openTent sets the tent pointer the
 * others read, and each stage expects the step the one before it left. Points are turned from the
 * tent's or the board's space into window points before they reach the driver. The waits are part
 * of the play, since a touch sent before an animation ends may find nothing to act on.
 */
#include "phase1_make_tent_view_play.h"

namespace outdoortest {

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Taken from the bounding box, so the result is the middle of the picture wherever its anchor
// lies; it is in the parent's space.
engine::Vec2 boxCentre(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return {box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f};
}

}  // namespace

Phase1_makeTentView* TentPlay::openTent() {
    driver->openLevel(15);
    driver->frames(1);
    tent = driver->layerAs<Phase1_makeTentView>();
    return tent;
}

void TentPlay::skipStory() {
    driver->tap(driver->worldCentre(tent->story.skipButton));
    // The close is held for 2.5 s; the two frames cover the tap itself and rounding.
    driver->advance(2.5f + 2 * Frame);
}

engine::Vec2 TentPlay::tentToWorld(engine::Vec2 point) const {
    return tent->convertToWorldSpace(point);
}

engine::Vec2 TentPlay::boardToWorld(engine::Vec2 point) const {
    return tent->buildBoard->convertToWorldSpace(point);
}

void TentPlay::tapInTent(engine::Vec2 point) {
    driver->tap(tentToWorld(point));
    driver->frames(1);
}

void TentPlay::chooseColor(int n) {
    // The thumbnails' boxes are read in the popup's own space, which the scene's touch point is
    // compared with as it stands.
    tapInTent(tent->tentThumbs[static_cast<size_t>(n - 1)]->getPosition());
}

void TentPlay::unroll() {
    chooseColor(1);
    // The tent has to be laid out before its target can be tapped. The three taps then take the
    // step from 1 to 4.
    driver->advance(0.8f + 2 * Frame);
    tapInTent(tent->dropTarget->getPosition());
    tapInTent(tent->dropTarget->getPosition());
    tapInTent(tent->dummyTent->getPosition());
    driver->advance(1.0f + 2 * Frame);
}

engine::Sprite* TentPlay::waitingBoardPart() const {
    // Integer division gives a held part the same index as a waiting one: steps 12 and 13 both
    // give 4, the first spike.
    const int index = (tent->ViewStep - 4) / 2;
    if (index < 4) return tent->poles[static_cast<size_t>(index)];
    if (index < 8) return tent->spikes[static_cast<size_t>(index - 4)];
    return tent->hammer;
}

void TentPlay::placeBoardPart() {
    const int index = (tent->ViewStep - 4) / 2;
    // Poles and spikes share the four targets, so spike index 6 goes to target 2. A blow aims at a
    // spike instead: step 24 gives index 10 and spike 2.
    engine::Sprite* target = index < 8 ? tent->poleTargets[static_cast<size_t>(index % 4)]
                                       : tent->spikes[static_cast<size_t>(index - 8)];
    // How far the part rides above the finger, by kind. For a pole target at y 500 the finger goes
    // to 420, and the part then stands at 500.
    const float lift = index < 4 ? 80.0f : index < 8 ? 50.0f : 10.0f;
    driver->touchBegin(0, boardToWorld(boxCentre(waitingBoardPart())));
    driver->frames(1);
    // The part stands at the scene's touch point, raised, in the board's space.
    const engine::Vec2 aim = target->getPosition() - engine::Vec2{0.0f, lift};
    driver->touchMove(0, tentToWorld(aim));
    driver->frames(1);
    driver->touchEnd(0, tentToWorld(aim));
    driver->frames(1);
}

void TentPlay::dragBoardPartShort() {
    const engine::Vec2 from = boardToWorld(boxCentre(waitingBoardPart()));
    driver->touchBegin(0, from);
    driver->frames(1);
    driver->touchMove(0, from + engine::Vec2{0.0f, 30.0f});
    driver->frames(1);
    driver->touchEnd(0, from + engine::Vec2{0.0f, 30.0f});
    driver->frames(1);
}

void TentPlay::buildOnBoard() {
    for (int pole = 0; pole < 4; ++pole) {
        placeBoardPart();
        driver->advance(2.6f);
    }
    for (int spike = 0; spike < 4; ++spike) {
        placeBoardPart();
        driver->advance(0.7f);
    }
    for (int blow = 0; blow < 4; ++blow) {
        placeBoardPart();
        driver->advance(2.6f);
    }
    driver->advance(1.0f);
}

void TentPlay::raiseTent() {
    const engine::Vec2 at = tentToWorld(tent->dummyTent->getPosition());
    driver->touchBegin(0, at);
    // The finger stays on one point: three moves a frame apart are enough to go from step 28 to
    // 31.
    for (int move = 0; move < 3; ++move) {
        driver->frames(1);
        driver->touchMove(0, at);
    }
    driver->frames(1);
    driver->touchEnd(0, at);
    driver->frames(1);
}

void TentPlay::bedTent() {
    driver->touchBegin(0, tentToWorld(tent->closedMattress->getPosition()));
    driver->frames(1);
    const engine::Vec2 into = tentToWorld(tent->dropTarget->getPosition());
    driver->touchMove(0, into);
    driver->frames(1);
    driver->touchEnd(0, into);
    driver->advance(0.6f);
}

void TentPlay::openPainter() {
    tapInTent(boxCentre(tent->tentFlag));
    driver->advance(1.0f + 2 * Frame);
}

void TentPlay::tapColor(int tag) {
    for (engine::MenuItemImage* item : tent->colorItems) {
        if (item->getTag() == tag) {
            driver->tap(driver->worldCentre(item));
            driver->frames(1);
            return;
        }
    }
}

void TentPlay::strokeAcross(float fromX, float toX, float y, float step) {
    driver->touchBegin(0, {fromX, y});
    // The first move is one step past the press. From 250 to 350 by 50 the moves are at 300 and
    // 350; a step that doesn't divide the distance lifts at toX without a move there. The step
    // must be above zero or the loop would not end.
    for (float x = fromX + step; x <= toX; x += step) {
        driver->frames(1);
        driver->touchMove(0, {x, y});
    }
    driver->frames(1);
    driver->touchEnd(0, {toX, y});
    driver->frames(1);
}

engine::Vec2 TentPlay::donePoint() const {
    const engine::Rect box = tent->doneButton->getBoundingBox();
    return tentToWorld(
        {box.origin.x + box.size.width - 20.0f, box.origin.y + box.size.height / 2.0f});
}

void TentPlay::tapDone() {
    driver->tap(donePoint());
    driver->frames(1);
}

void TentPlay::playToPainter() {
    skipStory();
    unroll();
    buildOnBoard();
    raiseTent();
    bedTent();
    openPainter();
}

void TentPlay::playToDone() {
    playToPainter();
    tapDone();
}

}  // namespace outdoortest
