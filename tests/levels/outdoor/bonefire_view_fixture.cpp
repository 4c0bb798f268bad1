#include "bonefire_view_fixture.h"

namespace outdoortest {

namespace {

// A point the pile's and the pit's landing squares meet a carried stick's box at.
const engine::Vec2 OnThePile{584.0f, 175.0f};
const engine::Vec2 IntoThePit{329.0f, 253.0f};

engine::Vec2 boxCentre(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return {box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f};
}

}  // namespace

void BonfireTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

Bonefire_View* BonfireTest::openBonfire() {
    bonfire = open<Bonefire_View>(16);
    return bonfire;
}

engine::Vec2 BonfireTest::toWorld(engine::Vec2 point) const {
    return bonfire->Content_Layer->convertToWorldSpace(point);
}

void BonfireTest::skipStory() {
    tapNode(bonfire->story.skipButton);
    driver_->runUntil([this] { return played("Sound_12.mp3") == 1; }, 2.0f);
}

void BonfireTest::skipToCollecting() {
    skipStory();
    driver_->advance(6.71f + 2 * Frame);
}

void BonfireTest::dragTo(engine::Vec2 from, engine::Vec2 to, int moves) {
    driver_->touchBegin(0, toWorld(from));
    driver_->frames(1);
    for (int move = 0; move < moves; ++move) {
        driver_->touchMove(0, toWorld(to));
        driver_->frames(1);
    }
    driver_->touchEnd(0, toWorld(to));
    driver_->frames(1);
}

void BonfireTest::collectSticks() {
    for (size_t i = 1; i < bonfire->Sticks.size(); ++i) {
        dragTo(bonfire->Sticks[i]->getPosition(), OnThePile);
        driver_->advance(0.9f + 2 * Frame);
    }
    // The hoe slides in while touch is off.
    driver_->advance(0.6f + 2 * Frame);
}

void BonfireTest::dig(int moves) {
    engine::Sprite* hoe = bonfire->Hoe;
    driver_->touchBegin(0, toWorld(boxCentre(hoe)));
    driver_->frames(1);
    // The hoe stands 25 left of the finger; its marker must hold the pit's centre.
    const engine::Vec2 hoeAt = bonfire->Fire_Pit->getPosition() -
                               bonfire->Hoe_Marker->getPosition() + hoe->getAnchorPointInPoints();
    const engine::Vec2 at = hoeAt + engine::Vec2{25.0f, 0.0f};
    for (int move = 0; move < moves; ++move) {
        driver_->touchMove(0, toWorld(at));
        driver_->frames(1);
    }
    driver_->touchEnd(0, toWorld(at));
    driver_->frames(1);
}

void BonfireTest::stackSticks() {
    for (engine::Sprite* stick : bonfire->Sticks) {
        dragTo(stick->getPosition(), IntoThePit);
        driver_->advance(0.9f + 2 * Frame);
    }
}

void BonfireTest::placeStones() {
    for (engine::Sprite* stone : bonfire->Stones) {
        dragTo(stone->getPosition(), bonfire->Fire_Pit->getPosition());
        driver_->advance(0.5f + 2 * Frame);
    }
}

void BonfireTest::rub(int moves, int perFrame) {
    driver_->touchBegin(0, toWorld(boxCentre(bonfire->Rub_Stick_2)));
    driver_->frames(1);
    // The rubbed stick's marker is read in the scene layer's space, where the still stick's
    // content position must fall in it.
    const engine::Vec2 at = bonfire->convertToWorldSpace(bonfire->Rub_Stick_1->getPosition());
    for (int move = 1; move <= moves; ++move) {
        driver_->touchMove(0, at);
        if (move % perFrame == 0) driver_->frames(1);
    }
    driver_->touchEnd(0, at);
    driver_->frames(1);
}

void BonfireTest::playToRubbing() {
    skipToCollecting();
    collectSticks();
    dig(125);
    driver_->advance(1.0f + 2 * Frame);
    stackSticks();
    placeStones();
    // The zoom and, 3 s after the last stone, the rubbing sticks.
    driver_->advance(3.0f);
}

void BonfireTest::playToFire() {
    playToRubbing();
    rub(51);
}

void BonfireTest::waitForRoasting() {
    driver_->advance(3.0f + 6.97f + 8.7f);
}

engine::Vec2 BonfireTest::fingerForTip(engine::Vec2 point) const {
    engine::Sprite* skewer = bonfire->Skewer;
    return point - bonfire->Skewer_Tip->getPosition() + skewer->getAnchorPointInPoints() -
           engine::Vec2{20.0f, 0.0f};
}

engine::Vec2 BonfireTest::fingerForMouth(engine::Vec2 corner) const {
    return corner + engine::Vec2{25.0f + 100.0f, 25.0f - 40.0f};
}

void BonfireTest::spearSausage() {
    finger = boxCentre(bonfire->Skewer);
    driver_->touchBegin(0, toWorld(finger));
    driver_->frames(1);
    for (engine::Sprite* sausage : bonfire->Sausages) {
        if (sausage->getScale() > 0.0f) {
            moveFinger(fingerForTip(sausage->getPosition()));
            return;
        }
    }
}

void BonfireTest::overFire() {
    moveFinger(fingerForTip(bonfire->Fire_Spot->getPosition()));
}

void BonfireTest::moveFinger(engine::Vec2 point) {
    finger = point;
    driver_->touchMove(0, toWorld(point));
    driver_->frames(1);
}

void BonfireTest::lift() {
    driver_->touchEnd(0, toWorld(finger));
    driver_->frames(1);
}

}  // namespace outdoortest
